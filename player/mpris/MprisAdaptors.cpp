/*
 * Passes D-Bus property reads and method calls on to one MprisService. Both adaptors are children
 * of the service object, so registering that object with its adaptors exported publishes both
 * interfaces at one path. Fixed facts such as the identity are answered here; playback state is
 * asked of the service at each read and no copy is kept, so there is nothing here to refresh.
 */
#include "player/mpris/MprisAdaptors.h"

#include "player/mpris/MprisService.h"

namespace zel::mpris {

RootAdaptor::RootAdaptor(MprisService& service)
    : QDBusAbstractAdaptor(&service), service_(service) {}

QString RootAdaptor::Identity() const {
    return QStringLiteral("Zel_Player");
}
QString RootAdaptor::DesktopEntry() const {
    return QStringLiteral("zel_mediaplayer");
}
// These match what OpenUri takes: a local file, or an http or https stream.
QStringList RootAdaptor::SupportedUriSchemes() const {
    return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
}
QStringList RootAdaptor::SupportedMimeTypes() const {
    // The qualifier is needed: a plain SupportedMimeTypes() would find this member first and call
    // itself without end.
    return mpris::SupportedMimeTypes();
}
void RootAdaptor::Raise() {
    service_.Raise();
}
void RootAdaptor::Quit() {
    service_.Quit();
}

PlayerAdaptor::PlayerAdaptor(MprisService& service)
    : QDBusAbstractAdaptor(&service), service_(service) {}

QString PlayerAdaptor::PlaybackStatus() const {
    return service_.PlaybackStatusText();
}
QString PlayerAdaptor::LoopStatus() const {
    return service_.LoopStatus();
}
void PlayerAdaptor::SetLoopStatus(const QString& text) {
    service_.SetLoopStatus(text);
}
double PlayerAdaptor::Rate() const {
    return service_.Rate();
}
void PlayerAdaptor::SetRate(double rate) {
    service_.SetRate(rate);
}
bool PlayerAdaptor::Shuffle() const {
    return service_.Shuffle();
}
void PlayerAdaptor::SetShuffle(bool on) {
    service_.SetShuffle(on);
}
QVariantMap PlayerAdaptor::Metadata() const {
    return service_.Metadata();
}
double PlayerAdaptor::Volume() const {
    return service_.Volume();
}
void PlayerAdaptor::SetVolume(double volume) {
    service_.SetVolume(volume);
}
qlonglong PlayerAdaptor::Position() const {
    return service_.PositionUs();
}
// Both limits are the ones RateRequest clamps to, so a rate inside the range told here passes it
// unchanged.
double PlayerAdaptor::MinimumRate() const {
    return kMinimumRate;
}
double PlayerAdaptor::MaximumRate() const {
    return kMaximumRate;
}
bool PlayerAdaptor::CanGoNext() const {
    return service_.CanGoNext();
}
bool PlayerAdaptor::CanGoPrevious() const {
    return service_.CanGoPrevious();
}
bool PlayerAdaptor::CanPlay() const {
    return service_.CanPlay();
}
bool PlayerAdaptor::CanPause() const {
    return service_.CanPause();
}
bool PlayerAdaptor::CanSeek() const {
    return service_.CanSeek();
}

void PlayerAdaptor::Next() {
    service_.Next();
}
void PlayerAdaptor::Previous() {
    service_.Previous();
}
void PlayerAdaptor::Pause() {
    service_.Pause();
}
void PlayerAdaptor::PlayPause() {
    service_.PlayPause();
}
void PlayerAdaptor::Stop() {
    service_.Stop();
}
void PlayerAdaptor::Play() {
    service_.Play();
}
void PlayerAdaptor::Seek(qlonglong Offset) {
    service_.Seek(Offset);
}
// The object path goes on as plain text, to be compared with the current track's id; the position
// is in microseconds.
void PlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    service_.SetPosition(TrackId.path(), Position);
}
// The service's result is dropped: for a refused URI it has already sent the D-Bus error itself.
void PlayerAdaptor::OpenUri(const QString& Uri) {
    service_.OpenUri(Uri);
}

}  // namespace zel::mpris

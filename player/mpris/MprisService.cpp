/*
 * Publishes the player on D-Bus and carries desktop requests to it. Reads go through Ask and are
 * answered at once, with a fallback if the player throws; commands are checked, then queued with
 * Later so they run from the event loop after the D-Bus call has returned. After a queued command,
 * or when PlayerChanged is called, the current properties are compared with the last announced set
 * and only the differences are sent. Nothing is announced until Register has won a name.
 */
#include "player/mpris/MprisService.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QPointer>
#include <QTimer>

#include "player/core/Failure.h"
#include "player/engine/StreamSession.h"
#include "player/mpris/MprisAdaptors.h"

namespace zel::mpris {
namespace {

QString StatusText(PlaybackStatus status) {
    switch (status) {
        case PlaybackStatus::Playing:
            return QStringLiteral("Playing");
        case PlaybackStatus::Paused:
            return QStringLiteral("Paused");
        case PlaybackStatus::Stopped:
            break;
    }
    return QStringLiteral("Stopped");
}

}  // namespace

MprisService::MprisService(IMprisPlayer& player, QObject* parent)
    : QObject(parent), player_(player) {
    // No delete is needed: QObject parenthood ties both adaptors to this service. They have to
    // exist before Register exports the object.
    new RootAdaptor(*this);
    playerAdaptor_ = new PlayerAdaptor(*this);
}

MprisService::~MprisService() {
    Unregister();
}

bool MprisService::Register(const QDBusConnection& connection) {
    if (!connection.isConnected()) return false;
    connection_ = connection;
    // The object goes up before the name, so a client that sees the name appear finds the object
    // already there.
    if (!connection_.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors))
        return false;
    // The plain name goes to the first player running; a further one falls back to its process id,
    // for example ".instance4242" after the plain name.
    const QStringList names = {
        kServiceName,
        kServiceName + QStringLiteral(".instance") +
            QString::number(QCoreApplication::applicationPid()),
    };
    for (const QString& name : names) {
        if (connection_.registerService(name)) {
            registeredName_ = name;
            // The starting point for PlayerChanged: clients read the first state themselves, and
            // only later differences are announced.
            announced_ = AnnouncedProperties();
            return true;
        }
    }
    // Without a name the object is withdrawn too, so a failed call leaves nothing exported.
    connection_.unregisterObject(kObjectPath);
    return false;
}

void MprisService::Unregister() {
    // An empty name means not registered, which makes a second call, or the destructor after an
    // explicit call, do nothing.
    if (registeredName_.isEmpty()) return;
    connection_.unregisterService(registeredName_);
    connection_.unregisterObject(kObjectPath);
    registeredName_.clear();
}

// ---- What the player shows ----------------------------------------------------------

template <class T, class Read>
T MprisService::Ask(Read read, T fallback) const {
    // If the read throws, the assignment does not happen and the fallback stays.
    T value = fallback;
    TryStep([&] { value = read(); });
    return value;
}

// Reading the id also refreshes the cached path, stretch and tags. The number grows when the path
// or the CUE track differs from the last one seen, so going from track 3 to track 4 of one album
// file gives a new id, while asking again for the same track reads no tags.
QString MprisService::CurrentTrackId() {
    const QString path = Ask<QString>([&] { return player_.CurrentFilePath(); }, QString());
    if (path.isEmpty()) return kNoTrack;
    const auto stretch =
        Ask<std::optional<EntryStretch>>([&] { return player_.CurrentStretch(); }, std::nullopt);
    // 0 stands for a whole file, so moving between it and one of its CUE tracks counts as a change
    // too.
    const int track = stretch ? stretch->track : 0;
    if (path != trackPath_ || track != trackStretch_) {
        trackPath_ = path;
        trackStretch_ = track;
        ++trackNumber_;
        trackTags_ = ReadTrackTags(path);
        // Must follow ReadTrackTags, which replaces the tags as a whole.
        if (stretch) WithCueTrackTags(trackTags_, *stretch);
    }
    return TrackIdFor(trackNumber_);
}

QString MprisService::PlaybackStatusText() const {
    return StatusText(
        Ask<PlaybackStatus>([&] { return player_.Status(); }, PlaybackStatus::Stopped));
}

QString MprisService::LoopStatus() const {
    return LoopStatusText(
        Ask<IMprisPlayer::Loop>([&] { return player_.LoopStatus(); }, IMprisPlayer::Loop::None));
}

double MprisService::Rate() const {
    const double rate = Ask<double>([&] { return player_.Rate(); }, 1.0);
    // A rate outside the announced minimum and maximum would contradict them.
    return std::clamp(rate, kMinimumRate, kMaximumRate);
}

bool MprisService::Shuffle() const {
    return Ask<bool>([&] { return player_.Shuffle(); }, false);
}

// A stream's title is the one it says now, else its address.
QVariantMap MprisService::Metadata() {
    // This has to run first: it brings trackPath_ and trackTags_ up to date for the lines below.
    const QString trackId = CurrentTrackId();
    const qint64 length = ToMicroseconds(Ask<double>([&] { return player_.Length(); }, 0.0));
    // A copy, because a stream's title changes while its track id stays; the cached tags are left
    // as read.
    TrackTags tags = trackTags_;
    if (trackId != kNoTrack && IsStreamUrl(QUrl(trackPath_))) {
        tags.title = Ask<QString>([&] { return player_.StreamTitle(); }, QString());
        if (tags.title.isEmpty()) tags.title = trackPath_;
    }
    return BuildMetadata(trackId, trackId == kNoTrack ? QString() : trackPath_, length, tags);
}

double MprisService::Volume() const {
    return Ask<double>([&] { return player_.Volume(); }, 0.0);
}

qint64 MprisService::PositionUs() const {
    return ToMicroseconds(Ask<double>([&] { return player_.Position(); }, 0.0));
}

bool MprisService::CanGoNext() const {
    return Ask<bool>([&] { return player_.NextMoves(); }, false);
}

bool MprisService::CanGoPrevious() const {
    return Ask<bool>([&] { return player_.PreviousMoves(); }, false);
}

// A loaded file is enough even with an empty playlist, and entries are enough before a file was
// opened.
bool MprisService::CanPlay() const {
    return Ask<bool>([&] { return player_.HasPlaylistEntries(); }, false) ||
           !Ask<QString>([&] { return player_.CurrentFilePath(); }, QString()).isEmpty();
}

bool MprisService::CanPause() const {
    return !Ask<QString>([&] { return player_.CurrentFilePath(); }, QString()).isEmpty();
}

bool MprisService::CanSeek() const {
    // Without a known length there is no range to seek in.
    return CanPause() && Ask<double>([&] { return player_.Length(); }, 0.0) > 0;
}

// Position is left out on purpose: it changes all the time while playing, and jumps are told by
// the Seeked signal.
QVariantMap MprisService::AnnouncedProperties() {
    return {
        {QStringLiteral("PlaybackStatus"), PlaybackStatusText()},
        {QStringLiteral("LoopStatus"), LoopStatus()},
        {QStringLiteral("Rate"), Rate()},
        {QStringLiteral("Shuffle"), Shuffle()},
        {QStringLiteral("Metadata"), Metadata()},
        {QStringLiteral("Volume"), Volume()},
        {QStringLiteral("CanGoNext"), CanGoNext()},
        {QStringLiteral("CanGoPrevious"), CanGoPrevious()},
        {QStringLiteral("CanPlay"), CanPlay()},
        {QStringLiteral("CanPause"), CanPause()},
        {QStringLiteral("CanSeek"), CanSeek()},
    };
}

// ---- Announcements --------------------------------------------------------------------

void MprisService::PlayerChanged() {
    if (registeredName_.isEmpty()) return;
    const QVariantMap now = AnnouncedProperties();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // A key not announced before gives an invalid variant, which differs from the new value
        // and so is sent.
        if (announced_.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
    }
    announced_ = now;
    if (!changed.isEmpty()) EmitPropertiesChanged(kPlayerInterface, changed);
}

void MprisService::PlayerSeeked() {
    if (registeredName_.isEmpty()) return;
    Q_EMIT playerAdaptor_->Seeked(PositionUs());
}

void MprisService::EmitPropertiesChanged(const QString& interface, const QVariantMap& changed) {
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The last argument lists properties changed without a value; it is empty because the new
    // values go along.
    signal << interface << changed << QStringList();
    connection_.send(signal);
}

// ---- Commands --------------------------------------------------------------------------

void MprisService::Later(std::function<void()> command) {
    // The timer is bound to this object, so a command still waiting when the service is destroyed
    // is not run. PlayerChanged follows at once, so clients hear the result of their own command.
    QTimer::singleShot(0, this, [this, command = std::move(command)] {
        RunCommand(command);
        PlayerChanged();
    });
}

void MprisService::Raise() {
    Later([this] { player_.Raise(); });
}

// Does not use Later, which would go on to read the player for an announcement after the shut-down
// has begun.
void MprisService::Quit() {
    // The answer leaves before the shut-down starts.
    QTimer::singleShot(0, this, [this] { RunCommand([this] { player_.Quit(); }); });
}

void MprisService::Play() {
    Later([this] { player_.Play(); });
}

void MprisService::Pause() {
    Later([this] { player_.Pause(); });
}

void MprisService::PlayPause() {
    Later([this] { player_.PlayPause(); });
}

void MprisService::Stop() {
    Later([this] { player_.Stop(); });
}

void MprisService::Next() {
    Later([this] { player_.Next(); });
}

void MprisService::Previous() {
    Later([this] { player_.Previous(); });
}

void MprisService::Seek(qint64 offsetUs) {
    // Position and length are read when the command runs, so two quick seeks add up instead of
    // both starting from the same place.
    Later([this, offsetUs] {
        if (!CanSeek()) return;
        const SeekDecision decision =
            SeekRequest(PositionUs(), offsetUs, ToMicroseconds(player_.Length()));
        if (decision.next) {
            // Past the end without a next entry, the request has no effect.
            if (CanGoNext()) player_.Next();
            return;
        }
        player_.SetPosition(double(decision.targetUs) / 1e6);
    });
}

void MprisService::SetPosition(const QString& trackId, qint64 positionUs) {
    Later([this, trackId, positionUs] {
        const qint64 length = ToMicroseconds(player_.Length());
        // The id is checked at the moment of running: if the track changed while the command
        // waited, the position was meant for the old one and is dropped.
        if (!PositionAccepted(trackId, CurrentTrackId(), positionUs, length)) return;
        player_.SetPosition(double(positionUs) / 1e6);
    });
}

bool MprisService::OpenUri(const QString& uri) {
    // Checked before queuing, while the caller still waits for an answer and an error can be sent
    // back.
    const std::optional<QString> path = LocalFileFromUri(uri);
    if (!path && IsStreamUrl(QUrl(uri))) {
        Later([this, address = uri] { player_.OpenFile(address); });
        return true;
    }
    if (!path) {
        // An error reply needs a D-Bus call to answer; a direct call from the program gets only
        // the false.
        if (calledFromDBus())
            sendErrorReply(
                QDBusError::InvalidArgs,
                QStringLiteral("Only an existing local file (file: URI) or an http/https "
                               "stream can be opened"));
        return false;
    }
    Later([this, file = *path] { player_.OpenFile(file); });
    return true;
}

void MprisService::SetLoopStatus(const QString& text) {
    const std::optional<IMprisPlayer::Loop> loop = LoopFromLoopStatus(text);
    // An unknown text is dropped before anything is queued.
    if (!loop) return;
    Later([this, loop = *loop] { player_.SetLoopStatus(loop); });
}

void MprisService::SetRate(double rate) {
    const RateDecision decision = RateRequest(rate);
    switch (decision.kind) {
        case RateDecision::Kind::Ignore:
            return;
        case RateDecision::Kind::Pause:
            // Rate 0 pauses and leaves the speed setting alone, so playback resumes at the earlier
            // speed.
            Pause();
            return;
        case RateDecision::Kind::Set:
            Later([this, value = decision.rate] { player_.SetRate(value); });
            return;
    }
}

void MprisService::SetShuffle(bool on) {
    Later([this, on] { player_.SetShuffle(on); });
}

void MprisService::SetVolume(double volume) {
    // Clamped here, as SetVolume of the player expects 0 to 1; a NaN ends the request.
    const std::optional<double> value = VolumeRequest(volume);
    if (!value) return;
    Later([this, v = *value] { player_.SetVolume(v); });
}

}  // namespace zel::mpris

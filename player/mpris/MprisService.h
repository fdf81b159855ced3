#pragma once
// The player on the D-Bus session bus as a remote-controllable media player:
// the object /org/mpris/MediaPlayer2 with the interfaces org.mpris.MediaPlayer2
// and org.mpris.MediaPlayer2.Player, under the bus name
// org.mpris.MediaPlayer2.zel_player.
//
// Requests from the bus are checked here (MprisRules) and handed to the player
// through IMprisPlayer. Commands run from the event loop right after the call
// has been answered, so a message box a command may show never holds a caller
// on the bus. Changes are announced only when the player reports one
// (PlayerChanged, PlayerSeeked): nothing is polled.

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QVariantMap>
#include <functional>

#include "player/mpris/IMprisPlayer.h"
#include "player/mpris/MprisRules.h"

namespace zel::mpris {

inline const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.zel_player");
inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
inline const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

class PlayerAdaptor;

// The call context of the bus belongs to the object the adaptors are attached
// to, so this is where an error answer is given.
class MprisService : public QObject, public QDBusContext {
    Q_OBJECT
  public:
    explicit MprisService(IMprisPlayer& player, QObject* parent = nullptr);
    ~MprisService() override;

    // Exports the object and takes the bus name; when another player already
    // holds it (several instances allowed), takes the name with
    // ".instance<pid>" appended. False when neither works.
    bool Register(const QDBusConnection& connection);
    // Gives the name and the object back (the player is going away).
    void Unregister();
    QString RegisteredName() const { return registeredName_; }

    // The player's own events: something it shows may have changed (start,
    // pause, stop, end of file, a slider, repeat or random order). Announces
    // the properties whose values differ from the last announcement.
    void PlayerChanged();
    // The position jumped (not the steady advance of playing).
    void PlayerSeeked();

    // ---- org.mpris.MediaPlayer2 ----
    void Raise();
    void Quit();

    // ---- org.mpris.MediaPlayer2.Player ----
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    void Seek(qint64 offsetUs);
    void SetPosition(const QString& trackId, qint64 positionUs);
    // False for a URI the player cannot open (a caller on the bus gets an
    // InvalidArgs error).
    bool OpenUri(const QString& uri);

    QString PlaybackStatusText() const;
    QString LoopStatus() const;
    void SetLoopStatus(const QString& text);
    double Rate() const;
    void SetRate(double rate);
    bool Shuffle() const;
    void SetShuffle(bool on);
    QVariantMap Metadata();
    double Volume() const;
    void SetVolume(double volume);
    qint64 PositionUs() const;
    bool CanGoNext() const;
    bool CanGoPrevious() const;
    bool CanPlay() const;
    bool CanPause() const;
    bool CanSeek() const;

    // The track id of the current file ("no track" without one).
    QString CurrentTrackId();

  private:
    // Every Player property that is announced when it changes (not Position).
    QVariantMap AnnouncedProperties();
    // Runs a command from the event loop, after the bus call was answered;
    // every change it makes is then announced.
    void Later(std::function<void()> command);
    // Safe reads: a failing player read counts as "nothing".
    template <class T, class Read>
    T Ask(Read read, T fallback) const;
    void EmitPropertiesChanged(const QString& interface, const QVariantMap& changed);

    IMprisPlayer& player_;
    PlayerAdaptor* playerAdaptor_ = nullptr;
    QDBusConnection connection_{QString()};
    QString registeredName_;
    // The current track: its path, its number and what its tag says.
    QString trackPath_;
    int trackStretch_ = 0;  // the CUE track of trackPath_; 0: the whole file
    int trackNumber_ = 0;
    TrackTags trackTags_;
    // What was last announced, to send only what changed.
    QVariantMap announced_;
};

}  // namespace zel::mpris

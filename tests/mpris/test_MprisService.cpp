// The remote control object on a private session bus, driven by a second
// connection the way a desktop widget or playerctl drives it, with a scripted
// player behind it.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <limits>

#include "FakeMprisPlayer.h"
#include "Id3v1File.h"
#include "PrivateBus.h"
#include "player/mpris/MprisService.h"

namespace zel::test {
namespace {

using mpris::kObjectPath;
using mpris::kPlayerInterface;
using mpris::kRootInterface;
using mpris::kServiceName;
using mpris::PlaybackStatus;

// Receives the signals the service sends.
class SignalCatcher : public QObject {
    Q_OBJECT
  public:
    // Holds the maps sent for the Player interface, in order of arrival. Tests take entries off
    // the front, so a map left over from one step would be read as the answer to the next.
    QList<QVariantMap> changes;
    QList<qlonglong> seeks;

  public Q_SLOTS:
    // The connection in SetUp names this slot by its text signature, which is looked up at run
    // time, so the parameter types here and the SLOT string there must change together. The
    // unnamed list holds properties reported as invalidated without a value; such a report adds no
    // value to the map.
    void PropertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList&) {
        // The signal has the same name for every interface of the object, and only this first
        // argument tells them apart.
        if (interface == kPlayerInterface) changes << changed;
    }
    void Seeked(qlonglong position) { seeks << position; }
};

// Both ends of the bus live in this one thread, so the service can answer only while events are
// being handled. That is why calls go out asynchronously. The fixture has the same short name as
// the class it tests, which is therefore written mpris::MprisService throughout.
class MprisService : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so the tests can take a running bus and a
        // registered service for granted.
        ASSERT_FALSE(bus_.Address().isEmpty()) << "dbus-daemon did not start";
        server_ = bus_.Connect(QStringLiteral("server"));
        client_ = bus_.Connect(QStringLiteral("client"));
        ASSERT_TRUE(server_.isConnected());
        ASSERT_TRUE(client_.isConnected());
        ASSERT_TRUE(service_.Register(server_));
        // Property changes are sent on the standard Properties interface, not on the Player
        // interface whose values they carry.
        client_.connect(kServiceName, kObjectPath, "org.freedesktop.DBus.Properties",
                        "PropertiesChanged", &catcher_,
                        SLOT(PropertiesChanged(QString, QVariantMap, QStringList)));
        client_.connect(kServiceName, kObjectPath, kPlayerInterface, "Seeked", &catcher_,
                        SLOT(Seeked(qlonglong)));
    }

    // Returns the reply or the error as a message, so a test can check type() for either. It does
    // not wait for a command the service has put off until after its answer; use Command, or call
    // Settle afterwards.
    QDBusMessage Call(const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kServiceName, kObjectPath, interface, method);
        call.setArguments(arguments);
        // A blocking call would stop this thread, and with it the service that has to produce the
        // answer.
        return Await(client_.asyncCall(call));
    }
    // Calls a Player method and lets the deferred command run.
    QDBusMessage Command(const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage reply = Call(kPlayerInterface, method, arguments);
        Settle();
        return reply;
    }
    // An error reply becomes an invalid QVariant, which converts to false, 0 or an empty string.
    QVariant Get(const QString& interface, const QString& name) {
        const QDBusMessage reply =
            Call("org.freedesktop.DBus.Properties", "Get", {interface, name});
        if (reply.type() != QDBusMessage::ReplyMessage) return {};
        // The Get method of the bus returns its result wrapped in a variant, so one layer has to
        // come off before the value can be converted.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    QVariant Get(const QString& name) { return Get(kPlayerInterface, name); }
    QDBusMessage Set(const QString& name, const QVariant& value) {
        // The value is wrapped in QDBusVariant because Set is declared with a variant as its third
        // argument. A bare double or string would give the call another signature.
        QDBusMessage reply =
            Call("org.freedesktop.DBus.Properties", "Set",
                 {kPlayerInterface, name, QVariant::fromValue(QDBusVariant(value))});
        Settle();
        return reply;
    }
    QVariantMap Metadata() {
        QVariantMap map;
        // A map nested inside a variant arrives still marshalled as a QDBusArgument and has to be
        // streamed out; a plain toMap() would not unpack it.
        Get("Metadata").value<QDBusArgument>() >> map;
        return map;
    }
    // Several passes are made because handling one event can queue another. It never blocks, so it
    // suits work already queued in this thread; for a signal that has to cross the bus the tests
    // use WaitHandlingEvents.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the bus, declared first, outlives the connections
    // and the service. The player must likewise stay above the service that is constructed from
    // it.
    PrivateBus bus_;
    // QDBusConnection has no default constructor, so both connections start as unconnected
    // placeholders until SetUp assigns the real ones.
    QDBusConnection server_{QString()};
    QDBusConnection client_{QString()};
    FakeMprisPlayer player_;
    mpris::MprisService service_{player_};
    SignalCatcher catcher_;
};

TEST_F(MprisService, IntrospectionListsBothInterfacesWithEveryMember) {
    const QDBusMessage reply = Call("org.freedesktop.DBus.Introspectable", "Introspect");
    const QString xml = reply.arguments().value(0).toString();
    // These are matched as plain substrings. The closing quote in the first entry matters: without
    // it the longer Player interface name would satisfy it too.
    const char* expected[] = {
        "interface name=\"org.mpris.MediaPlayer2\"",
        "interface name=\"org.mpris.MediaPlayer2.Player\"",
        "method name=\"Raise\"",
        "method name=\"Quit\"",
        "property name=\"CanQuit\"",
        "property name=\"CanRaise\"",
        "property name=\"HasTrackList\"",
        "property name=\"Identity\"",
        "property name=\"DesktopEntry\"",
        "property name=\"SupportedUriSchemes\"",
        "property name=\"SupportedMimeTypes\"",
        "method name=\"PlayPause\"",
        "method name=\"Play\"",
        "method name=\"Pause\"",
        "method name=\"Stop\"",
        "method name=\"Next\"",
        "method name=\"Previous\"",
        "method name=\"Seek\"",
        "method name=\"SetPosition\"",
        "method name=\"OpenUri\"",
        "signal name=\"Seeked\"",
        "property name=\"PlaybackStatus\" type=\"s\" access=\"read\"",
        "property name=\"LoopStatus\" type=\"s\" access=\"readwrite\"",
        "property name=\"Rate\" type=\"d\" access=\"readwrite\"",
        "property name=\"Shuffle\" type=\"b\" access=\"readwrite\"",
        "property name=\"Metadata\" type=\"a{sv}\" access=\"read\"",
        "property name=\"Volume\" type=\"d\" access=\"readwrite\"",
        "property name=\"Position\" type=\"x\" access=\"read\"",
        "property name=\"MinimumRate\" type=\"d\"",
        "property name=\"MaximumRate\" type=\"d\"",
        "property name=\"CanGoNext\"",
        "property name=\"CanGoPrevious\"",
        "property name=\"CanPlay\"",
        "property name=\"CanPause\"",
        "property name=\"CanSeek\"",
        "property name=\"CanControl\"",
    };
    for (const char* member : expected) {
        EXPECT_TRUE(xml.contains(QLatin1String(member))) << member;
    }
    // The argument names and their order are checked as a pair, object path first and then the
    // 64-bit position. The pattern allows any white space between the two elements.
    EXPECT_TRUE(xml.contains(QRegularExpression(
        "<arg name=\"TrackId\" type=\"o\" direction=\"in\"/>\\s*<arg name=\"Position\" "
        "type=\"x\" direction=\"in\"/>")));
}

TEST_F(MprisService, RootPropertiesDescribeThePlayer) {
    EXPECT_EQ(Get(kRootInterface, "Identity").toString(), "Zel_Player");
    EXPECT_EQ(Get(kRootInterface, "DesktopEntry").toString(), "zel_mediaplayer");
    EXPECT_TRUE(Get(kRootInterface, "CanQuit").toBool());
    EXPECT_TRUE(Get(kRootInterface, "CanRaise").toBool());
    EXPECT_FALSE(Get(kRootInterface, "HasTrackList").toBool());
    // The inner parentheses keep the commas of the braced list from being read as macro arguments.
    // The comparison also fixes the order of the schemes.
    EXPECT_EQ(Get(kRootInterface, "SupportedUriSchemes").toStringList(),
              (QStringList{"file", "http", "https"}));
    EXPECT_EQ(Get(kRootInterface, "SupportedMimeTypes").toStringList(),
              mpris::SupportedMimeTypes());
    EXPECT_TRUE(Get("CanControl").toBool());
    // These two limits are the ones the rate test clamps to: 0.01 becomes 0.1 and 5 becomes 2.
    EXPECT_DOUBLE_EQ(Get("MinimumRate").toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(Get("MaximumRate").toDouble(), 2.0);
}

TEST_F(MprisService, CommandsReachThePlayerAfterTheAnswer) {
    const char* methods[] = {"Play", "Pause", "PlayPause", "Stop", "Next", "Previous"};
    for (const char* method : methods) {
        EXPECT_EQ(Command(method).type(), QDBusMessage::ReplyMessage) << method;
    }
    // Command is tied to the Player interface, so the root methods go through Call, and the one
    // Settle below lets both deferred commands run. The log shows that they keep their order.
    Call(kRootInterface, "Raise");
    Call(kRootInterface, "Quit");
    Settle();
    EXPECT_EQ(player_.log, QStringList({"Play", "Pause", "PlayPause", "Stop", "Next", "Previous",
                                        "Raise", "Quit"}));
}

TEST_F(MprisService, StatusAndPositionAreReadWhenAsked) {
    EXPECT_EQ(Get("PlaybackStatus").toString(), "Stopped");
    // The fields are changed behind the service's back, without PlayerChanged, so the reads below
    // pass only if the service asks the player each time.
    player_.status = PlaybackStatus::Playing;
    player_.path = "/music/a.mp3";
    player_.length = 30;
    player_.position = 12.25;
    EXPECT_EQ(Get("PlaybackStatus").toString(), "Playing");
    // The player counts in seconds and the bus in microseconds: 12.25 becomes 12'250'000.
    EXPECT_EQ(Get("Position").toLongLong(), 12'250'000);
    player_.status = PlaybackStatus::Paused;
    EXPECT_EQ(Get("PlaybackStatus").toString(), "Paused");
    // A player that cannot answer reads as stopped at 0, never as an error.
    player_.failReads = true;
    // The fake still holds Paused and 12.25, so the values read here come from the failed read and
    // not from its fields.
    EXPECT_EQ(Get("PlaybackStatus").toString(), "Stopped");
    EXPECT_EQ(Get("Position").toLongLong(), 0);
}

// The desktop offers Previous and Next only where the buttons would move: on
// the first row Previous does nothing, and without entries neither does.
TEST_F(MprisService, CanGoPreviousAndNextSayWhatTheButtonsWouldDo) {
    EXPECT_FALSE(Get("CanGoPrevious").toBool());
    EXPECT_FALSE(Get("CanGoNext").toBool());
    player_.entries = true;
    // This stands for the first row: there are entries, yet Previous would not move, so only Next
    // is offered.
    player_.previousMoves = false;
    EXPECT_FALSE(Get("CanGoPrevious").toBool());
    EXPECT_TRUE(Get("CanGoNext").toBool());
    EXPECT_TRUE(Get("CanPlay").toBool());
    player_.previousMoves = true;
    EXPECT_TRUE(Get("CanGoPrevious").toBool());
}

TEST_F(MprisService, MetadataDescribesTheCurrentFileFromItsTag) {
    // With no path set the track id is the fixed "no track" path, not an empty value.
    EXPECT_EQ(Metadata().value("mpris:trackid").value<QDBusObjectPath>().path(), mpris::kNoTrack);
    QTemporaryDir dir;
    const QString path = dir.filePath("tagged.mp3");
    // The thousand filler bytes stand in for audio; only the tag written with them matters here.
    ASSERT_TRUE(WriteWithId3v1(path, QByteArray(1000, 'x'), "Tone", "Generator", "Tests"));
    player_.path = path;
    player_.length = 20;
    const QVariantMap m = Metadata();
    EXPECT_EQ(m.value("xesam:title").toString(), "Tone");
    // The artist is a list even when there is just one.
    EXPECT_EQ(m.value("xesam:artist").toStringList(), QStringList{"Generator"});
    EXPECT_EQ(m.value("xesam:album").toString(), "Tests");
    EXPECT_EQ(m.value("mpris:length").toLongLong(), 20'000'000);
    EXPECT_EQ(m.value("xesam:url").toString(), QUrl::fromLocalFile(path).toString());
    const QString firstId = m.value("mpris:trackid").value<QDBusObjectPath>().path();
    EXPECT_EQ(Metadata().value("mpris:trackid").value<QDBusObjectPath>().path(), firstId)
        << "the same file keeps its id";
    // This file is never created. It still gets an id of its own, and with no tag to read its
    // title falls back to the file name.
    player_.path = dir.filePath("other.mp3");
    EXPECT_NE(Metadata().value("mpris:trackid").value<QDBusObjectPath>().path(), firstId);
    EXPECT_EQ(Metadata().value("xesam:title").toString(), "other.mp3");
}

TEST_F(MprisService, SetPositionTakesOnlyTheCurrentTrackInsideItsLength) {
    player_.path = "/music/a.mp3";
    player_.length = 30;
    const QString current = service_.CurrentTrackId();
    auto setPosition = [&](const QString& track, qlonglong us) {
        // The track goes out as an object path, as the method declares it. A plain string would
        // change the signature of the call.
        return Command("SetPosition", {QVariant::fromValue(QDBusObjectPath(track)), us});
    };
    setPosition(current, 10'000'000);
    setPosition("/org/zel_player/track/999", 5'000'000);  // stale
    // Targets outside the track are dropped, not clamped: neither -1 nor 31 seconds in a 30 second
    // file reaches the player. Seek differs, turning a target before the start into 0.
    setPosition(current, -1);
    setPosition(current, 31'000'000);
    EXPECT_EQ(player_.log, QStringList{"SetPosition(10)"});
    // The jump itself is announced when the player reports it (its engine
    // does, whatever door moved it), with the position the player then has.
    EXPECT_TRUE(catcher_.seeks.isEmpty());
    // The position has to be set before the report, because the signal carries what the player
    // holds at that moment.
    player_.position = 10;
    service_.PlayerSeeked();
    ASSERT_TRUE(WaitHandlingEvents([&] { return !catcher_.seeks.isEmpty(); }, 10000));
    EXPECT_EQ(catcher_.seeks, QList<qlonglong>{10'000'000});
}

TEST_F(MprisService, SeekMovesWithinTheFileAndPastTheEndGoesToTheNext) {
    player_.path = "/music/a.mp3";
    player_.length = 30;
    player_.position = 5;
    player_.entries = true;
    // Offsets are relative and in microseconds: 5 s plus 3 s gives 8. Going back 60 s falls below
    // the start and stops at 0, and going forward 100 s passes the 30 s end and becomes Next.
    Command("Seek", {qlonglong(3'000'000)});
    Command("Seek", {qlonglong(-60'000'000)});
    Command("Seek", {qlonglong(100'000'000)});
    EXPECT_EQ(player_.log, QStringList({"SetPosition(8)", "SetPosition(0)", "Next"}));
    player_.log.clear();
    player_.path.clear();  // nothing open: nothing to seek in
    Command("Seek", {qlonglong(1'000'000)});
    EXPECT_TRUE(player_.log.isEmpty());
}

TEST_F(MprisService, BadVolumeAndRateAreClampedOrIgnored) {
    // A null entry means that no call may reach the player. Numbers out of range are clamped to 0
    // or 1, while NaN, which has no place in any order, is ignored though the write is still
    // answered normally.
    const struct {
        double asked;
        const char* logged;
    } volumes[] = {{0.25, "SetVolume(0.25)"},
                   {-1, "SetVolume(0)"},
                   {7, "SetVolume(1)"},
                   {std::numeric_limits<double>::quiet_NaN(), nullptr}};
    for (const auto& v : volumes) {
        player_.log.clear();
        EXPECT_EQ(Set("Volume", v.asked).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(player_.log, v.logged ? QStringList{v.logged} : QStringList{}) << v.asked;
    }
    // A rate of 0 means Pause and has to be singled out before clamping, or it would turn into
    // 0.1. Other rates from 0 upwards are clamped to between 0.1 and 2, and the negative one is
    // ignored.
    const struct {
        double asked;
        const char* logged;
    } rates[] = {{0.5, "SetRate(0.5)"},
                 {0, "Pause"},
                 {5, "SetRate(2)"},
                 {0.01, "SetRate(0.1)"},
                 {-2, nullptr}};
    for (const auto& r : rates) {
        player_.log.clear();
        Set("Rate", r.asked);
        EXPECT_EQ(player_.log, r.logged ? QStringList{r.logged} : QStringList{}) << r.asked;
    }
    // A value of the wrong type is refused by the bus layer, never a crash.
    EXPECT_EQ(Set("Volume", QStringLiteral("loud")).type(), QDBusMessage::ErrorMessage);
    // The type is right here, but Position is a read-only property, so the write is refused all
    // the same.
    EXPECT_EQ(Set("Position", qlonglong(5)).type(), QDBusMessage::ErrorMessage);
}

TEST_F(MprisService, LoopStatusAndShuffleReachThePlayer) {
    // The numbers logged below are the player's own loop values: None is 0, Track is 1 and
    // Playlist is 2. Names are matched with their exact case.
    Set("LoopStatus", QStringLiteral("Track"));
    Set("LoopStatus", QStringLiteral("Playlist"));
    Set("LoopStatus", QStringLiteral("None"));
    Set("LoopStatus", QStringLiteral("playlist"));  // no such mode: ignored
    Set("Shuffle", true);
    EXPECT_EQ(player_.log, QStringList({"SetLoopStatus(1)", "SetLoopStatus(2)", "SetLoopStatus(0)",
                                        "SetShuffle(1)"}));
    player_.loop = mpris::IMprisPlayer::Loop::Playlist;
    EXPECT_EQ(Get("LoopStatus").toString(), "Playlist");
    EXPECT_TRUE(Get("Shuffle").toBool());
}

TEST_F(MprisService, OpenUriPlaysLocalFilesAndStreamsAndRefusesTheRest) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x y.mp3");
    ASSERT_TRUE(WriteWithId3v1(path, "abc", "t", "a", "b"));
    // The space in the file name is sent as %20, so the log entry below also shows that the
    // address is decoded back to a path.
    const QString good = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    const QString stream = QStringLiteral("http://radio.example:8000/live");
    EXPECT_EQ(Command("OpenUri", {good}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Command("OpenUri", {stream}).type(), QDBusMessage::ReplyMessage);
    // The three cases are a web address without a host, a scheme that is not supported and a local
    // file that does not exist.
    for (const QString& bad : {QStringLiteral("http:///no-host"), QStringLiteral("ftp://a.b/c.mp3"),
                               QUrl::fromLocalFile(dir.filePath("missing.mp3")).toString()}) {
        const QDBusMessage reply = Command("OpenUri", {bad});
        // The refusal is in the reply itself, so the address must be checked before answering;
        // only the opening may be deferred.
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << bad.toStdString();
        EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.InvalidArgs");
    }
    // The service passes on the canonical path, which differs from the one given if the temporary
    // folder is reached through a link. The stream address goes through unchanged.
    EXPECT_EQ(player_.log, (QStringList{"OpenFile(" + QFileInfo(path).canonicalFilePath() + ")",
                                        "OpenFile(" + stream + ")"}));
}

TEST_F(MprisService, ChangesAreAnnouncedOnlyWhenThePlayerReportsThem) {
    player_.path = "/music/a.mp3";
    player_.length = 30;
    player_.status = PlaybackStatus::Playing;
    // No report, no announcement: nothing is polled.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(catcher_.changes.isEmpty());

    service_.PlayerChanged();
    ASSERT_TRUE(WaitHandlingEvents([&] { return !catcher_.changes.isEmpty(); }, 10000));
    // Taking the map off the list leaves it empty, so the next wait can only end on a new signal.
    const QVariantMap first = catcher_.changes.takeFirst();
    EXPECT_EQ(first.value("PlaybackStatus").toString(), "Playing");
    EXPECT_TRUE(first.contains("Metadata"));
    EXPECT_FALSE(first.contains("Volume")) << "unchanged values are not sent";
    EXPECT_FALSE(first.contains("Position")) << "the position is never announced";

    // A command from the bus announces its own result.
    Command("PlayPause");
    ASSERT_TRUE(WaitHandlingEvents([&] { return !catcher_.changes.isEmpty(); }, 10000));
    // The whole map is compared, so the change from Playing to Paused must be the only thing sent.
    // The metadata announced before is not repeated.
    EXPECT_EQ(catcher_.changes.takeFirst(),
              QVariantMap({{"PlaybackStatus", QStringLiteral("Paused")}}));

    service_.PlayerChanged();  // nothing differs: nothing sent
    Settle();
    // The condition is never true, so this simply handles events for 300 ms, giving an unwanted
    // signal time to cross the bus.
    WaitHandlingEvents([] { return false; }, 300);
    EXPECT_TRUE(catcher_.changes.isEmpty());
}

TEST_F(MprisService, ASecondPlayerTakesAnInstanceName) {
    FakeMprisPlayer other;
    mpris::MprisService second(other);
    // The bus gives a name to a connection, so the second player needs one of its own to find the
    // plain name already taken.
    QDBusConnection secondConnection = bus_.Connect(QStringLiteral("second"));
    ASSERT_TRUE(second.Register(secondConnection));
    EXPECT_EQ(second.RegisteredName(),
              kServiceName + ".instance" + QString::number(QCoreApplication::applicationPid()));
    EXPECT_EQ(service_.RegisteredName(), kServiceName);

    service_.Unregister();
    // This question goes to the bus daemon and not to the service, so it can block without holding
    // up its own answer.
    EXPECT_FALSE(client_.interface()->isServiceRegistered(kServiceName).value());
}

}  // namespace
}  // namespace zel::test

#include "test_MprisService.moc"

// The desktop's own tools against the player's associations and tray icon:
// gio and xdg-mime read back what the file-type window saved, gio launch
// starts the real player from its entry, and under Xvfb with a tray host the
// icon is clicked with xdotool.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "DesktopTestSupport.h"
#include "player/desktop/DesktopAssociations.h"
#include "player/desktop/FileAssociation.h"
#include "player/desktop/frmFileTypes.h"
#include "player/shell/Forms.h"
#include "support/TestEnvironment.h"
#include "support/Waiting.h"
#include "support/XServer.h"

namespace zel::test {
namespace {

// Runs a tool to its end; its standard output, trimmed.
QString RunTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    // The exit code is not looked at: a tool that fails or cannot start gives whatever it printed,
    // perhaps an empty string, and the caller's comparison has to catch it. After 60 seconds the
    // tool is killed, and the second wait lets it end before its output is read.
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Runs the window and GIO of this process beside tools in processes of their own. Both sides meet
// in the private folders, so what one writes reaches the other through files, and for this
// process's GIO with a delay.
class DesktopTools : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveTools({"gio", "xdg-mime", "update-mime-database", "update-desktop-database"}))
            GTEST_SKIP() << "the desktop's tools are not installed (tools/install-deps.sh --tests)";
        // Clearing comes after the tool check, so a skipped test has not touched the folders at
        // this point; TearDown still runs after a skip.
        ClearAssociations();
        ClearSettings();
        // The files of an earlier test are gone from disk now, but GIO here may still report them.
        // Starting before it has caught up would show kinds as selected that belong to that
        // earlier test.
        ASSERT_TRUE(GioHereReports([] { return AssociatedKinds().isEmpty(); }))
            << AssociatedKinds().join(u' ').toStdString();
    }
    void TearDown() override {
        // The forms go first and their pending events are handled before the files are removed, so
        // no window is left working on entries that vanish under it.
        forms::UnloadAll();
        DrainEvents();
        ClearAssociations();
    }
    // The kinds this process's GIO reports as the player's, as the file-type
    // window reads them.
    static QStringList AssociatedKinds() {
        QStringList kinds;
        for (const FileKind& kind : FileKinds()) {
            // The key is a dot and the kind's name, such as ".Mp3". ReadRegistryString turns it
            // into the desktop id of the type's default, and the id's prefix decides whether the
            // kind counts.
            const QString entry = QLatin1String(kind.entry);
            if (IsPlayerAssociation(ReadRegistryString(u'.' + entry))) kinds << entry;
        }
        return kinds;
    }
    // This process's GIO learns what other processes write (entries, defaults)
    // through file monitors of its own, a moment later; a folder made anew it
    // finds only at its next look for missing folders, seconds later. So what
    // a test changes from outside is waited for before the window reads it.
    static bool GioHereReports(const std::function<bool()>& done) {
        return WaitFor(done, 20000, 20);
    }
    static QStringList Selected() {
        QStringList entries;
        // The names come in row order, not in the order of selection, and the expected lists with
        // two kinds are written that way: Mp3 before Wmv, Mp3 before Wav.
        const QListWidget& list = *forms::frmFileTypes().lstFileTypes;
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->isSelected()) entries << list.item(row)->text();
        return entries;
    }
    static QString GioDefault(const QString& type) {
        // The first line reads like: Default application for "audio/mpeg": other.desktop. The part
        // after the first colon and space is the id. Without a default that line has no such
        // separator, section finds no second part and the result is empty.
        const QString out = RunTool(QStringLiteral("gio"), {QStringLiteral("mime"), type});
        const QString first = out.section(u'\n', 0, 0);
        return first.section(QStringLiteral(": "), 1).trimmed();
    }
};

TEST_F(DesktopTools, SavedKindsAreTheDefaultsGioAndXdgMimeReport) {
    EXPECT_TRUE(Selected().isEmpty());
    QListWidget& list = *forms::frmFileTypes().lstFileTypes;
    // Mp3 and Wmv belong to different entries, audio and video, so one save has to write two files
    // and set two defaults.
    for (const QString& kind : {QStringLiteral("Mp3"), QStringLiteral("Wmv")})
        list.findItems(kind, Qt::MatchExactly).first()->setSelected(true);
    forms::frmFileTypes().cmdSave->click();
    DrainEvents();

    // The check goes through a separate gio process, which reads the saved files afresh and knows
    // nothing of what this process's GIO holds in memory.
    EXPECT_EQ(GioDefault(QStringLiteral("audio/mpeg")),
              QStringLiteral("Zel_MediaPlayer.audio.desktop"));
    EXPECT_EQ(GioDefault(QStringLiteral("video/x-ms-wmv")),
              QStringLiteral("Zel_MediaPlayer.video.desktop"));
    EXPECT_EQ(EntryValue(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio")),
                         QStringLiteral("Name")),
              QStringLiteral("Audio File"));
    EXPECT_EQ(EntryValue(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.video")),
                         QStringLiteral("Name")),
              QStringLiteral("Movie File"));
    // xdg-mime is asked as a second reader, so the saved default does not count on one tool's view
    // of the files.
    EXPECT_EQ(
        RunTool(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("audio/mpeg")}),
        QStringLiteral("Zel_MediaPlayer.audio.desktop"));
    EXPECT_EQ(Selected(), QStringList({QStringLiteral("Mp3"), QStringLiteral("Wmv")}));
}

TEST_F(DesktopTools, OnlyThePlayersIdInExactCaseCountsAsAssociated) {
    // The entries name the running program because GIO ignores an entry whose program it cannot
    // find; with an invented path neither id could become a default.
    const ProgramLocation program = ProgramLocation::Current();
    QDir().mkpath(UserDataFolder() + QStringLiteral("/applications"));
    auto writeEntry = [&](const QString& id, const QString& type) {
        QFile file(UserDataFolder() + QStringLiteral("/applications/") + id);
        // A failed assertion inside the lambda leaves just the lambda. The test goes on and then
        // stops at the later checks of the defaults.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(DesktopEntryText(id, QStringLiteral("x"),
                                    DesktopExecLine(program.ExecutablePath(), {}), {}, {type})
                       .toUtf8());
    };
    // The two ids differ from the player's in one respect each: the first has the wrong case, the
    // second has the right case but is the picture entry holding an audio type. Mid must therefore
    // count by the id's prefix, whatever kind the entry is named for.
    writeEntry(QStringLiteral("zel_mediaplayer.audio.desktop"), QStringLiteral("audio/x-ms-wma"));
    writeEntry(QStringLiteral("Zel_MediaPlayer.picture.desktop"), QStringLiteral("audio/midi"));
    RunTool(QStringLiteral("gio"), {QStringLiteral("mime"), QStringLiteral("audio/x-ms-wma"),
                                    QStringLiteral("zel_mediaplayer.audio.desktop")});
    RunTool(QStringLiteral("gio"), {QStringLiteral("mime"), QStringLiteral("audio/midi"),
                                    QStringLiteral("Zel_MediaPlayer.picture.desktop")});
    ASSERT_EQ(GioDefault(QStringLiteral("audio/x-ms-wma")),
              QStringLiteral("zel_mediaplayer.audio.desktop"));
    // Both defaults are waited for, including the one that must not count. If GIO here had not yet
    // seen the lower-case id, Wma would be missing from the selection for the wrong reason and the
    // test would pass without proving anything.
    ASSERT_TRUE(GioHereReports([] {
        return DesktopAssociations().DefaultApplication(QStringLiteral("audio/midi")) ==
                   QStringLiteral("Zel_MediaPlayer.picture.desktop") &&
               DesktopAssociations().DefaultApplication(QStringLiteral("audio/x-ms-wma")) ==
                   QStringLiteral("zel_mediaplayer.audio.desktop");
    }));
    EXPECT_EQ(Selected(), QStringList({QStringLiteral("Mid")}));
}

TEST_F(DesktopTools, APlaylistFileHasThePlayersTypeOnceRegistered) {
    QTemporaryDir folder;
    // The extension is in capitals while the declared pattern is "*.zel", so this also shows that
    // the match does not depend on case.
    const QString playlist = folder.filePath(QStringLiteral("party.ZEL"));
    QFile file(playlist);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("/music/\r\nsong.mp3\r\n");
    // Closing writes the buffered text out before other processes look at the file.
    file.close();
    RegisterFileType(QStringLiteral("Zel_MediaPlayer.playlist"), QStringLiteral(".Zel"),
                     QStringLiteral("Playlist"), QString(), QString());
    const QString info =
        RunTool(QStringLiteral("gio"), {QStringLiteral("info"), QStringLiteral("-a"),
                                        QStringLiteral("standard::content-type"), playlist});
    EXPECT_TRUE(info.contains(QStringLiteral("standard::content-type: application/x-zel-playlist")))
        << info.toStdString();
    // xdg-mime picks its method by the desktop's name. As GNOME it asks the desktop's own tool,
    // which uses the MIME database updated above; its generic method goes by the content and would
    // not know the playlist type.
    QProcessEnvironment gnome = QProcessEnvironment::systemEnvironment();
    gnome.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    EXPECT_EQ(RunTool(QStringLiteral("xdg-mime"),
                      {QStringLiteral("query"), QStringLiteral("filetype"), playlist}, gnome),
              kPlaylistMimeType);
    EXPECT_EQ(GioDefault(kPlaylistMimeType), QStringLiteral("Zel_MediaPlayer.playlist.desktop"));
}

// Gives an empty string when the type has no default, which the tests compare with QString().
QString XdgMimeDefault(const QString& type) {
    return RunTool(QStringLiteral("xdg-mime"),
                   {QStringLiteral("query"), QStringLiteral("default"), type});
}

// Mp3 had another program, Wav none; both taken in the window, then
// deselected and saved: Mp3 is the other program's again, Wav nobody's, and
// the window shows neither selected.
TEST_F(DesktopTools, DeselectingKindsGivesTheirEarlierDefaultsBack) {
    const QString applications = UserDataFolder() + QStringLiteral("/applications");
    QDir().mkpath(applications);
    QFile other(applications + QStringLiteral("/other-player.desktop"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // Exec names /bin/true because GIO drops entries whose program does not exist, and this one
    // has to be accepted as a default.
    other.write(
        "[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/true %F\n"
        "MimeType=audio/mpeg;\n");
    other.close();
    RunTool(QStringLiteral("gio"), {QStringLiteral("mime"), QStringLiteral("audio/mpeg"),
                                    QStringLiteral("other-player.desktop")});
    // These checks fix the starting point: one type with an owner, one without. Without them a
    // wrong result at the end could not be told from a wrong setup.
    ASSERT_EQ(XdgMimeDefault(QStringLiteral("audio/mpeg")), QStringLiteral("other-player.desktop"));
    ASSERT_EQ(XdgMimeDefault(QStringLiteral("audio/x-wav")), QString());
    ASSERT_TRUE(GioHereReports([] {
        return DesktopAssociations().DefaultApplication(QStringLiteral("audio/mpeg")) ==
               QStringLiteral("other-player.desktop");
    }));

    const auto save = [](const QStringList& kinds) {
        QListWidget& list = *forms::frmFileTypes().lstFileTypes;
        // Every row is set, not just the named ones, so the list passed in is the whole selection:
        // save({}) deselects everything and thereby gives up both kinds.
        for (int row = 0; row < list.count(); ++row)
            list.item(row)->setSelected(kinds.contains(list.item(row)->text()));
        forms::frmFileTypes().cmdSave->click();
        DrainEvents();
    };
    // Both kinds share the audio entry. Giving up both at once leaves it without types, which is
    // why the file itself must be gone at the end.
    save({QStringLiteral("Mp3"), QStringLiteral("Wav")});
    ASSERT_EQ(XdgMimeDefault(QStringLiteral("audio/mpeg")),
              QStringLiteral("Zel_MediaPlayer.audio.desktop"));
    ASSERT_EQ(Selected(), QStringList({QStringLiteral("Mp3"), QStringLiteral("Wav")}));
    save({});

    EXPECT_EQ(XdgMimeDefault(QStringLiteral("audio/mpeg")), QStringLiteral("other-player.desktop"));
    EXPECT_EQ(GioDefault(QStringLiteral("audio/mpeg")), QStringLiteral("other-player.desktop"));
    EXPECT_EQ(XdgMimeDefault(QStringLiteral("audio/x-wav")), QString());
    EXPECT_FALSE(QFileInfo::exists(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio"))));
    // The entry gone, this process's GIO forgets it once its monitor tells it.
    EXPECT_TRUE(GioHereReports([] { return AssociatedKinds().isEmpty(); }))
        << AssociatedKinds().join(u' ').toStdString();
    EXPECT_TRUE(Selected().isEmpty());
}

// With Mp3 taken, the desktop hands three files to the player's entry at
// once (as a file manager does with a selection): one process gets all three.
TEST_F(DesktopTools, SeveralFilesOpenedTogetherReachOneProcess) {
    QTemporaryDir root;
    // A stand-in for the player that notes the arguments of each start.
    const QString probe = root.filePath(QStringLiteral("zel_mediaplayer"));
    QFile script(probe);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes one argument per line to run.PID and then renames it to args.PID. The
    // rename makes the complete file appear in one step, so the wait below cannot read half of it,
    // and the process number in the name gives a file for each start.
    script.write(
        "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/run.$$\"\n"
        "mv \"$d/run.$$\" \"$d/args.$$\"\n");
    // The script must be closed before it is launched: its text has to be on disk, and Linux
    // refuses to execute a file that is still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RegisterFileType(QStringLiteral("Zel_MediaPlayer.audio"), QStringLiteral(".Mp3"),
                     QStringLiteral("Audio File"), QString(), QString(),
                     {root.path(), QStringLiteral("zel_mediaplayer")});
    QStringList songs;
    // A space and an apostrophe in the names show whether each file stays one argument. The files
    // are not created, as the script just prints the names.
    for (const char* name : {"x.mp3", "y y.mp3", "it's z.mp3"})
        songs << root.filePath(QLatin1String(name));
    RunTool(QStringLiteral("gio"),
            QStringList({QStringLiteral("launch"),
                         DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio"))}) +
                songs);

    QStringList runs;
    QStringList received;
    ASSERT_TRUE(WaitFor(
        [&] {
            // Both lists are built anew in each round, or arguments seen in an earlier round would
            // be counted twice.
            runs = QDir(root.path()).entryList({QStringLiteral("args.*")}, QDir::Files);
            received.clear();
            for (const QString& run : runs)
                received +=
                    QString::fromUtf8(ReadAll(root.filePath(run))).split(u'\n', Qt::SkipEmptyParts);
            // The wait counts arguments, not processes. Three starts with one file each would end
            // it too, with three in received, and the check of runs.size() below would then name
            // the real difference: 3 instead of 1.
            return received.size() >= songs.size();
        },
        20000));
    EXPECT_EQ(runs.size(), 1);
    EXPECT_EQ(received, songs);
}

// The process started from `executable`, found by its program file.
qint64 FindProcessOf(const QString& executable) {
    // Names in /proc that are not numbers, such as "self", fail the conversion and are skipped. A
    // process whose exe link cannot be read has an empty target and does not match. The path must
    // be the resolved one that the kernel shows, and 0 means nothing was found.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number &&
            QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == executable)
            return pid;
    }
    return 0;
}

QStringList CommandLineOf(qint64 pid) {
    QStringList arguments;
    // The kernel ends each argument with a zero byte, so "zel\0song\0" splits into "zel", "song"
    // and an empty rest, which is removed below. A process that has gone reads as empty text,
    // splits into one empty piece and ends as an empty list.
    for (const QByteArray& a : ReadAll(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0'))
        arguments << QString::fromUtf8(a);
    if (!arguments.isEmpty() && arguments.last().isEmpty()) arguments.removeLast();
    return arguments;
}

// The real player, copied into a folder whose name needs every quoting rule,
// is started by gio launch from its entry with a file of an awkward name.
TEST_F(DesktopTools, GioLaunchStartsThePlayerFromAnAwkwardFolderOnTheFile) {
    // The first name holds double quotes, spaces, an apostrophe and a dollar sign; the second a
    // percent sign, a backslash and backquotes. The percent sign makes the second round start
    // through env.
    for (const char* folderName : {"My \"Zel\" Player's $HOME", "100% sure \\ `here`"}) {
        QTemporaryDir root;
        const QString folder = root.filePath(QLatin1String(folderName));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString player = folder + QStringLiteral("/zel_mediaplayer");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEL_PLAYER_EXE), player));
        const QString song = root.filePath(QStringLiteral("it's a \"song\".mp3"));
        QFile(song).open(QIODevice::WriteOnly);
        // Both rounds use the same entry path, so the first round's entry, which names a folder
        // already deleted, must go before the second registration.
        ClearAssociations();
        RegisterFileType(QStringLiteral("Zel_MediaPlayer.audio"), QStringLiteral(".Mp3"),
                         QStringLiteral("Audio File"), folder + QStringLiteral("/audio.ico"),
                         QString(), {folder, QStringLiteral("zel_mediaplayer")});

        // The launched player gets its settings and runtime folders under root, so it does not
        // share those of the test process. The settings file has to be complete before the launch,
        // because the player may read it as soon as it starts.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QDir(root.path()).mkpath(QStringLiteral("config/Zel_MediaPlayer"));
        QDir(root.path()).mkpath(QStringLiteral("run"));
        // The XDG rules ask for a runtime folder that its owner alone can enter.
        QFile::setPermissions(root.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile settings(
            root.filePath(QStringLiteral("config/Zel_MediaPlayer/Zel_MediaPlayer.conf")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Settings]\n1stRun=No\n");
        settings.close();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        RunTool(QStringLiteral("gio"),
                {QStringLiteral("launch"),
                 DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio")), song},
                environment);

        // The program file is switched before the arguments are in place: the
        // process counts as started once both are seen.
        qint64 pid = 0;
        QStringList arguments;
        ASSERT_TRUE(WaitFor(
            [&] {
                // In the percent round env replaces itself with the player and keeps the process
                // number, so the search by program file finds the player there as well.
                pid = FindProcessOf(player);
                arguments = pid ? CommandLineOf(pid) : QStringList();
                return !arguments.isEmpty();
            },
            20000))
            << folderName;
        // Just the last argument is compared: an awkward name that had been split would leave a
        // fragment such as "song.mp3" there.
        EXPECT_EQ(arguments.last(), song) << folderName;
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        // The launched player is not a child of this process, so it cannot be waited for directly.
        // Its number could also be given to another process, whose link would exist; that is why
        // no process running this program file counts as ended too.
        EXPECT_TRUE(WaitFor(
            [&] {
                return !QFileInfo::exists(QStringLiteral("/proc/%1/exe").arg(pid)) ||
                       FindProcessOf(player) == 0;
            },
            20000));
    }
}

// An earlier release's entry (one player per file) gets the list code when
// the player next starts, and keeps everything else.
TEST_F(DesktopTools, TheNextStartBringsAnEarlierEntryUpToDate) {
    QTemporaryDir root;
    const QString entry = DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio"));
    QDir().mkpath(QFileInfo(entry).path());
    // The old program path and the ProgID line are there to show that they survive: the expected
    // text differs from this one in the field code alone.
    const QByteArray earlier =
        "[Desktop Entry]\nType=Application\nName=Audio File\n"
        "Exec=\"/opt/old/zel_mediaplayer\" %f\nMimeType=audio/mpeg;\n"
        "X-Zel-MediaPlayer-ProgID=Zel_MediaPlayer.audio\n";
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
    file.close();

    QDir(root.path()).mkpath(QStringLiteral("config/Zel_MediaPlayer"));
    QDir(root.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(root.filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile settings(root.filePath(QStringLiteral("config/Zel_MediaPlayer/Zel_MediaPlayer.conf")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Settings]\n1stRun=No\n");
    settings.close();
    // The config and runtime folders are replaced, but nothing here moves the data folder, so the
    // player finds the entry written above.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    QProcess player;
    player.setProcessEnvironment(environment);
    player.start(QStringLiteral(ZEL_PLAYER_EXE), {});
    ASSERT_TRUE(player.waitForStarted(20000));

    const QByteArray expected = QByteArray(earlier).replace(" %f", " %F");
    // The result is kept and checked after the player has been stopped. A fatal check at this
    // point would leave the player to be cut off by the destructor of QProcess.
    const bool updated = WaitFor([&] { return ReadAll(entry) == expected; }, 30000);
    player.terminate();
    EXPECT_TRUE(player.waitForFinished(30000));
    EXPECT_TRUE(updated) << ReadAll(entry).toStdString();
}

// An X server of its own (Xvfb picks a free display and says which).
class XServer {
  public:
    bool Start() {
        // An empty display name is the sign that the server did not start; callers check the
        // result before they launch anything.
        display_ = StartXvfb(server_, QStringLiteral("800x600x24"));
        return !display_.isEmpty();
    }
    ~XServer() {
        // Clients end before the server, since losing their display would make them fail instead
        // of closing normally. Each gets 5 seconds to react before it is killed, and the last wait
        // collects it before its QProcess is deleted.
        for (QProcess* p : children_) {
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill();
            p->waitForFinished(2000);
            delete p;
        }
        StopXvfb(server_);
    }
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Without the Wayland variable a toolkit that prefers Wayland cannot open its window on
        // the real desktop instead of this server.
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(
            QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));  // the X11 tray, not a D-Bus one
        return environment;
    }
    // The returned process belongs to children_ and is valid as long as this object. A failed
    // start is not reported here; it shows when the expected output does not arrive.
    QProcess& Launch(const QString& program, const QStringList& arguments) {
        auto* p = new QProcess;
        p->setProcessEnvironment(Environment());
        p->start(program, arguments);
        p->waitForStarted(10000);
        children_.push_back(p);
        return *p;
    }
    QString Run(const QString& program, const QStringList& arguments) const {
        return RunTool(program, arguments, Environment());
    }

  private:
    QProcess server_;
    QString display_;
    std::vector<QProcess*> children_;
};

// Reads the probe's lines until one starts with `prefix`.
QString ReadLine(QProcess& probe, const QString& prefix, int ms) {
    QString found;
    // Output is collected over the rounds because a line may arrive in pieces. It is dropped on
    // return, so a later call sees just what the probe prints afterwards; that suits RESTORED,
    // which follows the click.
    QByteArray pending;
    WaitFor(
        [&] {
            probe.waitForReadyRead(100);
            pending += probe.readAllStandardOutput();
            for (const QByteArray& line : pending.split('\n'))
                if (QString::fromUtf8(line).startsWith(prefix)) found = QString::fromUtf8(line);
            // A probe that has ended will print nothing more, so the wait stops early and the
            // caller gets an empty string.
            return !found.isEmpty() || probe.state() == QProcess::NotRunning;
        },
        ms);
    return found;
}

TEST(TrayEndToEnd, MinimisedIntoTheTrayAndBackWithAClick) {
    if (!HaveTools({"Xvfb", "trayer", "xdotool"}))
        GTEST_SKIP() << "Xvfb, trayer or xdotool is missing";
    XServer x;
    ASSERT_TRUE(x.Start());
    x.Launch(QStringLiteral("trayer"),
             {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
              QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
              QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--height"),
              QStringLiteral("32"), QStringLiteral("--SetDockType"), QStringLiteral("false")});
    const QString caption = QStringLiteral("Artist - A track title");
    QProcess& probe =
        x.Launch(QStringLiteral(ZEL_TRAY_PROBE), {caption, QStringLiteral("--expect-tray")});
    const QString tray = ReadLine(probe, QStringLiteral("TRAY "), 60000);
    ASSERT_FALSE(tray.isEmpty()) << "no tray icon: "
                                 << QString::fromUtf8(probe.readAllStandardError()).toStdString();
    // The line is split at spaces: fields 1 and 2 are the icon's left and top, 3 and 4 its width
    // and height, 5 the hidden flag. The tip contains spaces itself, so it is cut out after "tip="
    // instead. value() gives an empty string for a missing field, so a short line fails the checks
    // without a crash.
    const QStringList f = tray.split(u' ');
    EXPECT_EQ(f.value(5), QStringLiteral("hidden=1"));
    EXPECT_EQ(tray.section(QStringLiteral("tip="), 1), caption);
    // The click goes to the middle of the icon: with left 700 and width 24, x0 is 700 + 12 = 712.
    const int x0 = f.value(1).toInt() + f.value(3).toInt() / 2;
    const int y0 = f.value(2).toInt() + f.value(4).toInt() / 2;
    x.Run(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QString::number(x0), QString::number(y0),
           QStringLiteral("click"), QStringLiteral("1")});
    // Both halves matter: the window is back and the icon has left the tray.
    EXPECT_EQ(ReadLine(probe, QStringLiteral("RESTORED"), 30000),
              QStringLiteral("RESTORED visible=1 icon=0"));
}

TEST(TrayEndToEnd, WithoutATrayHostTheWindowStaysReachable) {
    // trayer is neither required nor started, so this server has no tray for an icon to go to.
    if (!HaveTools({"Xvfb", "xdotool"})) GTEST_SKIP() << "Xvfb or xdotool is missing";
    XServer x;
    ASSERT_TRUE(x.Start());
    QProcess& probe = x.Launch(QStringLiteral(ZEL_TRAY_PROBE), {QStringLiteral("caption")});
    const QString line = ReadLine(probe, QStringLiteral("NOTRAY"), 30000);
    EXPECT_TRUE(line.startsWith(QStringLiteral("NOTRAY visible=1"))) << line.toStdString();
    // xdotool prints the number of each matching window, so output that is not empty means the X
    // server itself has a visible or hidden window with exactly this title.
    EXPECT_FALSE(
        x.Run(QStringLiteral("xdotool"),
              {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Zel_Player$")})
            .isEmpty());
}

}  // namespace
}  // namespace zel::test

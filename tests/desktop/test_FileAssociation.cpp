// Associations: the Exec line, the entry file, the association test, and the
// registration against a scripted desktop and against GIO itself.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "DesktopTestSupport.h"
#include "FakeAssociations.h"
#include "player/desktop/DesktopAssociations.h"
#include "player/desktop/FileAssociation.h"
#include "support/Waiting.h"

namespace zel::test {
namespace {

// What a desktop makes of an Exec value: the entry file's string rules, the
// field codes (%F becomes every file, %f the first, each quoted, %% a percent
// sign), then the quoting rules, as GIO does it.
QStringList ArgumentsOfExec(const QString& execValue, const QStringList& files) {
    // The value is put into a small key file and read back, so that GLib itself undoes the entry
    // file's escapes, for example a doubled backslash into a single one. A line break left
    // unescaped in the value would end the Exec line early and show up as a lost argument.
    GKeyFile* keys = g_key_file_new();
    const QByteArray text = "[Desktop Entry]\nExec=" + execValue.toUtf8() + "\n";
    EXPECT_TRUE(
        g_key_file_load_from_data(keys, text.constData(), text.size(), G_KEY_FILE_NONE, nullptr));
    gchar* exec = g_key_file_get_string(keys, "Desktop Entry", "Exec", nullptr);
    g_key_file_free(keys);
    // Files are quoted as for a shell, so the parser below turns each back into one argument,
    // whatever spaces or quotes it holds.
    const auto quoted = [](const QString& file) {
        gchar* q = g_shell_quote(file.toUtf8().constData());
        const QString result = QString::fromUtf8(q);
        g_free(q);
        return result;
    };
    QString expanded;
    const QString raw = QString::fromUtf8(exec);
    g_free(exec);
    // One pass over the raw text, with inserted names going straight to the output: "/p/zel %F"
    // with "/x/50%.mp3" and "/x/y.mp3" becomes /p/zel '/x/50%.mp3' '/x/y.mp3', and the percent
    // sign of the first name is not taken for a field code. Codes other than %%, %f and %F are
    // dropped; a single percent sign at the very end stays.
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'%' && i + 1 < raw.size()) {
            const QChar code = raw[++i];
            if (code == u'%') expanded += u'%';
            if (code == u'f' && !files.isEmpty()) expanded += quoted(files.front());
            if (code == u'F') {
                QStringList all;
                for (const QString& file : files) all << quoted(file);
                expanded += all.join(u' ');
            }
            continue;
        }
        expanded += raw[i];
    }
    gint argc = 0;
    gchar** argv = nullptr;
    QStringList arguments;
    // If the quoting does not parse, the list stays empty and the caller's comparison fails. GLib
    // fills argv on success alone, so it is freed just there.
    if (g_shell_parse_argv(expanded.toUtf8().constData(), &argc, &argv, nullptr)) {
        for (int i = 0; i < argc; ++i) arguments << QString::fromUtf8(argv[i]);
        g_strfreev(argv);
    }
    return arguments;
}

// Every file the desktop hands over reaches the one player started, each
// whole, whatever characters the program's path and the files' names hold.
TEST(DesktopExecLine, EveryCharacterOfThePathAndEveryFileComesBackAsItIs) {
    const QStringList files = {QStringLiteral("/music/it's \"a\" song $HOME.mp3"),
                               QStringLiteral("/music/two words.mp3"),
                               QStringLiteral("/music/50% `x`.mp3")};
    // The paths press on different layers. "\\n" is a backslash and a letter n, which must come
    // back as two characters, while "line\nbreak" holds a real line break that the entry file
    // cannot store as it is. The signs in the fourth path would mean something to a shell, and the
    // fifth mixes single and doubled backslashes.
    const QString paths[] = {
        QStringLiteral("/opt/zel/zel_mediaplayer"),
        QStringLiteral("/home/me/My Programs/zel_mediaplayer"),
        QStringLiteral("/home/me/it's \"quoted\"/zel_mediaplayer"),
        QStringLiteral("/home/me/$HOME `id` \\n ; | & > < * ? # ( ) ~/zel_mediaplayer"),
        QStringLiteral("/home/me/back\\slash\\\\two/zel_mediaplayer"),
        QStringLiteral("/home/me/line\nbreak\ttab\rcr/zel_mediaplayer"),
    };
    for (const QString& path : paths) {
        // The program comes first and the three files follow in their order, so four arguments are
        // expected. One more means something was split, one fewer that something was joined or
        // lost.
        EXPECT_EQ(ArgumentsOfExec(DesktopExecLine(path, QString()), files),
                  QStringList({path}) + files)
            << path.toStdString();
    }
}

// GIO checks the program before it turns "%%" back into "%": such a path is
// started through env, and still reaches the player whole.
TEST(DesktopExecLine, APercentSignInThePathGoesThroughEnv) {
    const QString path = QStringLiteral("/home/me/100% sure/zel_mediaplayer");
    const QStringList files = {QStringLiteral("/x/50%.mp3"), QStringLiteral("/x/y.mp3")};
    // Here env is the program that GIO looks up, and the path with its percent sign is an ordinary
    // argument. The percent sign in the file's name needs no such detour, because it is inserted
    // after the field codes are read.
    EXPECT_EQ(ArgumentsOfExec(DesktopExecLine(path, QString()), files),
              QStringList({QStringLiteral("env"), path}) + files);
}

TEST(DesktopExecLine, CommandArgumentsTakeThePlaceOfTheFile) {
    // The given text is trimmed at both ends and stays one argument, inner spaces included. Its
    // "%f" is plain text and must not turn into a file, and no field code is added, so "/ignored"
    // does not appear.
    EXPECT_EQ(ArgumentsOfExec(
                  DesktopExecLine(QStringLiteral("/p/zel"), QStringLiteral("  /play %f `x`  ")),
                  {QStringLiteral("/ignored")}),
              QStringList({QStringLiteral("/p/zel"), QStringLiteral("/play %f `x`")}));
}

TEST(AssociationTest, OnlyThePlayersPrefixInExactCaseCounts) {
    // The prefix counts without an ending too, but it must be complete and stand at the very
    // start: one letter short or "org." before it is enough to fail. The empty string stands for a
    // type without a default.
    const std::pair<const char*, bool> cases[] = {
        {"Zel_MediaPlayer.audio.desktop", true},
        {"Zel_MediaPlayer.picture.desktop", true},
        {"Zel_MediaPlayer", true},
        {"zel_mediaplayer.audio.desktop", false},
        {"ZEL_MEDIAPLAYER.audio.desktop", false},
        {"Zel_MediaPlaye.desktop", false},
        {"org.Zel_MediaPlayer.desktop", false},
        {"", false},
    };
    for (const auto& [value, associated] : cases)
        EXPECT_EQ(IsPlayerAssociation(QLatin1String(value)), associated) << value;
}

// The twelve kinds keep their names, order, ProgIDs and descriptions; the
// newer ones follow, each with its kind's ProgID.
TEST(FileKinds, TheTwelveFirstThenTheNewerOnesWithTheirKindsEntries) {
    // "Zel_MediaPlayer." is 16 characters long, so mid(16) leaves the kind:
    // "Zel_MediaPlayer.audio" becomes "audio". Joining the four fields into one string lets a
    // single comparison cover order and content.
    QStringList entries;
    for (const FileKind& kind : FileKinds())
        entries << QStringLiteral("%1:%2:%3:%4")
                       .arg(QLatin1String(kind.entry), QLatin1String(kind.progId).mid(16),
                            QLatin1String(kind.description), QLatin1String(kind.iconFile));
    // The Video File text and icon of the picture kinds Bmp and Jpg are part of what is kept. Asf
    // and Wmv share the video entry but differ in description, so the order of registration
    // decides the entry's name.
    EXPECT_EQ(entries.mid(0, 12),
              QStringList({"Asf:video:Video File:video.ico", "Avi:video:Video File:video.ico",
                           "Bmp:picture:Video File:video.ico", "Zel:playlist:Playlist:playlist.ico",
                           "Jpg:picture:Video File:video.ico", "Mid:audio:Audio File:audio.ico",
                           "Mp3:audio:Audio File:audio.ico", "Mpeg:video:Video File:video.ico",
                           "Mpg:video:Video File:video.ico", "Wav:audio:Audio File:audio.ico",
                           "Wma:audio:Audio File:audio.ico", "Wmv:video:Movie File:video.ico"}));
    // A position of 12 or more means after the first twelve. A missing kind gives -1 and fails the
    // same check.
    for (const char* added :
         {"Flac:audio:Audio File:audio.ico", "Mkv:video:Video File:video.ico",
          "Png:picture:Video File:video.ico", "Xspf:playlist:Playlist:playlist.ico"})
        EXPECT_GE(entries.indexOf(QLatin1String(added)), 12) << added;
}

// Gives each test empty association folders and a shortcut for registering one kind with a fixed
// program. The derived fixtures choose which desktop answers: the scripted one or GIO.
class Registration : public ::testing::Test {
  protected:
    void SetUp() override { ClearAssociations(); }
    void TearDown() override {
        // A test may have taken the write permission away. Without it back, the files inside could
        // not be removed and would turn up in the next test. Where the folder does not exist the
        // call has no effect.
        QFile::setPermissions(applications(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ClearAssociations();
    }
    static QString applications() { return UserDataFolder() + QStringLiteral("/applications"); }
    void registerKind(const char* progId, const char* extension, const char* description) {
        RegisterFileType(QLatin1String(progId), QLatin1String(extension),
                         QLatin1String(description), program.folder + QStringLiteral("/audio.ico"),
                         QString(), program);
    }
    // The space in the folder's name makes quoting visible in the Exec line. The scripted tests
    // treat this path as text, so no such program has to exist.
    ProgramLocation program{QStringLiteral("/opt/Zel Player"), QStringLiteral("zel_mediaplayer")};
};

// The scripted desktop is a member, so it is installed before SetUp runs and removed after
// TearDown. Each test starts with fresh tables, empty logs and the switches off.
class ScriptedRegistration : public Registration {
  protected:
    FakeAssociations desktop;
};

TEST_F(ScriptedRegistration, TheExtensionsTypeIsTakenFromTheDesktopThenFromTheKindsTable) {
    // The first three answers can come from the scripted table, whose keys are lower case: ".Mp3"
    // and ".MP3" both have to arrive there as "mp3". Wav, Zel and Flac are not in that table, so
    // their types show the second source, and .xyz, known to neither, gives an empty string.
    EXPECT_EQ(MimeTypeOfExtensionKey(QStringLiteral(".Mp3")), QStringLiteral("audio/mpeg"));
    EXPECT_EQ(MimeTypeOfExtensionKey(QStringLiteral(".MP3")), QStringLiteral("audio/mpeg"));
    EXPECT_EQ(MimeTypeOfExtensionKey(QStringLiteral(".Asf")),
              QStringLiteral("application/vnd.ms-asf"));
    EXPECT_EQ(MimeTypeOfExtensionKey(QStringLiteral(".Wav")), QStringLiteral("audio/x-wav"));
    EXPECT_EQ(MimeTypeOfExtensionKey(QStringLiteral(".Zel")), kPlaylistMimeType);
    EXPECT_EQ(MimeTypeOfExtensionKey(QStringLiteral(".Flac")), QStringLiteral("audio/flac"));
    EXPECT_EQ(MimeTypeOfExtensionKey(QStringLiteral(".xyz")), QString());
}

TEST_F(ScriptedRegistration, WritesTheEntryAndMakesItTheDefault) {
    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
    const QString entry = DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio"));
    // The file is named after the ProgID with ".desktop" added, and that file name is also the id
    // stored as the type's default.
    EXPECT_EQ(entry, applications() + QStringLiteral("/Zel_MediaPlayer.audio.desktop"));
    EXPECT_EQ(EntryValue(entry, QStringLiteral("Name")), QStringLiteral("Audio File"));
    EXPECT_EQ(EntryValue(entry, QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(EntryValue(entry, QStringLiteral("Terminal")), QStringLiteral("false"));
    EXPECT_EQ(EntryValue(entry, QStringLiteral("NoDisplay")), QStringLiteral("true"));
    // The path is quoted because of its space, while %F stands outside the quotes, where it can
    // become several arguments.
    EXPECT_EQ(EntryValue(entry, QStringLiteral("Exec")),
              QStringLiteral("\"/opt/Zel Player/zel_mediaplayer\" %F"));
    EXPECT_EQ(EntryValue(entry, QStringLiteral("Icon")),
              QStringLiteral("/opt/Zel Player/audio.ico"));
    EXPECT_EQ(EntryValue(entry, QStringLiteral("MimeType")), QStringLiteral("audio/mpeg;"));
    EXPECT_EQ(desktop.defaults.value(QStringLiteral("audio/mpeg")),
              QStringLiteral("Zel_MediaPlayer.audio.desktop"));
    EXPECT_EQ(ReadRegistryString(QStringLiteral(".Mp3")),
              QStringLiteral("Zel_MediaPlayer.audio.desktop"));
    // One registration outside a batch asks for one refresh, and it names the data folder, not the
    // applications folder inside it.
    EXPECT_EQ(desktop.refreshedFolders, QStringList({UserDataFolder()}));
}

TEST_F(ScriptedRegistration, AProgramInTheRootFolderHasOneSeparator) {
    // Joining folder and name with a slash regardless would give "//zel_mediaplayer" here.
    program = {QStringLiteral("/"), QStringLiteral("zel_mediaplayer")};
    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
    EXPECT_EQ(EntryValue(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio")),
                         QStringLiteral("Exec")),
              QStringLiteral("\"/zel_mediaplayer\" %F"));
}

TEST_F(ScriptedRegistration, ASharedEntryKeepsEveryTypeAndTheLastDescription) {
    registerKind("Zel_MediaPlayer.video", ".Asf", "Video File");
    // The second registration has to read the first one's file and add to its types. Writing the
    // entry afresh would drop Asf, whose default would then point to an entry that no longer
    // claims the type.
    registerKind("Zel_MediaPlayer.video", ".Wmv", "Movie File");
    const QString entry = DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.video"));
    EXPECT_EQ(EntryValue(entry, QStringLiteral("Name")), QStringLiteral("Movie File"));
    EXPECT_EQ(EntryValue(entry, QStringLiteral("MimeType")),
              QStringLiteral("application/vnd.ms-asf;video/x-ms-wmv;"));
}

TEST_F(ScriptedRegistration, AForeignEntryOfTheSameNameIsReplacedWithoutItsTypes) {
    QDir().mkpath(applications());
    QFile foreign(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    // Types are kept from the player's own entry, not from a stranger's: carrying these over would
    // offer the player as a handler for web pages and http links.
    foreign.write(
        "[Desktop Entry]\nName=Someone "
        "else\nExec=/bin/false\nMimeType=text/html;x-scheme-handler/http;\n");
    foreign.close();
    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
    EXPECT_EQ(EntryValue(foreign.fileName(), QStringLiteral("Name")), QStringLiteral("Audio File"));
    EXPECT_EQ(EntryValue(foreign.fileName(), QStringLiteral("MimeType")),
              QStringLiteral("audio/mpeg;"));
}

TEST_F(ScriptedRegistration, ALinkInTheEntrysPlaceIsReplacedNotFollowed) {
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("victim.txt"));
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("keep me");
    victim.close();
    QDir().mkpath(applications());
    const QString entry = DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio"));
    // Opening the entry's path for writing would follow this link and overwrite the target. The
    // entry has to take the place of the link itself, so the target keeps its text and the path
    // becomes an ordinary file.
    ASSERT_TRUE(QFile::link(target, entry));
    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
    EXPECT_EQ(ReadAll(target), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(entry).isSymLink());
    EXPECT_EQ(EntryValue(entry, QStringLiteral("Name")), QStringLiteral("Audio File"));
}

TEST_F(ScriptedRegistration, AReadOnlyApplicationsFolderIsSkippedQuietly) {
    // Root is not held back by permission bits, so the write would succeed and the check below
    // would fail for no fault of the registration.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    QDir().mkpath(applications());
    // Reading and entering stay allowed, so the folder can still be listed below; creating a file
    // in it is what fails.
    QFile::setPermissions(applications(), QFile::ReadOwner | QFile::ExeOwner);
    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
    EXPECT_FALSE(QFileInfo::exists(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio"))));
    // The listing also catches a temporary file left behind by an attempt that did not finish.
    EXPECT_EQ(QDir(applications()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(ScriptedRegistration, AnApplicationsPathThatIsAFileFailsQuietly) {
    // With an ordinary file at this path the folder can neither be made nor entered. The file must
    // come through unchanged, as it may be the user's.
    QFile blocker(applications());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();
    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
    EXPECT_EQ(ReadAll(applications()), QByteArray("not a folder"));
    // ClearAssociations removes a folder at this path but not a plain file, so the blocker would
    // stay and disturb the tests that follow.
    QFile::remove(applications());
}

TEST_F(ScriptedRegistration, ThePlaylistKindDeclaresItsOwnType) {
    registerKind("Zel_MediaPlayer.playlist", ".Zel", "Playlist");
    // The desktop has no type for this extension of its own accord, so registering the kind also
    // writes a MIME package with the type and its pattern. That is a change of MIME types, hence
    // the one MIME refresh counted below.
    const QByteArray package = ReadAll(PlaylistMimePackagePath());
    EXPECT_TRUE(package.contains("type=\"application/x-zel-playlist\""));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.zel\"/>"));
    EXPECT_EQ(desktop.defaults.value(kPlaylistMimeType),
              QStringLiteral("Zel_MediaPlayer.playlist.desktop"));
    EXPECT_EQ(desktop.mimeRefreshes, 1);
}

TEST_F(ScriptedRegistration, ABatchRefreshesTheDesktopOnce) {
    {
        // The refresh is held back until the batch object is destroyed, so the inner braces are
        // what ends it. Three registrations then cause one refresh instead of three, and the MIME
        // change of the playlist among them must not be lost in it.
        AssociationBatch batch;
        registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
        registerKind("Zel_MediaPlayer.audio", ".Wma", "Audio File");
        registerKind("Zel_MediaPlayer.playlist", ".Zel", "Playlist");
        EXPECT_TRUE(desktop.refreshedFolders.isEmpty());
    }
    EXPECT_EQ(desktop.refreshedFolders.size(), 1);
    EXPECT_EQ(desktop.mimeRefreshes, 1);
}

TEST_F(ScriptedRegistration, AnEmptyProgIdWritesNothing) {
    RegisterFileType(QString(), QStringLiteral(".Mp3"), QStringLiteral("Audio File"), QString(),
                     QString(), program);
    // Not even the folder is made: the empty ProgID has to be turned away before the first step
    // that touches the disk or the desktop.
    EXPECT_FALSE(QFileInfo::exists(applications()));
    EXPECT_TRUE(desktop.setCalls.empty());
    EXPECT_TRUE(desktop.refreshedFolders.isEmpty());
}

TEST_F(ScriptedRegistration, AFailingReadCountsAsNotAssociated) {
    // The exception must be caught inside ReadRegistryString. The file-type window reads one kind
    // after another, and a failing read counts as no default there.
    desktop.failReads = true;
    EXPECT_EQ(ReadRegistryString(QStringLiteral(".Mp3")), QString());
}

// Taking a type keeps the default it had (none counts too); taking it again
// while it is the player's keeps the first one, and an id that is no desktop
// id is kept as none.
TEST_F(ScriptedRegistration, TakingATypeKeepsTheDefaultItHadInTheEntry) {
    const QString entry = DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio"));
    const QString key = QStringLiteral("X-Zel-MediaPlayer-PreviousDefaults");
    // Mp3 starts with a usable default, Wma with one that contains the list's own separators, and
    // Wav with none. Stored as it is, "evil;x=y.desktop" would read back as an extra pair.
    desktop.defaults[QStringLiteral("audio/mpeg")] = QStringLiteral("other.desktop");
    desktop.defaults[QStringLiteral("audio/x-ms-wma")] = QStringLiteral("evil;x=y.desktop");
    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
    // By now the default is the player's own. Recording that would overwrite other.desktop, and
    // giving the type up later would have nothing to return to.
    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
    registerKind("Zel_MediaPlayer.audio", ".Wav", "Audio File");
    registerKind("Zel_MediaPlayer.audio", ".Wma", "Audio File");
    // Each pair is type=previous, and an empty right side means none. The pairs stand in
    // alphabetical order of the types, whereas MimeType below keeps the order of registration: Wav
    // before Wma.
    EXPECT_EQ(EntryValue(entry, key),
              QStringLiteral("audio/mpeg=other.desktop;audio/x-ms-wma=;audio/x-wav=;"));
    EXPECT_EQ(EntryValue(entry, QStringLiteral("MimeType")),
              QStringLiteral("audio/mpeg;audio/x-wav;audio/x-ms-wma;"));
}

// One row of the table below: the state before the player takes Mp3, what happens meanwhile, and
// the default expected after it is given up.
struct UndoCase {
    const char* name;
    const char* before;      // the default before the player took Mp3 ("" none)
    bool beforeUninstalled;  // that program is gone by the time Mp3 is deselected
    const char* after;       // the default after deselecting
};

TEST_F(ScriptedRegistration, GivingATypeUpBringsItsEarlierDefaultBack) {
    const UndoCase cases[] = {
        {"another program", "other.desktop", false, "other.desktop"},
        {"none", "", false, ""},
        {"a program since removed", "other.desktop", true, ""},
    };
    for (const UndoCase& c : cases) {
        // The fixture is set up once per test, not per row, so each round clears the files and the
        // scripted tables itself. Otherwise the entry of one row would bring its recorded defaults
        // into the next.
        ClearAssociations();
        desktop.defaults.clear();
        desktop.uninstalled.clear();
        // An empty string means no earlier default, and then no key is made at all.
        if (*c.before) desktop.defaults[QStringLiteral("audio/mpeg")] = QLatin1String(c.before);
        registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
        // Wav keeps the shared entry in existence after Mp3 has left, so the checks can show that
        // just Mp3's type and its recorded default were taken out.
        registerKind("Zel_MediaPlayer.audio", ".Wav", "Audio File");
        // The program goes after the player took the type. Its id is already recorded in the entry
        // by then, and restoring has to end with no default instead of an id the desktop does not
        // know.
        if (c.beforeUninstalled) desktop.uninstalled << QLatin1String(c.before);
        // An empty result means there was no error to report.
        EXPECT_EQ(
            UnregisterFileType(QStringLiteral("Zel_MediaPlayer.audio"), QStringLiteral(".Mp3")),
            QString())
            << c.name;
        // value() gives an empty string for a missing key, so this one comparison serves the rows
        // that expect no default too.
        EXPECT_EQ(desktop.defaults.value(QStringLiteral("audio/mpeg")), QLatin1String(c.after))
            << c.name;
        EXPECT_EQ(desktop.defaults.value(QStringLiteral("audio/x-wav")),
                  QStringLiteral("Zel_MediaPlayer.audio.desktop"))
            << c.name;
        const QString entry = DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio"));
        EXPECT_EQ(EntryValue(entry, QStringLiteral("MimeType")), QStringLiteral("audio/x-wav;"))
            << c.name;
        EXPECT_EQ(EntryValue(entry, QStringLiteral("X-Zel-MediaPlayer-PreviousDefaults")),
                  QStringLiteral("audio/x-wav=;"))
            << c.name;
    }
}

TEST_F(ScriptedRegistration, TheLastTypeGivenUpTakesTheEntryAlong) {
    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
    UnregisterFileType(QStringLiteral("Zel_MediaPlayer.audio"), QStringLiteral(".Mp3"));
    EXPECT_FALSE(QFileInfo::exists(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio"))));
    // contains() is used here because value() could not tell a removed key from one left with an
    // empty id.
    EXPECT_FALSE(desktop.defaults.contains(QStringLiteral("audio/mpeg")));
    // One refresh for the registration and one for giving the type up, as no batch joins them.
    EXPECT_EQ(desktop.refreshedFolders.size(), 2);
}

// The user gave the type to another program meanwhile: that choice stays.
TEST_F(ScriptedRegistration, ADefaultTheUserChangedSinceIsLeftAlone) {
    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
    desktop.defaults[QStringLiteral("audio/mpeg")] = QStringLiteral("chosen.desktop");
    UnregisterFileType(QStringLiteral("Zel_MediaPlayer.audio"), QStringLiteral(".Mp3"));
    // The current default has to be looked at before anything is restored. With chosen.desktop in
    // place, even a restore to "none" would take away the user's choice.
    EXPECT_TRUE(desktop.restoreCalls.empty());
    EXPECT_EQ(desktop.defaults.value(QStringLiteral("audio/mpeg")),
              QStringLiteral("chosen.desktop"));
}

TEST_F(ScriptedRegistration, ARefusedRestoreIsReportedAndTheEntryStillLetsGo) {
    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
    registerKind("Zel_MediaPlayer.audio", ".Wav", "Audio File");
    // The switch is set after both registrations, because it makes setting a default throw as
    // well.
    desktop.refuseDefaults = true;
    // The text of the PlatformError comes back as the return value, so the caller can show it. The
    // entry must drop audio/mpeg all the same and keep audio/x-wav.
    EXPECT_EQ(UnregisterFileType(QStringLiteral("Zel_MediaPlayer.audio"), QStringLiteral(".Mp3")),
              QStringLiteral("scripted refusal"));
    EXPECT_EQ(EntryValue(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio")),
                         QStringLiteral("MimeType")),
              QStringLiteral("audio/x-wav;"));
}

// An entry of an earlier release started one player per file.
TEST_F(ScriptedRegistration, EarlierEntriesGetTheListCodeOnceAndNothingElseChanges) {
    QDir().mkpath(applications());
    const auto write = [](const QString& progId, const QByteArray& text) {
        QFile file(DesktopEntryPath(progId));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // Four entries cover the cases: an earlier one to be changed, a current one, one without the
    // player's ProgID line, and one whose "%f" belongs to a quoted argument.
    const QByteArray earlier =
        "[Desktop Entry]\nType=Application\nName=Audio File\nExec=\"/opt/z/zel_mediaplayer\" %f\n"
        "Icon=/opt/z/audio.png\nMimeType=audio/mpeg;\nTerminal=false\nNoDisplay=true\n"
        "X-Zel-MediaPlayer-ProgID=Zel_MediaPlayer.audio\n";
    // Built from the earlier text: the field code is raised to %F and each lower-case "audio"
    // becomes "video", which gives the ProgID line and the type of the video entry. "Audio File"
    // has a capital letter and stays.
    const QByteArray current = QByteArray(earlier).replace(" %f", " %F").replace("audio", "video");
    const QByteArray foreign = "[Desktop Entry]\nName=Other\nExec=/bin/other %f\n";
    // The quoted argument also contains a space followed by "%f", so replacing that text wherever
    // it occurs would change it. The code counts as the file list just where it stands on its own.
    const QByteArray withArguments =
        "[Desktop Entry]\nExec=\"/p/zel\" \"/play %f\"\n"
        "X-Zel-MediaPlayer-ProgID=Zel_MediaPlayer.playlist\n";
    write(QStringLiteral("Zel_MediaPlayer.audio"), earlier);
    write(QStringLiteral("Zel_MediaPlayer.video"), current);
    write(QStringLiteral("Zel_MediaPlayer.picture"), foreign);
    write(QStringLiteral("Zel_MediaPlayer.playlist"), withArguments);

    // The result is the number of entries changed. The second call further down returns 0, which
    // shows that the update finds nothing to do in its own result and can run at each start.
    EXPECT_EQ(UpdateEarlierDesktopEntries(), 1);
    EXPECT_EQ(ReadAll(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio"))),
              QByteArray(earlier).replace(" %f", " %F"));
    EXPECT_EQ(ReadAll(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.video"))), current);
    EXPECT_EQ(ReadAll(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.picture"))), foreign);
    EXPECT_EQ(ReadAll(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.playlist"))), withArguments);
    EXPECT_EQ(UpdateEarlierDesktopEntries(), 0);
    // Types and defaults are as before, so the desktop's databases need no refresh.
    EXPECT_TRUE(desktop.refreshedFolders.isEmpty());
}

TEST_F(ScriptedRegistration, WithoutEntriesTheUpdateWritesNothing) {
    EXPECT_EQ(UpdateEarlierDesktopEntries(), 0);
    // Looking for entries must not create the folder they would be in.
    EXPECT_FALSE(QFileInfo::exists(applications()));
}

// The same against the desktop's own GIO: the defaults land in
// $XDG_CONFIG_HOME/mimeapps.list and read back through GIO.
class GioRegistration : public Registration {
  protected:
    void SetUp() override {
        Registration::SetUp();
        // GIO ignores entries whose program it cannot find, so the invented path of the base
        // fixture would make the defaults here unreadable.
        program = ProgramLocation::Current();  // an existing program
    }
    static QString defaultsFile() { return ConfigFolder() + QStringLiteral("/mimeapps.list"); }
};

// By its name alone an .ogg or .opus file may be any Ogg file: the table's
// type is taken there, the database's where it is sure.
TEST_F(GioRegistration, TheTablesTypeIsTakenWhereTheDatabaseIsUnsure) {
    const std::pair<const char*, const char*> cases[] = {
        {".Ogg", "audio/x-vorbis+ogg"},     {".Opus", "audio/x-opus+ogg"}, {".Flac", "audio/flac"},
        {".Asf", "application/vnd.ms-asf"}, {".M3u8", "audio/x-mpegurl"},
    };
    for (const auto& [key, type] : cases)
        EXPECT_EQ(MimeTypeOfExtensionKey(QLatin1String(key)), QLatin1String(type)) << key;
    // Writing and reading both turn the extension into a type. If they disagreed, the default
    // would be set for one type and looked up under another, and the kind would seem not
    // associated.
    registerKind("Zel_MediaPlayer.audio", ".Opus", "Audio File");
    EXPECT_EQ(ReadRegistryString(QStringLiteral(".Opus")),
              QStringLiteral("Zel_MediaPlayer.audio.desktop"));
}

TEST_F(GioRegistration, TheDefaultReadsBackThroughGio) {
    // Shows that no default is left from elsewhere, so the value read after the registration must
    // come from it.
    EXPECT_EQ(ReadRegistryString(QStringLiteral(".Mp3")), QString());
    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
    EXPECT_EQ(ReadRegistryString(QStringLiteral(".Mp3")),
              QStringLiteral("Zel_MediaPlayer.audio.desktop"));
    // The file is checked as well as GIO's answer, because other programs learn of the default
    // from this line.
    EXPECT_TRUE(ReadAll(defaultsFile()).contains("audio/mpeg=Zel_MediaPlayer.audio.desktop"));
}

TEST_F(GioRegistration, ALowerCaseDefaultDoesNotCount) {
    QDir().mkpath(applications());
    QFile other(applications() + QStringLiteral("/zel_mediaplayer.audio.desktop"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // The entry claims the type and names an existing program, so GIO accepts it as a default
    // although its id is not the player's.
    other.write(DesktopEntryText(QStringLiteral("x"), QStringLiteral("Other"),
                                 DesktopExecLine(program.ExecutablePath(), QString()), QString(),
                                 {QStringLiteral("audio/x-ms-wma")})
                    .toUtf8());
    other.close();
    DesktopAssociations().SetDefaultApplication(QStringLiteral("zel_mediaplayer.audio.desktop"),
                                                QStringLiteral("audio/x-ms-wma"));
    const QString value = ReadRegistryString(QStringLiteral(".Wma"));
    // The id itself is checked first. An empty value would also fail the association test, and the
    // case would then not have been tried.
    EXPECT_EQ(value, QStringLiteral("zel_mediaplayer.audio.desktop"));
    EXPECT_FALSE(IsPlayerAssociation(value));
}

// GIO would start an unparsable defaults file afresh and drop every other
// application's lines; the file is left as it is (the entry itself is still
// written, so the desktop may offer the player as a handler of the type).
TEST_F(GioRegistration, AGarbledDefaultsFileIsLeftAlone) {
    // A valid section and a valid line come before the broken one, so the file holds something
    // that could be lost.
    const QByteArray garbage =
        "[Default Applications]\ntext/html=browser.desktop\nthis line is garbage\n\x01\x02\n";
    QFile file(defaultsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(garbage);
    file.close();
    registerKind("Zel_MediaPlayer.video", ".Wmv", "Movie File");
    // The whole file is compared byte for byte: no line added, none dropped, no new order.
    EXPECT_EQ(ReadAll(defaultsFile()), garbage);
    EXPECT_TRUE(QFileInfo::exists(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.video"))));
}

// A defaults file that links to the user's dotfile is written through the
// link: the link stays, the dotfile keeps its comment lines, its other
// applications' lines and its mode, and holds the new default.
TEST_F(GioRegistration, ALinkedDefaultsFileIsWrittenThroughItsLinkKeepingCommentsAndMode) {
    // The target lies beside the config folder, not in it, so a replacement made next to the link
    // would end up in a different folder from the dotfile.
    const QString dotfile = ConfigFolder() + QStringLiteral("/../dotfiles/mimeapps.list");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(dotfile).absolutePath()));
    const QByteArray before =
        "# my own defaults, kept in git\n[Default Applications]\n# the browser\n"
        "text/html=browser.desktop\n";
    QFile file(dotfile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    // This is mode 0640. It differs from 0644, which a newly made file commonly gets, so a rewrite
    // that forgets the mode shows up below.
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // The link is relative and is resolved from the folder it stands in. The call fails if
    // something already has this name, so it relies on SetUp having removed the defaults file.
    ASSERT_EQ(::symlink("../dotfiles/mimeapps.list", QFile::encodeName(defaultsFile())), 0);

    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");

    // Had the new file been renamed over the link, this path would be an ordinary file with no
    // target, and the dotfile would miss the new default.
    EXPECT_EQ(QFileInfo(defaultsFile()).symLinkTarget(), QFileInfo(dotfile).canonicalFilePath());
    const QByteArray after = ReadAll(dotfile);
    EXPECT_TRUE(after.contains("# my own defaults, kept in git")) << after.toStdString();
    EXPECT_TRUE(after.contains("# the browser")) << after.toStdString();
    EXPECT_TRUE(after.contains("text/html=browser.desktop")) << after.toStdString();
    EXPECT_TRUE(after.contains("audio/mpeg=Zel_MediaPlayer.audio.desktop")) << after.toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(dotfile).constData(), &status), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadRegistryString(QStringLiteral(".Mp3")),
              QStringLiteral("Zel_MediaPlayer.audio.desktop"));
}

// Giving Mp3 up through GIO: the program it had before is its default again,
// or, with none before, no default is left for it.
TEST_F(GioRegistration, GivingATypeUpBringsTheEarlierDefaultBackThroughGio) {
    QDir().mkpath(applications());
    QFile other(applications() + QStringLiteral("/other.desktop"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(
        "[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/true %F\n"
        "MimeType=audio/mpeg;\n");
    other.close();
    DesktopAssociations().SetDefaultApplication(QStringLiteral("other.desktop"),
                                                QStringLiteral("audio/mpeg"));
    registerKind("Zel_MediaPlayer.audio", ".Mp3", "Audio File");
    // Wav keeps the shared entry alive when Mp3 is given up, so Mp3's return to other.desktop
    // comes from the restore and not from the entry having vanished.
    registerKind("Zel_MediaPlayer.audio", ".Wav", "Audio File");
    ASSERT_EQ(ReadRegistryString(QStringLiteral(".Mp3")),
              QStringLiteral("Zel_MediaPlayer.audio.desktop"));
    EXPECT_EQ(UnregisterFileType(QStringLiteral("Zel_MediaPlayer.audio"), QStringLiteral(".Mp3")),
              QString());
    EXPECT_EQ(ReadRegistryString(QStringLiteral(".Mp3")), QStringLiteral("other.desktop"));
    // The player's entry no longer claims the type, and other.desktop does, so GIO could name it
    // even without a stored line. Reading the file proves that the default was really written
    // back.
    EXPECT_TRUE(ReadAll(defaultsFile()).contains("audio/mpeg=other.desktop"))
        << ReadAll(defaultsFile()).toStdString();
    // Wav had no default before, so giving it up must remove its line. A line left behind would
    // name an entry that is deleted along with this last type.
    EXPECT_EQ(UnregisterFileType(QStringLiteral("Zel_MediaPlayer.audio"), QStringLiteral(".Wav")),
              QString());
    // The entry went with its last type; GIO here forgets it once its own
    // file monitor tells it.
    EXPECT_TRUE(WaitFor([] { return ReadRegistryString(QStringLiteral(".Wav")).isEmpty(); }, 20000))
        << ReadRegistryString(QStringLiteral(".Wav")).toStdString();
    EXPECT_FALSE(ReadAll(defaultsFile()).contains("audio/x-wav="))
        << ReadAll(defaultsFile()).toStdString();
}

}  // namespace
}  // namespace zel::test

/*
 * Exercises the settings store against its real file, and the conversions between texts and
 * values. Tests on the SettingsStore fixture begin and end with cleared settings, write through
 * the store or put content at its path directly, and mostly call ReloadSettings so that the next
 * read comes from disk and not from memory. The SettingTexts tests need no file. The last tests
 * place a pipe, a link or a read-only folder where the store lives and check both the values and
 * the problem reported.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "player/core/Failure.h"
#include "player/core/Settings.h"
#include "support/TestEnvironment.h"

namespace zel {
namespace {

class SettingsStore : public ::testing::Test {
  protected:
    void SetUp() override { test::ClearSettings(); }
    void TearDown() override {
        // Write permission comes back before the clearing, since a test may have left the file
        // read-only.
        QFile::setPermissions(test::SettingsFilePath(), QFile::ReadOwner | QFile::WriteOwner);
        test::ClearSettings();
    }
    static QByteArray fileText() {
        // Reads the file past the store, so a value held only in memory does not show up here. A
        // file that cannot be opened reads as empty.
        QFile f(test::SettingsFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(SettingsStore, MissingKeyGivesTheDefaultAndWritesGoStraightToDisk) {
    EXPECT_EQ(GetSetting(kSettingsApp, kSectionSettings, "Volume", "42"), "42");
    SaveSetting(kSettingsApp, kSectionSettings, "Volume", "70");
    SaveSetting(kSettingsApp, kSectionStatistics, "AudioPlayed", "3");
    const QByteArray text = fileText();
    // The key must directly follow its section line. That holds because the settings were cleared
    // and this is the section's only key.
    EXPECT_TRUE(text.contains("[Settings]\nVolume=70")) << text.toStdString();
    EXPECT_TRUE(text.contains("[Statistics]\nAudioPlayed=3")) << text.toStdString();
    // Another process reading the file sees the same values.
    ReloadSettings();
    EXPECT_EQ(GetSetting(kSettingsApp, kSectionSettings, "Volume", "0"), "70");
}

TEST_F(SettingsStore, TextsComeBackExactly) {
    const QString texts[] = {"True",     "10%",     "/home/u/My Music/list, new.zel",
                             "",         "verdana", "C:\\odd\\path",
                             "caf\u00e9"};
    for (const QString& text : texts) {
        WriteSetting(kSectionSettings, "LastPlaylistLoaded", text);
        ReloadSettings();
        // The default x is none of the texts, so a key that got lost cannot pass for one that came
        // back.
        EXPECT_EQ(ReadSetting(kSectionSettings, "LastPlaylistLoaded", "x"), text);
    }
}

TEST_F(SettingsStore, HandEditedListValueReadsAsOneText) {
    test::WriteSettingsFile("[Settings]\nFont_PlayList=DejaVu Sans, Bold\n");
    // The space after the comma is lost in a value typed by hand. Texts the store writes itself
    // keep theirs, as the playlist path with a comma and a space shows in the test before.
    EXPECT_EQ(ReadSetting(kSectionSettings, "Font_PlayList", ""), "DejaVu Sans,Bold");
}

TEST(SettingTexts, BooleansAcceptWordsInAnyCaseAndNumbers) {
    // Any number but zero is true, so -1 and 2 are, while 0.0 is false. Spaces around the text do
    // not count.
    const std::pair<const char*, bool> accepted[] = {
        {"True", true}, {"true", true}, {"TRUE", true}, {"False", false}, {"fAlSe", false},
        {"0", false},   {"-1", true},   {"2", true},    {" True ", true}, {"0.0", false},
    };
    for (const auto& [text, value] : accepted) EXPECT_EQ(ToBoolean(text), value) << text;
    // The whole text has to be readable: 1x throws instead of being taken as 1.
    for (const char* text : {"", "yes", "Tru", "1x"}) {
        EXPECT_THROW(ToBoolean(text), PlatformError) << text;
    }
    EXPECT_EQ(BooleanText(true), "True");
    EXPECT_EQ(BooleanText(false), "False");
}

TEST(SettingTexts, NumbersRoundHalfToEvenAndRejectGarbage) {
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const std::pair<const char*, long> accepted[] = {
        {"70", 70}, {"-48000", -48000}, {"4470.0", 4470}, {"2.5", 2}, {"3.5", 4}, {" 8 ", 8},
    };
    for (const auto& [text, value] : accepted) EXPECT_EQ(ToLong(text), value) << text;
    // 99999999999 is a proper number and would fit a 64-bit long, but it is refused for being out
    // of the accepted range.
    for (const char* text : {"", "abc", "12abc", "1e999", "99999999999", "nan"}) {
        EXPECT_THROW(ToLong(text), PlatformError) << text;
    }
}

TEST_F(SettingsStore, CountersAlwaysReadAsACountAndNeverOverflow) {
    const struct {
        const char* text;  // nullptr: no such key
        long count;
    } cases[] = {
        {nullptr, 0},
        {"17", 17},
        {" 8 ", 8},
        {"2.5", 2},
        {"-5", 0},
        {"lots", 0},
        {"", 0},
        {"inf", 0},
        {"2147483647", kMaxCount},
        {"2147483648", kMaxCount},
        {"9223372036854775807", kMaxCount},
        {"1e400", 0},
    };
    // Unlike ToLong, reading a count does not throw on these texts. Unreadable or negative ones
    // give 0 and large whole numbers stop at kMaxCount: 2147483648 reads as 2147483647. The texts
    // inf and 1e400 give 0, not the maximum.
    for (const auto& c : cases) {
        // Cleared in each round, or a text from the round before could answer for this one.
        test::ClearSettings();
        if (c.text) SaveSetting(kSettingsApp, kSectionStatistics, "AudioPlayed", c.text);
        EXPECT_EQ(ReadCountSetting("AudioPlayed"), c.count) << (c.text ? c.text : "(none)");
    }
    // Sums stay between 0 and kMaxCount: one more than the maximum is still the maximum, and 3 - 5
    // gives 0 instead of -2.
    EXPECT_EQ(AddToCount(kMaxCount, 1), kMaxCount);
    EXPECT_EQ(AddToCount(kMaxCount, kMaxCount), kMaxCount);
    EXPECT_EQ(AddToCount(3, -5), 0);
    EXPECT_EQ(AddToCount(3, 4), 7);
}

TEST_F(SettingsStore, ReadOnlyFileMakesWritesFailButKeepsWhatIsStored) {
    WriteSetting(kSectionSettings, "Volume", "55");
    QFile::setPermissions(test::SettingsFilePath(), QFile::ReadOwner);
    // Root may write in spite of the permissions, so the test tries it. Append matters: WriteOnly
    // alone would empty the file if the open succeeded.
    if (QFile(test::SettingsFilePath()).open(QIODevice::WriteOnly | QIODevice::Append)) {
        GTEST_SKIP() << "running with rights that ignore file permissions";
    }
    ReloadSettings();
    EXPECT_THROW(WriteSetting(kSectionSettings, "Volume", "10"), PlatformError);
    // Drops whatever the failed write left in memory, so the 55 below is what the disk holds.
    ReloadSettings();
    EXPECT_EQ(ReadSetting(kSectionSettings, "Volume", "0"), "55");
    EXPECT_TRUE(fileText().contains("Volume=55"));
}

TEST_F(SettingsStore, FileThatIsNoSettingsFileGivesDefaultsAndStaysWritable) {
    // The size is passed because the content begins with a null byte, where a plain C string would
    // end.
    test::WriteSettingsFile(QByteArray("\x00\xff\xfe garbage [[[ =\n\n=\n", 22));
    EXPECT_EQ(ReadSetting(kSectionSettings, "Volume", "42"), "42");
    EXPECT_NO_THROW(WriteSetting(kSectionSettings, "Volume", "43"));
    ReloadSettings();
    EXPECT_EQ(ReadSetting(kSectionSettings, "Volume", "42"), "43");
}

TEST_F(SettingsStore, OnlyARegularFileOrNothingCanHoldTheStore) {
    QTemporaryDir dir;
    const QString regular = dir.filePath("regular");
    QFile(regular).open(QIODevice::WriteOnly);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    QDir().mkpath(dir.filePath("folder"));
    QFile::link(regular, dir.filePath("to-regular"));
    QFile::link("/dev/null", dir.filePath("to-device"));
    QFile::link(dir.filePath("missing"), dir.filePath("dangling"));
    // A link is judged by what it leads to: one to a regular file is usable, one to a device is
    // not. A missing file or the target of a dangling link can still be created, so both are
    // usable.
    const std::pair<const char*, bool> cases[] = {
        {"regular", true}, {"missing", true}, {"to-regular", true}, {"dangling", true},
        {"pipe", false},   {"folder", false}, {"to-device", false},
    };
    for (const auto& [name, usable] : cases) {
        EXPECT_EQ(UnusableStoreReason(dir.filePath(name)).isEmpty(), usable) << name;
    }
}

TEST_F(SettingsStore, PipeInPlaceOfTheFileGivesDefaultsKeepsChangesInMemoryAndSaysSoOnce) {
    // mkfifo does not create missing folders, so the path to the settings file is made first.
    QDir().mkpath(QFileInfo(test::SettingsFilePath()).path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(test::SettingsFilePath()).constData(), 0600), 0);
    ReloadSettings();
    // Opening the pipe would block for ever; the store never does.
    EXPECT_EQ(ReadSetting(kSectionSettings, "Volume", "42"), "42");
    // Where a read-only file makes a write throw, a pipe does not: the change stays readable in
    // memory and SettingsCanBeKept tells that it will not last.
    EXPECT_NO_THROW(WriteSetting(kSectionSettings, "1stRun", "No"));
    EXPECT_EQ(ReadSetting(kSectionSettings, "1stRun", ""), "No");
    EXPECT_FALSE(SettingsCanBeKept());
    const QString message = TakeSettingsProblemToReport();
    EXPECT_TRUE(message.contains(test::SettingsFilePath())) << message.toStdString();
    EXPECT_TRUE(message.contains("named pipe")) << message.toStdString();
    // Taking the message also clears it, so the second call comes back empty and the user is told
    // once.
    EXPECT_TRUE(TakeSettingsProblemToReport().isEmpty());
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(test::SettingsFilePath()).constData(), &info), 0);
    // The store must not have replaced the pipe by a file of its own.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    QFile::remove(test::SettingsFilePath());
}

TEST_F(SettingsStore, LinkToARegularFileIsReadAndWrittenThrough) {
    QTemporaryDir dir;
    const QString target = dir.filePath("kept.conf");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\nVolume=12\n");
    // Closed before the store reads, so that the buffered text is on disk.
    file.close();
    QDir().mkpath(QFileInfo(test::SettingsFilePath()).path());
    ASSERT_TRUE(QFile::link(target, test::SettingsFilePath()));
    ReloadSettings();
    EXPECT_EQ(ReadSetting(kSectionSettings, "Volume", "0"), "12");
    WriteSetting(kSectionSettings, "Volume", "13");
    // Saving by renaming a new file over this path would turn the link into a plain file and leave
    // the target at 12.
    EXPECT_TRUE(QFileInfo(test::SettingsFilePath()).isSymLink());
    QFile again(target);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_TRUE(again.readAll().contains("Volume=13"));
    EXPECT_TRUE(TakeSettingsProblemToReport().isEmpty());
}

TEST_F(SettingsStore, ReadOnlyFolderIsFoundAtOnceAndNamed) {
    const QString folder = QFileInfo(test::SettingsFilePath()).path();
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // access asks about the rights the process really has; root passes even without the write bit.
    // The folder is made writable again before the skip, because TearDown restores only the file.
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore file permissions";
    }
    ReloadSettings();
    // No write has been tried yet: the reload alone has to find the problem.
    EXPECT_FALSE(SettingsCanBeKept());
    const QString message = TakeSettingsProblemToReport();
    // Restored before the last check, so the folder is writable again when TearDown clears the
    // settings.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(message.contains(folder)) << message.toStdString();
}

}  // namespace
}  // namespace zel

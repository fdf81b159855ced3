#include <gtest/gtest.h>

#include <QFile>

#include "player/shell/Failure.h"
#include "player/shell/Settings.h"
#include "support/TestEnvironment.h"

namespace zel {
namespace {

class SettingsStore : public ::testing::Test {
  protected:
    void SetUp() override { test::ClearSettings(); }
    void TearDown() override {
        QFile::setPermissions(test::SettingsFilePath(), QFile::ReadOwner | QFile::WriteOwner);
        test::ClearSettings();
    }
    static QByteArray fileText() {
        QFile f(test::SettingsFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(SettingsStore, MissingKeyGivesTheDefaultAndWritesGoStraightToDisk) {
    EXPECT_EQ(GetSetting(kSettingsApp, kSectionSettings, "Volume", "42"), "42");
    SaveSetting(kSettingsApp, kSectionSettings, "Volume", "70");
    SaveSetting(kSettingsApp, kSectionStatistics, "AudioPlayed", "3");
    const QByteArray text = fileText();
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
        EXPECT_EQ(ReadSetting(kSectionSettings, "LastPlaylistLoaded", "x"), text);
    }
}

TEST_F(SettingsStore, HandEditedListValueReadsAsOneText) {
    test::WriteSettingsFile("[Settings]\nFont_PlayList=DejaVu Sans, Bold\n");
    EXPECT_EQ(ReadSetting(kSectionSettings, "Font_PlayList", ""), "DejaVu Sans,Bold");
}

TEST(SettingTexts, BooleansAcceptWordsInAnyCaseAndNumbers) {
    const std::pair<const char*, bool> accepted[] = {
        {"True", true}, {"true", true}, {"TRUE", true}, {"False", false}, {"fAlSe", false},
        {"0", false},   {"-1", true},   {"2", true},    {" True ", true}, {"0.0", false},
    };
    for (const auto& [text, value] : accepted) EXPECT_EQ(ToBoolean(text), value) << text;
    for (const char* text : {"", "yes", "Tru", "1x"}) {
        EXPECT_THROW(ToBoolean(text), PlatformError) << text;
    }
    EXPECT_EQ(BooleanText(true), "True");
    EXPECT_EQ(BooleanText(false), "False");
}

TEST(SettingTexts, NumbersRoundHalfToEvenAndRejectGarbage) {
    const std::pair<const char*, long> accepted[] = {
        {"70", 70}, {"-48000", -48000}, {"4470.0", 4470}, {"2.5", 2}, {"3.5", 4}, {" 8 ", 8},
    };
    for (const auto& [text, value] : accepted) EXPECT_EQ(ToLong(text), value) << text;
    for (const char* text : {"", "abc", "12abc", "1e999", "99999999999", "nan"}) {
        EXPECT_THROW(ToLong(text), PlatformError) << text;
    }
}

TEST_F(SettingsStore, ReadOnlyFileMakesWritesFailButKeepsWhatIsStored) {
    WriteSetting(kSectionSettings, "Volume", "55");
    QFile::setPermissions(test::SettingsFilePath(), QFile::ReadOwner);
    if (QFile(test::SettingsFilePath()).open(QIODevice::WriteOnly | QIODevice::Append)) {
        GTEST_SKIP() << "running with rights that ignore file permissions";
    }
    ReloadSettings();
    EXPECT_THROW(WriteSetting(kSectionSettings, "Volume", "10"), PlatformError);
    ReloadSettings();
    EXPECT_EQ(ReadSetting(kSectionSettings, "Volume", "0"), "55");
    EXPECT_TRUE(fileText().contains("Volume=55"));
}

TEST_F(SettingsStore, FileThatIsNoSettingsFileGivesDefaultsAndStaysWritable) {
    test::WriteSettingsFile(QByteArray("\x00\xff\xfe garbage [[[ =\n\n=\n", 22));
    EXPECT_EQ(ReadSetting(kSectionSettings, "Volume", "42"), "42");
    EXPECT_NO_THROW(WriteSetting(kSectionSettings, "Volume", "43"));
    ReloadSettings();
    EXPECT_EQ(ReadSetting(kSectionSettings, "Volume", "42"), "43");
}

}  // namespace
}  // namespace zel

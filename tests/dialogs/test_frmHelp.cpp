// The help window: the manual read line for line, the topic jump, and a clear
// notice instead of the text when the manual cannot be read.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

#include "player/dialogs/HelpManual.h"
#include "player/dialogs/frmHelp.h"

namespace zel {
namespace {

// Feeds small manuals from a temporary folder to ReadManual and to the help window, and checks
// where TopicCursorPosition finds a heading. ReadManual returns an optional, which keeps an empty
// manual apart from one that cannot be read. Each write goes to the same man.dat, so a second call
// in one folder replaces the first text. The last test reads the manual in the source tree and
// ties its headings to HelpTopics, so the two must be changed together.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath("man.dat");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(HelpManual, ReadsCrLfLinesAndRefusesWhatIsNoManual) {
    QTemporaryDir dir;
    EXPECT_EQ(ReadManual(WriteFile(dir, "one\r\ntwo \xc3\xa9\r\n")), QString("one\ntwo \u00e9\n"));
    // An empty file is accepted: the optional holds an empty text, while the refused inputs below
    // hold nothing.
    EXPECT_EQ(ReadManual(WriteFile(dir, "")), QString());
    // The length is given because the bytes contain NULs; without it the array would end after
    // "MZ".
    EXPECT_FALSE(ReadManual(WriteFile(dir, QByteArray("MZ\0\0\x90", 5))));  // binary
    EXPECT_FALSE(ReadManual(WriteFile(dir, "bad \xff\xfe utf-8")));
    EXPECT_FALSE(ReadManual(dir.filePath("missing.dat")));
    EXPECT_FALSE(ReadManual(dir.path()));  // a folder
}

TEST(HelpManual, TopicPositionIsTheFirstExactOccurrence) {
    const QString text = "intro: see 3. Hotkeys below\n1. Playing Files\n3. Hotkeys\n";
    EXPECT_EQ(TopicCursorPosition(text, "3. Hotkeys"), 11);  // the earlier mention wins
    // The first line has 27 characters and its line break, so the second starts at 28.
    EXPECT_EQ(TopicCursorPosition(text, "1. Playing Files"), 28);
    EXPECT_EQ(TopicCursorPosition(text, "1. playing files"), 0);  // case counts
    // A topic that is not found gives 0, the start of the text.
    EXPECT_EQ(TopicCursorPosition(text, "4. Tips & Tricks"), 0);
    EXPECT_EQ(TopicCursorPosition("", "2. Using Playlist"), 0);
}

// Asks which text lies just inside the top left corner and returns its line, counted from 0. This
// matches the line in the manual only while no line wraps, so the sample lines are short.
int TopVisibleLine(QPlainTextEdit* box) {
    return box->cursorForPosition(QPoint(2, 2)).block().firstLineNumber();
}

TEST(frmHelp, OpensOnTheFirstTopicAndJumpsToTheChosenHeading) {
    QTemporaryDir dir;
    QByteArray manual = "Title\r\n\r\n";
    for (const QString& topic : HelpTopics()) {
        manual += topic.toUtf8() + "\r\n";
        // The filler leaves enough text below a heading for it to scroll to the top, and makes
        // each topic 41 lines long.
        for (int i = 0; i < 40; ++i) manual += "text line\r\n";
    }
    frmHelp help;
    help.show();
    help.LoadManual(WriteFile(dir, manual));
    ASSERT_EQ(help.comboTopics->count(), 4);
    EXPECT_EQ(help.comboTopics->currentText(), "1. Playing Files");
    EXPECT_EQ(TopVisibleLine(help.txtManual), 2);

    help.comboTopics->setCurrentIndex(2);
    help.comboTopics_Click();
    // Two lines precede the first topic and two whole topics precede the third: 2 + 2 * 41 = 84.
    EXPECT_EQ(TopVisibleLine(help.txtManual), 2 + 2 * 41);
    EXPECT_EQ(help.txtManual->textCursor().block().text(), "3. Hotkeys");
}

TEST(frmHelp, MissingManualShowsAOneLineNotice) {
    QTemporaryDir dir;
    frmHelp help;
    help.LoadManual(dir.filePath("man.dat"));
    const QString shown = help.txtManual->toPlainText();
    EXPECT_TRUE(shown.startsWith("The manual could not be read"));
    EXPECT_FALSE(shown.contains('\n'));
    EXPECT_EQ(help.comboTopics->count(), 4);
}

TEST(frmHelp, TheInstalledManualCarriesEveryHeadingOnItsOwnLine) {
    QFile file(QStringLiteral(ZEL_SOURCE_DIR "/data/man.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Equal counts mean that no LF stands without its CR.
    EXPECT_FALSE(bytes.contains("\n") && bytes.count("\n") != bytes.count("\r\n"));
    const std::optional<QString> text = ReadManual(file.fileName());
    ASSERT_TRUE(text);
    const QStringList lines = text->split('\n');
    for (const QString& topic : HelpTopics()) {
        EXPECT_TRUE(lines.contains(topic)) << topic.toStdString();
        // Line breaks before the found position give its line number. It differs from the
        // heading's own line if an earlier sentence mentions the topic, and the jump would then
        // land there.
        EXPECT_EQ(lines.indexOf(topic), text->left(TopicCursorPosition(*text, topic)).count('\n'));
    }
}

}  // namespace
}  // namespace zel

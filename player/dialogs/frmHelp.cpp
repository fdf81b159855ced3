/*
 * Shows the manual in a read-only text box and jumps to the topic picked in a list. Form_Load
 * passes the path of the manual to LoadManual, which fills the box and the list and then selects
 * the first topic. comboTopics_Click looks for the selected heading in the shown text and scrolls
 * to it, so the text has to be in place before it runs.
 */
#include "player/dialogs/frmHelp.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "player/core/ProgramFiles.h"
#include "player/core/Units.h"
#include "player/dialogs/HelpManual.h"

namespace zel {

namespace {
QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}
}  // namespace

frmHelp::frmHelp() : ZelForm(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QCoreApplication::translate("frmHelp", "Help"));
    setFixedSize(TwipsToPixels(7725), TwipsToPixels(3990));

    comboTopics = new QComboBox(this);
    comboTopics->setObjectName(QStringLiteral("comboTopics"));
    comboTopics->setEditable(false);
    comboTopics->setGeometry(TwipsRect(90, 120, 1785, 315));

    Label1 = new QLabel(QCoreApplication::translate("frmHelp", "<--- Select a help topic."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(TwipsToPixels(1935), TwipsToPixels(180));

    txtManual = new QPlainTextEdit(this);
    txtManual->setObjectName(QStringLiteral("txtManual"));
    txtManual->setReadOnly(true);
    txtManual->setAccessibleName(QCoreApplication::translate("frmHelp", "Manual"));
    txtManual->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtManual->setGeometry(TwipsRect(90, 480, 7560, 2970));

    cmdOk = new QPushButton(QCoreApplication::translate("frmHelp", "Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(TwipsRect(3315, 3540, 855, 375));

    connect(cmdOk, &QPushButton::clicked, this, [this] { Unload(); });
    // The activated signal comes only from a choice by the user, including picking the current
    // topic again. Setting the index in code does not emit it, which is why LoadManual calls
    // comboTopics_Click itself.
    connect(comboTopics, &QComboBox::activated, this, [this] { comboTopics_Click(); });
}

void frmHelp::Form_Load() {
    LoadManual(CompanionPath(QStringLiteral("man.dat")));
}

void frmHelp::LoadManual(const QString& path) {
    const std::optional<QString> manual = ReadManual(path);
    txtManual->setPlainText(manual ? *manual : ManualMissingNotice(path));
    // Clearing first keeps a second load from listing the topics twice.
    comboTopics->clear();
    comboTopics->addItems(HelpTopics());
    comboTopics->setCurrentIndex(0);
    comboTopics_Click();
}

void frmHelp::comboTopics_Click() {
    // A heading that does not occur gives position 0, so the box shows the start of the text.
    const int position = TopicCursorPosition(txtManual->toPlainText(), comboTopics->currentText());
    // To the end first, then back: the box scrolls up just far enough to show
    // the heading, which leaves its line at the top.
    QTextCursor cursor = txtManual->textCursor();
    cursor.movePosition(QTextCursor::End);
    txtManual->setTextCursor(cursor);
    txtManual->verticalScrollBar()->setValue(txtManual->verticalScrollBar()->maximum());
    cursor.setPosition(position);
    txtManual->setTextCursor(cursor);
    // The plain text box scrolls by lines: the heading's first line goes on top.
    const int line = txtManual->document()->findBlock(position).firstLineNumber();
    QScrollBar* bar = txtManual->verticalScrollBar();
    bar->setValue(std::min(line, bar->maximum()));
}

}  // namespace zel

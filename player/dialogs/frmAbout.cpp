/*
 * Builds the about window and opens its links. The constructor places the widgets at positions
 * given in twips; Form_Load then fills in the title, version and play counters and decides from
 * the settings which links look usable. Mouse releases on the link labels arrive through
 * eventFilter, which ShowLink installs, so the links do not react before Form_Load has run. Each
 * click handler reads its setting again and passes a non-empty address through ShellToBrowser to
 * LaunchUri, with a message box if that does not succeed.
 */
#include "player/dialogs/frmAbout.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "player/core/Modal.h"
#include "player/core/PlayerState.h"
#include "player/core/ProgramFiles.h"
#include "player/core/Settings.h"
#include "player/core/Units.h"
#include "player/desktop/DesktopIcons.h"
#include "player/dialogs/UriLauncher.h"

namespace zel {

namespace {
const QString kSectionLinks = QStringLiteral("Links");
constexpr int kVersionMajor = 0;
constexpr int kVersionMinor = 9;
constexpr int kVersionRevision = 5;
constexpr int kShowNormal = 0;

QString DisclaimerText() {
    return QCoreApplication::translate(
        "frmAbout",
        "Zel_Player comes without any warranty. Use it at your own risk; keep copies of "
        "what matters to you.");
}

// The palette colour is painted as background only because autoFillBackground is on. The box
// belongs to `parent`, which deletes it.
QFrame* AddBox(QWidget* parent, const QRect& rect, const QColor& color) {
    auto* box = new QFrame(parent);
    box->setGeometry(rect);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, color);
    box->setPalette(palette);
    return box;
}
}  // namespace

// Without a setting the result is a file URL for the manual. Trimming makes a setting of blanks
// count as empty, which greys the link.
QString HomePageURL() {
    const QString manual = QUrl::fromLocalFile(CompanionPath(QStringLiteral("man.dat"))).toString();
    return ReadSetting(kSectionLinks, QStringLiteral("HomePageURL"), manual).trimmed();
}

QString ForumURL() {
    return ReadSetting(kSectionLinks, QStringLiteral("ForumURL"), QString()).trimmed();
}

QString SupportEMail() {
    return ReadSetting(kSectionLinks, QStringLiteral("SupportEMail"), QString()).trimmed();
}

QString StatisticsText(long totalPlayed, long audioPlayed, long videoPlayed) {
    return QCoreApplication::translate("frmAbout",
                                       "Total files played : %1\r\n Audio files played :  %2\r\n "
                                       "Video files played : %3")
        .arg(totalPlayed)
        .arg(audioPlayed)
        .arg(videoPlayed);
}

frmAbout::frmAbout()
    : ZelForm(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QCoreApplication::translate("frmAbout", "About MyApp"));
    setFixedSize(TwipsToPixels(5595), TwipsToPixels(3855));
    move(TwipsToPixels(2340), TwipsToPixels(1935));

    Image1 = AddLabel(QStringLiteral("Image1"), QString(), 360, 225);
    Image1->setFrameShape(QFrame::Box);
    Image1->resize(TwipsToPixels(510), TwipsToPixels(510));
    Image1->setAlignment(Qt::AlignCenter);
    // The icon is asked for at 450 twips inside a 510 twip frame, which leaves about 30 on each
    // side.
    Image1->setPixmap(PlayerIcon().pixmap(TwipsToPixels(450)));

    lblTitle = AddLabel(QStringLiteral("lblTitle"),
                        QCoreApplication::translate("frmAbout", "Application Title"), 1050, 180);
    lblStatistics = AddLabel(QStringLiteral("lblStatistics"),
                             QCoreApplication::translate("frmAbout", "Statistics"), 1050, 540);
    lblStatistics->resize(TwipsToPixels(4125), TwipsToPixels(660));
    QFont bold = lblStatistics->font();
    bold.setBold(true);
    lblStatistics->setFont(bold);
    lblLinks = AddLabel(QStringLiteral("lblLinks"),
                        QCoreApplication::translate("frmAbout", "Useful Links:"), 1035, 1305);

    const QRect linkBox(TwipsToPixels(2070), TwipsToPixels(1320), TwipsToPixels(3195),
                        TwipsToPixels(930));
    // This box has to be created before the three link labels: later siblings are stacked on top,
    // so a box added after them would cover them.
    AddBox(this, linkBox, QColor(255, 255, 192));
    // The caption ends left of the box however wide the desktop's font makes it.
    const int linksRight = linkBox.left() - TwipsToPixels(90);
    // A caption that reaches too far is shifted left until it ends at linksRight: with linksRight
    // at 132 and a width of 90 it moves to x 42. The lower bound of 0 keeps its start inside the
    // window when it is wider than that space.
    if (lblLinks->geometry().right() > linksRight)
        lblLinks->move(std::max(0, linksRight - lblLinks->width()), lblLinks->y());
    lblHomePage =
        AddLabel(QStringLiteral("lblHomePage"),
                 QCoreApplication::translate("frmAbout", "Zel_Player Homepage"), 2175, 1395);
    lblForum =
        AddLabel(QStringLiteral("lblForum"),
                 QCoreApplication::translate("frmAbout", "Zel_Player Community Forum"), 2175, 1680);
    lblContact = AddLabel(QStringLiteral("lblContact"),
                          QCoreApplication::translate("frmAbout", "Email support"), 2175, 1965);

    // A grey line with a white one just below it gives an engraved separator. width() is already
    // final here because setFixedSize ran first.
    AddBox(this, QRect(0, TwipsToPixels(2415), width(), 1), QColor(128, 128, 128));
    AddBox(this, QRect(0, TwipsToPixels(2430), width(), 1), QColor(255, 255, 255));

    lblDisclaimer = AddLabel(QStringLiteral("lblDisclaimer"), DisclaimerText(), 240, 2520);
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->resize(TwipsToPixels(3870), TwipsToPixels(825));
    Label1 = AddLabel(QStringLiteral("Label1"),
                      QCoreApplication::translate("frmAbout", "That said, Enjoy...."), 240, 3480);

    cmdOK = new QPushButton(QCoreApplication::translate("frmAbout", "OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsToPixels(4365), TwipsToPixels(3360), TwipsToPixels(1185),
                       TwipsToPixels(435));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Unload(); });
}

// Takes `left` and `top` in twips. The size is fitted to the caption only once, so whoever changes
// the text later must call adjustSize again, as Form_Load does.
QLabel* frmAbout::AddLabel(const QString& name, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->move(TwipsToPixels(left), TwipsToPixels(top));
    label->adjustSize();
    return label;
}

// Sets both states in full, so it can be called again when a link's availability changes. Setting
// a palette colour without a group covers the disabled group too, which keeps the chosen grey on a
// disabled label. Installing the same filter twice does not make it run twice.
void frmAbout::ShowLink(QLabel* label, bool available) {
    QFont font = label->font();
    font.setUnderline(available);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, available ? QColor(0, 0, 255) : QColor(128, 128, 128));
    label->setPalette(palette);
    label->setEnabled(available);
    label->setCursor(available ? Qt::PointingHandCursor : Qt::ArrowCursor);
    label->installEventFilter(this);
}

// Takes a snapshot: counters that change while the window is open show up only at the next load.
// The version numbers 0, 9 and 5 appear as "Version 0.9.5".
void frmAbout::Form_Load() {
    setWindowTitle(QCoreApplication::translate("frmAbout", "About %1").arg(kAppTitle));
    const PlayerState& s = playerState();
    lblStatistics->setText(StatisticsText(s.lngTotalPlayed, s.lngAudioPlayed, s.lngVideoPlayed));
    lblStatistics->adjustSize();
    lblTitle->setText(QCoreApplication::translate("frmAbout", "%1 - Version %2.%3.%4")
                          .arg(kAppTitle)
                          .arg(kVersionMajor)
                          .arg(kVersionMinor)
                          .arg(kVersionRevision));
    lblTitle->adjustSize();
    ShowLink(lblHomePage, !HomePageURL().isEmpty());
    ShowLink(lblForum, !ForumURL().isEmpty());
    ShowLink(lblContact, !SupportEMail().isEmpty());
}

bool frmAbout::ShellToBrowser(QWidget* Frm, const QString& URL, int WindowStyle) {
    Q_UNUSED(Frm);
    Q_UNUSED(WindowStyle);
    switch (LaunchUri(URL)) {
        case UriLaunchOutcome::Opened:
            return true;
        case UriLaunchOutcome::NoHandler:
            // Both values go into one arg call, which replaces the markers in a single pass. With
            // chained calls, a "%2" inside the first value would be taken for a marker.
            MsgBox(QCoreApplication::translate(
                       "frmAbout",
                       "%1 could not find a file association for %2 on your system. You should "
                       "check that your browser is correctly installed and associated with this "
                       "type of file.")
                       .arg(kAppTitle, URL),
                   vbExclamation | vbOKOnly,
                   QCoreApplication::translate("frmAbout", "Browser Unavailable"));
            return false;
        // Leaves the switch for the general message below, so a failed launch is reported to the
        // user as well.
        case UriLaunchOutcome::Failed:
            break;
    }
    MsgBox(QCoreApplication::translate("frmAbout", "Unknown error occurred."), vbOKOnly, kAppTitle);
    return false;
}

void frmAbout::lblHomePage_Click() {
    if (!HomePageURL().isEmpty()) ShellToBrowser(this, HomePageURL(), kShowNormal);
}

void frmAbout::lblForum_Click() {
    if (!ForumURL().isEmpty()) ShellToBrowser(this, ForumURL(), kShowNormal);
}

void frmAbout::lblContact_Click() {
    // The emptiness test has to look at the bare setting, because the text with "mailto:" in front
    // is never empty.
    if (!SupportEMail().isEmpty())
        ShellToBrowser(this, QStringLiteral("mailto:") + SupportEMail(), kShowNormal);
}

// Checking the event type first is what makes the cast to QMouseEvent valid. The event is not
// consumed: after a click handler has run, it still goes on to the base class.
bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblHomePage) lblHomePage_Click();
        if (watched == lblForum) lblForum_Click();
        if (watched == lblContact) lblContact_Click();
    }
    return ZelForm::eventFilter(watched, event);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // OK is the default and the cancel button: Enter and Escape both close.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        // Clicking the button in code emits its clicked signal, so the keys close the window by
        // the same Unload path as the mouse.
        cmdOK->click();
        return;
    }
    ZelForm::keyPressEvent(event);
}

}  // namespace zel

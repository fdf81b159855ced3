#pragma once
// The about window: title and version, the usage counters, three links and a
// disclaimer.

#include "player/core/ZelForm.h"

class QLabel;
class QPushButton;

namespace zel {

// The three link settings (section "Links" of the settings file) and their
// values when unset: the home page is the manual installed with the player;
// the forum and the support address are empty (shown greyed) until the user
// sets them.
QString HomePageURL();
QString ForumURL();
QString SupportEMail();

// The statistics text for the three counters.
QString StatisticsText(long totalPlayed, long audioPlayed, long videoPlayed);

class frmAbout : public ZelForm {
    Q_OBJECT
  public:
    frmAbout();
    void Form_Load() override;

    // Hands `URL` to the desktop. True when it was taken; otherwise tells the
    // user why and returns false. `WindowStyle` is kept for callers; the
    // desktop decides how the program it starts shows itself.
    bool ShellToBrowser(QWidget* Frm, const QString& URL, int WindowStyle);

    void lblHomePage_Click();
    void lblForum_Click();
    void lblContact_Click();

    QLabel* Image1 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblStatistics = nullptr;
    QLabel* lblLinks = nullptr;
    QLabel* lblHomePage = nullptr;
    QLabel* lblForum = nullptr;
    QLabel* lblContact = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdOK = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* AddLabel(const QString& name, const QString& caption, int left, int top);
    void ShowLink(QLabel* label, bool available);
};

}  // namespace zel

#pragma once
// The video window: hosts the picture window of the current media graph (the
// engine makes it a child of this form and sends its mouse and key events here)
// and pictures opened with the main window's open command.

#include <QLabel>
#include <QMenu>
#include <QPoint>
#include <optional>

#include "player/core/ZelForm.h"

class QPixmap;

namespace zel {

class clsDShowControl;

// A left click in the video window: when it was released and where.
struct MouseClick {
    quint64 timestamp = 0;  // milliseconds, as the window system counts them
    QPoint at;
};
// Whether a press `second` after the click `first` completes a double click.
bool ClicksMakeADoubleClick(const MouseClick& first, const MouseClick& second, int intervalMs,
                            int distance);

// A black picture box without a border that takes the size of a picture loaded
// into it (auto-size) and shows the whole picture however it is sized later,
// keeping its aspect ratio.
class PictureBox : public QLabel {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);
    // Shows the picture and takes its size. (Hides QLabel::setPixmap on
    // purpose, so every caller gets the auto-size.)
    void setPixmap(const QPixmap& picture);
    // Back to an empty black box, for the video of the next file.
    void ClearPicture();

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class frmMovie : public ZelForm {
    Q_OBJECT
  public:
    frmMovie();

    // Place, always-on-top, key preview and first size.
    void Form_Load() override;
    // Fits picTarget and the video picture to the window; a maximised window
    // switches to full screen. Nothing happens while a picture is shown.
    void Form_Resize();
    // Shows a picture whole: the window's inside takes the picture's size, or
    // as much of it as the screen holds, keeping its aspect ratio.
    void ShowPicture(const QPixmap& picture);

    // The key table of the video window (also in full screen).
    void Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The zoom menu: leaves full screen first, then zooms to size 1, 2 or 3.
    void Zoom(long size);
    void mnuZoomFullScreen_Click();
    // Offers the shown file under its name with `extension` (".png") in the
    // save dialog and has the converter write the chosen file.
    void SavePictureAs(const QString& extension);

    PictureBox* picTarget = nullptr;
    // Shown on a right click on the form (and the video on it).
    QMenu* mnuPopUp = nullptr;
    QAction* mnuZoom50 = nullptr;
    QAction* mnuZoom100 = nullptr;
    QAction* mnuZoom200 = nullptr;
    QAction* mnuZoomFullScreen = nullptr;
    // The film's subtitles (or none) and its sound tracks.
    QMenu* mnuSubtitles = nullptr;
    QMenu* mnuSoundTrack = nullptr;
    // Fills both from the film as it is now (done as the menu opens).
    void FillStreamMenus();
    // Shown on a right click on picTarget.
    QMenu* mnuPicturePopUp = nullptr;
    QMenu* mnuConvert = nullptr;
    QAction* mnuSaveAsBmp = nullptr;
    QAction* mnuSaveAsJpeg = nullptr;
    QAction* mnuSaveAsPng = nullptr;
    QAction* mnuSaveAsTiff = nullptr;

  protected:
    // Stops playback (the graph stays loaded) and ends the player when the user
    // asked for that.
    void Form_Unload() override;

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Mouse and key events of the form, of picTarget and of the video picture.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Clicks and the right button on picTarget.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    // The media engine of the main window; nullptr when there is none.
    static clsDShowControl* Engine();
    static void PauseUnpause();
    void StartConverter(const QString& source, const QString& target);

    // Full screen is switched once each time the window becomes maximised.
    bool maximisedSeen_ = false;
    // A left press on picTarget, so that its release makes a click.
    bool picturePressed_ = false;
    // The last left click on the form, while a press may still make it double.
    std::optional<MouseClick> lastClick_;
};

}  // namespace zel

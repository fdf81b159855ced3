// The panel's track caption: a label whose text, when it is wider than the
// label, runs through it from right to left and comes round again.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

namespace zel {

// Where a caption too wide for its box stands at a moment: it rests at its
// start for a while, then runs left at a steady speed; its start comes round
// again one gap after its end.
class CaptionScroll {
  public:
    static constexpr int kRestMs = 2000;
    static constexpr int kPixelsPerSecond = 30;

    // The text drawn again this far behind its end.
    static int GapFor(int boxWidth) { return boxWidth / 3 > 24 ? boxWidth / 3 : 24; }

    static bool Fits(int textWidth, int boxWidth) { return textWidth <= boxWidth; }

    // Pixels the text is moved left `elapsedMs` after it was set.
    static int OffsetAt(int textWidth, int boxWidth, qint64 elapsedMs);

    // Moving costs wake-ups: only for a text that does not fit, on a panel
    // the user can see, while something plays.
    static bool ShouldMove(bool fits, bool visible, bool minimised, bool playing) {
        return !fits && visible && !minimised && playing;
    }
};

class ScrollingCaption : public QLabel {
    Q_OBJECT
  public:
    explicit ScrollingCaption(QWidget* parent);

    // Hides QLabel's: a new text starts again from its start, resting first.
    // (A text set through a QLabel pointer is taken when it is painted.)
    void setText(const QString& text);

    // Something plays: a caption that does not fit may move.
    void SetPlaying(bool playing);
    bool IsMoving() const { return frame_.isActive(); }
    int Offset() const { return offset_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int TextWidth() const;
    void Restart();
    void UpdateMotion();
    void Step();

    QTimer frame_;
    QElapsedTimer since_;
    QString measured_;
    bool playing_ = false;
    int offset_ = 0;
    QObject* watchedWindow_ = nullptr;
};

}  // namespace zel

#pragma once
// The player's horizontal slider: value, range, enabled state and tooltip, with
// three events. Setting the value raises ValueChanged before the setter returns;
// a user drag raises DragStarted, ValueChanged while moving, then DragEnded.
// Reached with Tab, the arrow, page, Home and End keys move it by its steps
// (ValueChanged, then KeyMoved). Qt describes it to assistive technology as a
// slider with its value, range and step (QAbstractSlider's own description).

#include <QAbstractSlider>

namespace zel {

class cpvSlider : public QAbstractSlider {
    Q_OBJECT
  public:
    explicit cpvSlider(QWidget* parent = nullptr);

    long Value() const { return value(); }
    void SetValue(long v) { setValue(static_cast<int>(v)); }
    long Max() const { return maximum(); }
    void SetMax(long v) { setMaximum(static_cast<int>(v)); }
    long Min() const { return minimum(); }
    void SetMin(long v) { setMinimum(static_cast<int>(v)); }

    QSize sizeHint() const override { return {120, 10}; }

  Q_SIGNALS:
    void ValueChanged(int value);
    void DragStarted();
    void DragEnded();
    // A key moved the value (after its ValueChanged).
    void KeyMoved(int value);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int valueAt(double x) const;
    QRectF railRect() const;
    double thumbCentre() const;

    bool dragging_ = false;
};

}  // namespace zel

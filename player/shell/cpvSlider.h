#pragma once
// The player's horizontal slider: value, range, enabled state and tooltip, with
// three events. Setting the value raises ValueChanged before the setter returns;
// a user drag raises DragStarted, ValueChanged while moving, then DragEnded.
// Reached with Tab, the arrow, page, Home and End keys move it by its steps
// (ValueChanged, then KeyMoved). Qt describes it to assistive technology as a
// slider with its value, range and step (QAbstractSlider's own description).

#include <QAbstractSlider>

namespace zel {

// Turns a wheel's angle deltas (120 eighths of a degree to a notch; smaller
// steps from high-resolution wheels and touchpads) into whole units of a
// control, `unitsPerNotch` to a notch, keeping what is left over for the next
// delta so that small steps add up in proportion.
class WheelSteps {
  public:
    explicit WheelSteps(double unitsPerNotch = 0) : unitsPerNotch_(unitsPerNotch) {}
    void SetUnitsPerNotch(double units);
    double UnitsPerNotch() const { return unitsPerNotch_; }
    // The whole units this delta completes (negative downwards).
    int Take(int angleDelta);
    void Reset() { pending_ = 0; }

  private:
    double unitsPerNotch_;
    double pending_ = 0;
};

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

    // The units one wheel notch stands for; 0 (the default) leaves the wheel alone.
    void SetWheelStep(double unitsPerNotch) { wheel_.SetUnitsPerNotch(unitsPerNotch); }

  Q_SIGNALS:
    void ValueChanged(int value);
    // The wheel turned over the enabled slider by this many whole units; the
    // owner decides what they move (the slider's value does not change by itself).
    void Wheeled(int units);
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
    void wheelEvent(QWheelEvent* event) override;

  private:
    int valueAt(double x) const;
    QRectF railRect() const;
    double thumbCentre() const;

    bool dragging_ = false;
    WheelSteps wheel_;
};

}  // namespace zel

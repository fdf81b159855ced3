#pragma once
// The equalizer window: on/off, the presets (built in and the listener's
// own), a pre-amp and ten bands as vertical sliders named by their frequency.
// Every change is saved to the settings store and heard at once.

#include <QPointer>
#include <vector>

#include "player/core/ZelForm.h"
#include "player/engine/Equalizer.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;

namespace zel {

class frmEqualizer final : public ZelForm {
    Q_OBJECT
  public:
    explicit frmEqualizer(QWidget* owner);

    // The one window, shown and raised (made when there is none).
    static frmEqualizer& Show(QWidget* owner);

    QCheckBox* chkEqualizerOn = nullptr;
    QComboBox* comboPreset = nullptr;
    QPushButton* cmdSavePreset = nullptr;
    QPushButton* cmdDeletePreset = nullptr;
    QSlider* sldPreamp = nullptr;
    std::vector<QSlider*> sldBands;

    // The caption of a band's slider: "31", "1k", ...; its name for screen
    // readers says the unit: "31 Hz", "1 kHz".
    static QString BandCaption(double frequency);
    static QString BandName(double frequency);

  private:
    void BuildControls();
    void ShowSettings();
    void FillPresets();
    void ChoosePreset(int index);
    void SlidersMoved();
    void SavePreset();
    void DeletePreset();
    void Apply();

    EqualizerSettings settings_;
    std::vector<EqualizerPreset> userPresets_;
    bool showing_ = false;  // the controls are being set from the settings
};

}  // namespace zel

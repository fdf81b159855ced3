/*
 * Edits one copy of the equalizer settings, settings_, through a check box, a preset list and
 * decibel sliders. A user's change is written into settings_ and then handed to Apply, which
 * stores it and tells the playback. In the other direction ShowSettings copies settings_ into the
 * controls, with showing_ set so that the controls' signals do not write back. The preset list is
 * rebuilt from settings_.preset, so that name must be right before FillPresets runs.
 */
#include "player/desktop/frmEqualizer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

#include "player/core/Failure.h"
#include "player/core/Modal.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

// The sliders move in half decibels.
constexpr int kStepsPerDb = 2;
// The preset's name as stored; the window shows it in the user's language.
const QString kCustom = QStringLiteral("Custom");

// Turns null by itself when the window is deleted on closing, which is how Show knows to make a
// new one.
QPointer<frmEqualizer> openWindow;

// All slider figures are in steps of half a decibel: the page step of 4 is 2 dB and the tick
// interval of 12 is 6 dB.
QSlider* DecibelSlider(QWidget* parent, const QString& objectName, const QString& accessible) {
    auto* slider = new QSlider(Qt::Vertical, parent);
    slider->setObjectName(objectName);
    slider->setAccessibleName(accessible);
    slider->setRange(int(-kEqualizerRangeDb * kStepsPerDb), int(kEqualizerRangeDb * kStepsPerDb));
    slider->setPageStep(2 * kStepsPerDb);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setTickInterval(6 * kStepsPerDb);
    slider->setMinimumHeight(120);
    return slider;
}

// The cast comes before the division so that half decibels survive: step 5 gives 2.5 dB, where
// whole-number division would give 2.
double SliderDb(const QSlider* slider) {
    return double(slider->value()) / kStepsPerDb;
}

// Rounds to the nearest step, so a stored 2.3 dB (4.6 steps) stands at step 5 and reads back as
// 2.5 dB.
int SliderSteps(double db) {
    return int(std::lround(db * kStepsPerDb));
}

}  // namespace

// Settings and presets are read first and the controls built next, because ShowSettings needs
// both.
frmEqualizer::frmEqualizer(QWidget* owner)
    : ZelForm(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmEqualizer"));
    setWindowTitle(QCoreApplication::translate("frmEqualizer", "Equalizer"));
    setAttribute(Qt::WA_DeleteOnClose);
    settings_ = ReadEqualizerSettings();
    userPresets_ = ReadUserEqualizerPresets();
    BuildControls();
    ShowSettings();
}

// The owner counts only when a window is made; one already open keeps the owner it had.
frmEqualizer& frmEqualizer::Show(QWidget* owner) {
    if (!openWindow) openWindow = new frmEqualizer(owner);
    openWindow->show();
    openWindow->raise();
    openWindow->activateWindow();
    return *openWindow;
}

QString frmEqualizer::BandCaption(double frequency) {
    return frequency >= 1000 ? QString::number(frequency / 1000) + u'k'
                             : QString::number(frequency);
}

QString frmEqualizer::BandName(double frequency) {
    return frequency >= 1000
               ? QCoreApplication::translate("frmEqualizer", "%1 kHz").arg(frequency / 1000)
               : QCoreApplication::translate("frmEqualizer", "%1 Hz").arg(frequency);
}

void frmEqualizer::BuildControls() {
    chkEqualizerOn = new QCheckBox(QCoreApplication::translate("frmEqualizer", "On"), this);
    chkEqualizerOn->setObjectName(QStringLiteral("chkEqualizerOn"));
    comboPreset = new QComboBox(this);
    comboPreset->setObjectName(QStringLiteral("comboPreset"));
    comboPreset->setAccessibleName(QCoreApplication::translate("frmEqualizer", "Equalizer preset"));
    cmdSavePreset = new QPushButton(QCoreApplication::translate("frmEqualizer", "Save..."), this);
    cmdSavePreset->setObjectName(QStringLiteral("cmdSavePreset"));
    cmdSavePreset->setAccessibleName(
        QCoreApplication::translate("frmEqualizer", "Save as a preset"));
    cmdDeletePreset = new QPushButton(QCoreApplication::translate("frmEqualizer", "Delete"), this);
    cmdDeletePreset->setObjectName(QStringLiteral("cmdDeletePreset"));
    cmdDeletePreset->setAccessibleName(
        QCoreApplication::translate("frmEqualizer", "Delete the preset"));
    auto* top = new QHBoxLayout;
    top->addWidget(chkEqualizerOn);
    top->addWidget(comboPreset, 1);
    top->addWidget(cmdSavePreset);
    top->addWidget(cmdDeletePreset);

    auto* sliders = new QGridLayout;
    sldPreamp = DecibelSlider(this, QStringLiteral("sldPreamp"),
                              QCoreApplication::translate("frmEqualizer", "Pre-amp"));
    sliders->addWidget(sldPreamp, 0, 0, Qt::AlignHCenter);
    sliders->addWidget(new QLabel(QCoreApplication::translate("frmEqualizer", "Pre-amp"), this), 1,
                       0, Qt::AlignHCenter);
    // Column 1 stays empty as a gap between the pre-amp and the bands, hence the i + 2 below: band
    // 0 stands in column 2.
    sliders->setColumnMinimumWidth(1, 12);
    for (int i = 0; i < kEqualizerBands; ++i) {
        const double frequency = kEqualizerFrequencies[std::size_t(i)];
        QSlider* band =
            DecibelSlider(this, QStringLiteral("sldBand%1").arg(i), BandName(frequency));
        sldBands.push_back(band);
        sliders->addWidget(band, 0, i + 2, Qt::AlignHCenter);
        auto* caption = new QLabel(BandCaption(frequency), this);
        caption->setBuddy(band);
        sliders->addWidget(caption, 1, i + 2, Qt::AlignHCenter);
    }
    auto* form = new QVBoxLayout(this);
    form->addLayout(top);
    form->addLayout(sliders);
    form->addWidget(new QLabel(
        QCoreApplication::translate("frmEqualizer", "Each band from -12 to +12 dB"), this));

    // The toggled signal also comes when ShowSettings sets the box, and showing_ keeps that from
    // being saved as a choice of the user.
    connect(chkEqualizerOn, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_) return;
        settings_.enabled = on;
        Apply();
    });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so refilling
    // the list does not choose a preset again.
    connect(comboPreset, &QComboBox::activated, this, [this](int index) { ChoosePreset(index); });
    connect(cmdSavePreset, &QPushButton::clicked, this,
            [this] { RunCommand([this] { SavePreset(); }); });
    connect(cmdDeletePreset, &QPushButton::clicked, this,
            [this] { RunCommand([this] { DeletePreset(); }); });
    connect(sldPreamp, &QSlider::valueChanged, this, [this] { SlidersMoved(); });
    for (QSlider* band : sldBands)
        connect(band, &QSlider::valueChanged, this, [this] { SlidersMoved(); });
}

// The built-in presets, then the listener's own, then "Custom" while the
// sliders match none.
void frmEqualizer::FillPresets() {
    const QSignalBlocker blocker(comboPreset);
    comboPreset->clear();
    // Each item keeps the preset's stored name as its data.
    for (const EqualizerPreset& preset : BuiltInEqualizerPresets())
        comboPreset->addItem(
            QCoreApplication::translate("frmEqualizer", preset.name.toUtf8().constData()),
            preset.name);
    for (const EqualizerPreset& preset : userPresets_)
        comboPreset->addItem(preset.name, preset.name);
    // Looks for the stored name, not the translated caption. A name found in neither preset list
    // gives -1 and is shown as Custom.
    int found = comboPreset->findData(settings_.preset);
    if (found < 0) {
        comboPreset->addItem(QCoreApplication::translate("frmEqualizer", "Custom"), kCustom);
        found = comboPreset->count() - 1;
    }
    comboPreset->setCurrentIndex(found);
    // With 5 built-in presets and 2 of the listener's own, rows 5 and 6 can be deleted; rows 0 to
    // 4 and a Custom item at row 7 cannot.
    const bool own = found >= int(BuiltInEqualizerPresets().size()) &&
                     comboPreset->itemData(found).toString() != kCustom;
    cmdDeletePreset->setEnabled(own);
}

// Setting a slider emits valueChanged and so calls SlidersMoved. Without showing_ the first slider
// set would copy the others' old positions into settings_ and turn the preset into Custom.
void frmEqualizer::ShowSettings() {
    showing_ = true;
    chkEqualizerOn->setChecked(settings_.enabled);
    sldPreamp->setValue(SliderSteps(settings_.preampDb));
    for (int i = 0; i < kEqualizerBands; ++i)
        sldBands[std::size_t(i)]->setValue(SliderSteps(settings_.bandsDb[std::size_t(i)]));
    FillPresets();
    showing_ = false;
}

// Relies on the order FillPresets adds the items in. With 5 built-in presets and 2 own, index 6 is
// own preset 1; index 7, the Custom item, matches neither list and changes nothing.
void frmEqualizer::ChoosePreset(int index) {
    const auto& builtIn = BuiltInEqualizerPresets();
    const EqualizerPreset* preset = nullptr;
    if (index >= 0 && index < int(builtIn.size())) preset = &builtIn[std::size_t(index)];
    const int own = index - int(builtIn.size());
    if (own >= 0 && own < int(userPresets_.size())) preset = &userPresets_[std::size_t(own)];
    if (!preset) return;
    settings_.preset = preset->name;
    settings_.preampDb = preset->preampDb;
    settings_.bandsDb = preset->bandsDb;
    settings_.enabled = true;  // choosing a preset is wanting to hear it
    // The sliders may round the preset to half decibels, but settings_ keeps its exact values,
    // which Apply then saves.
    ShowSettings();
    Apply();
}

// Reads all sliders, not just the one moved, so finer values from a preset become half-decibel
// steps here.
void frmEqualizer::SlidersMoved() {
    if (showing_) return;
    settings_.preampDb = SliderDb(sldPreamp);
    for (int i = 0; i < kEqualizerBands; ++i)
        settings_.bandsDb[std::size_t(i)] = SliderDb(sldBands[std::size_t(i)]);
    // The list is refilled on the first move away from a preset; further moves during the same
    // drag find the name already Custom and skip it.
    if (settings_.preset != kCustom) {
        settings_.preset = kCustom;
        FillPresets();
    }
    Apply();
}

void frmEqualizer::SavePreset() {
    const QString name =
        InputBox(QCoreApplication::translate("frmEqualizer", "Name of the preset"),
                 QCoreApplication::translate("frmEqualizer", "Save equalizer preset"),
                 settings_.preset == kCustom ? QString() : settings_.preset)
            .trimmed()
            .left(kLongestPresetName);
    // "Custom" is reserved: it marks settings that belong to no preset.
    if (name.isEmpty() || name == kCustom) return;
    for (const EqualizerPreset& preset : BuiltInEqualizerPresets())
        if (preset.name == name) {
            MsgBox(QCoreApplication::translate("frmEqualizer", "A built-in preset has that name."),
                   vbExclamation);
            return;
        }
    // Edits a copy, so an exception while saving leaves userPresets_ as it was.
    std::vector<EqualizerPreset> presets = userPresets_;
    // A preset of the same name is replaced, and the new one goes to the end. When the list then
    // exceeds the limit, its first entry is dropped.
    std::erase_if(presets, [&](const EqualizerPreset& p) { return p.name == name; });
    presets.push_back({name, settings_.preampDb, settings_.bandsDb});
    if (int(presets.size()) > kMostEqualizerPresets) presets.erase(presets.begin());
    SaveUserEqualizerPresets(presets);
    userPresets_ = std::move(presets);
    // Set before FillPresets so that the new item is found, selected and open to deletion.
    settings_.preset = name;
    FillPresets();
    Apply();
}

void frmEqualizer::DeletePreset() {
    const QString name = comboPreset->currentData().toString();
    std::vector<EqualizerPreset> presets = userPresets_;
    // No match among the listener's own presets, as with a built-in name, ends here with nothing
    // saved.
    if (!std::erase_if(presets, [&](const EqualizerPreset& p) { return p.name == name; })) return;
    SaveUserEqualizerPresets(presets);
    userPresets_ = std::move(presets);
    // The sliders stay where they are; the same sound merely goes on as Custom.
    settings_.preset = kCustom;
    FillPresets();
    Apply();
}

// Saved at once, and the playing file follows at once.
void frmEqualizer::Apply() {
    TryStep([&] { SaveEqualizerSettings(settings_); });
    // Without a main window there is no playback to tell, and the change is just saved.
    if (forms::HasMain()) forms::frmMain().Playback().SoundSettingsChanged();
}

}  // namespace zel

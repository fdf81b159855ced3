/*
 * Builds four controls that mirror the stored ReplayGain settings. Load copies the store into the
 * controls; a change in one of them runs Save, which gathers all four into a fresh settings
 * object, stores it and tells the main window's playback. Both directions share the loading_ flag,
 * which keeps Load's own changes from being saved back.
 */
#include "player/desktop/ReplayGainBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>

#include "player/core/Failure.h"
#include "player/engine/ReplayGain.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

// The position in this array is the combo box index, so kModeCaptions must keep the same order:
// index 2 shows "Album gain" and saves ReplayGainMode::Album.
const ReplayGainMode kModes[] = {ReplayGainMode::Off, ReplayGainMode::Track, ReplayGainMode::Album,
                                 ReplayGainMode::Automatic};
const char* const kModeCaptions[] = {
    QT_TRANSLATE_NOOP("frmOptions", "Off"), QT_TRANSLATE_NOOP("frmOptions", "Track gain"),
    QT_TRANSLATE_NOOP("frmOptions", "Album gain"), QT_TRANSLATE_NOOP("frmOptions", "Automatic")};

// The caption array only marks its texts for translation; the lookup happens here, when the box is
// built.
QString OptionsText(const char* text) {
    return QCoreApplication::translate("frmOptions", text);
}

QDoubleSpinBox* DecibelBox(QWidget* parent, const char* name, const QString& prefix,
                           const QString& accessible) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(-kPreampRangeDb, kPreampRangeDb);
    // One decimal is kept, so a stored 2.34 appears as 2.3 and the next Save writes 2.3.
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" dB"));
    box->setPrefix(prefix);
    box->setAccessibleName(accessible);
    return box;
}

}  // namespace

ReplayGainBox::ReplayGainBox(QWidget* parent)
    : QGroupBox(QCoreApplication::translate("frmOptions", "ReplayGain"), parent),
      mode_(new QComboBox(this)),
      preamp_(DecibelBox(this, "txtReplayGainPreamp",
                         QCoreApplication::translate("frmOptions", "Pre-amp "),
                         QCoreApplication::translate("frmOptions", "ReplayGain pre-amp"))),
      fallback_(DecibelBox(
          this, "txtReplayGainFallback", QCoreApplication::translate("frmOptions", "Untagged "),
          QCoreApplication::translate("frmOptions", "Gain of files without ReplayGain tags"))),
      clipping_(
          new QCheckBox(QCoreApplication::translate("frmOptions", "Prevent clipping"), this)) {
    setObjectName(QStringLiteral("FrameReplayGain"));
    mode_->setObjectName(QStringLiteral("comboReplayGain"));
    mode_->setAccessibleName(QCoreApplication::translate("frmOptions", "ReplayGain mode"));
    for (const char* caption : kModeCaptions) mode_->addItem(OptionsText(caption));
    clipping_->setObjectName(QStringLiteral("chkReplayGainClipping"));
    // Two rows, so that Options still fits a small (or scaled) screen.
    auto* layout = new QGridLayout(this);
    layout->addWidget(mode_, 0, 0);
    layout->addWidget(clipping_, 0, 1);
    layout->addWidget(preamp_, 1, 0);
    layout->addWidget(fallback_, 1, 1);
    connect(mode_, &QComboBox::currentIndexChanged, this, [this] { Save(); });
    connect(preamp_, &QDoubleSpinBox::valueChanged, this, [this] { Save(); });
    connect(fallback_, &QDoubleSpinBox::valueChanged, this, [this] { Save(); });
    connect(clipping_, &QCheckBox::toggled, this, [this] { Save(); });
    Load();
}

void ReplayGainBox::Load() {
    // The setters below emit the same signals as the user's changes. Without the flag, the first
    // one to change a value would save a mix of new values and ones not yet loaded.
    loading_ = true;
    const ReplayGainSettings settings = ReadReplayGainSettings();
    for (int i = 0; i < int(std::size(kModes)); ++i)
        if (kModes[i] == settings.mode) mode_->setCurrentIndex(i);
    preamp_->setValue(settings.preampDb);
    fallback_->setValue(settings.fallbackDb);
    clipping_->setChecked(settings.preventClipping);
    loading_ = false;
}

void ReplayGainBox::Save() {
    if (loading_) return;
    ReplayGainSettings settings;
    // With nothing selected the index is -1, which max turns into 0, the entry for Off.
    settings.mode = kModes[std::max(0, mode_->currentIndex())];
    settings.preampDb = preamp_->value();
    settings.fallbackDb = fallback_->value();
    settings.preventClipping = clipping_->isChecked();
    TryStep([&] { SaveReplayGainSettings(settings); });
    // Comes after the save, so that whoever reads the store in response finds the new values;
    // without a main window there is no playback to tell.
    if (forms::HasMain()) forms::frmMain().Playback().SoundSettingsChanged();
}

}  // namespace zel

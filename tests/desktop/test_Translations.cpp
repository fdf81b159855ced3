// The built catalogues on the real windows: with German or French loaded the
// popup menu, the playlist's menus and Options read in that language (the
// shortcut hint of a menu item unchanged); in English nothing is loaded and
// every text stays as it is.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMenu>
#include <memory>

#include "player/core/PlayerState.h"
#include "player/core/Settings.h"
#include "player/core/Translations.h"
#include "player/desktop/frmFileTypes.h"
#include "player/desktop/frmOptions.h"
#include "player/dialogs/Cmdlg.h"
#include "player/dialogs/frmHelp.h"
#include "player/mediainfo/frmFileInfo.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/SliderCaptions.h"
#include "player/video/frmMovie.h"
#include "support/MainFixture.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

// Installs a built catalogue for a locale, then compares texts taken from the windows with the
// expected wording of that language. A locale name leads to a catalogue path, InstallCatalogues
// loads it with a local QObject as owner, and only then are the texts read. The owner's end takes
// the translators out again, so one language does not leak into the next test. Two parameterised
// suites share this pattern with different sets of texts, and two plain tests cover the file name
// and a catalogue that is not there.
QString Catalogue(const QLocale& locale) {
    return QStringLiteral(ZEL_CATALOGUE_DIR "/") + CatalogueFileName(locale);
}

// A missing action yields a text such as "<no mnuZoom>", so the comparison fails with the name in
// its message instead of reading through a null pointer.
QString ActionText(QObject& window, const char* name) {
    const auto* action = window.findChild<QAction*>(QLatin1String(name));
    return action ? action->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Works like ActionText for a widget of the given type.
template <class W>
QString WidgetText(QObject& window, const char* name) {
    const auto* widget = window.findChild<W*>(QLatin1String(name));
    if (!widget) return QStringLiteral("<no %1>").arg(QLatin1String(name));
    // A QGroupBox has a title and no text(), so the choice must be made at compile time: the
    // branch not taken is discarded and need not compile for W.
    if constexpr (std::is_same_v<W, QGroupBox>)
        return widget->title();
    else
        return widget->text();
}

// Filled by position, here in ReadTexts and in the parameter lists, so the order of the fields
// must match in all of them.
struct Texts {
    QString fileInfo, equalizer, clearPlaylist, sortByArtist, alwaysOnTop, videoFrame;
};

// Must run after InstallCatalogues. The menu actions are looked up by object name, which
// translation does not alter.
Texts ReadTexts() {
    frmFileTypes& types = forms::frmFileTypes();
    frmPlayList& list = forms::frmPlayList();
    frmOptions& options = forms::frmOptions();
    return {ActionText(*types.mnuPopUp, "mnuFileInfo"),
            ActionText(*types.mnuPopUp, "mnuEqualizer"),
            ActionText(list, "mnuClearAll"),
            ActionText(list, "mnuSortByArtist"),
            WidgetText<QCheckBox>(options, "ChkAlwaysOnTop"),
            WidgetText<QGroupBox>(options, "Frame2")};
}

// The parameter pairs a locale name with the texts expected under it.
class Translations : public ::testing::TestWithParam<std::pair<const char*, Texts>> {
  protected:
    void SetUp() override {
        // Settings and state are put back first, so that the objects created next start from
        // defaults and not from an earlier test.
        ClearSettings();
        ResetPlayerState();
        main_.CreateOwnedObjects();
    }
    MainWindowHolder main_;
};

TEST_P(Translations, MenusAndOptionsReadInTheLanguage) {
    const QLocale locale(QLatin1String(GetParam().first));
    QObject owner;  // takes the translators out again at the end
    const bool loaded = InstallCatalogues(owner, locale, Catalogue(locale));
    const Texts want = GetParam().second;
    // Whether a catalogue should load is inferred from the expected text: "File Info" means
    // English and no load, "Dateiinfo" means one. A language whose wording for this item equals
    // the English one would break the inference.
    EXPECT_EQ(loaded, want.fileInfo != QLatin1String("File Info")) << GetParam().first;
    const Texts got = ReadTexts();
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(got.fileInfo.toStdString(), want.fileInfo.toStdString());
    EXPECT_EQ(got.equalizer.toStdString(), want.equalizer.toStdString());
    EXPECT_EQ(got.clearPlaylist.toStdString(), want.clearPlaylist.toStdString());
    EXPECT_EQ(got.sortByArtist.toStdString(), want.sortByArtist.toStdString());
    EXPECT_EQ(got.alwaysOnTop.toStdString(), want.alwaysOnTop.toStdString());
    EXPECT_EQ(got.videoFrame.toStdString(), want.videoFrame.toStdString());
}

// The C and en_US rows expect the same texts, one without a language and one with English. The
// part after the tab is the same in each language. The locale name becomes the test's suffix, so
// it may hold only letters, digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(
    Languages, Translations,
    ::testing::Values(std::pair{"C", Texts{"File Info", "Equalizer\tAlt+E", "Clear Playlist",
                                           "By Artist", "Always on top", "Video Settings"}},
                      std::pair{"en_US", Texts{"File Info", "Equalizer\tAlt+E", "Clear Playlist",
                                               "By Artist", "Always on top", "Video Settings"}},
                      std::pair{"de_DE", Texts{"Dateiinfo", "Equalizer\tAlt+E", "Liste leeren",
                                               "Nach Interpret", "Immer im Vordergrund", "Video"}},
                      std::pair{"fr_FR",
                                Texts{"Infos fichier", QString::fromUtf8("Égaliseur\tAlt+E"),
                                      "Vider la liste", "Par artiste", "Toujours au premier plan",
                                      QString::fromUtf8("Vidéo")}}),
    [](const auto& param) { return std::string(param.param.first); });

// The other windows, the file dialogs' filters and the panel's slider tips.
struct MoreTexts {
    // Plain UTF-8 strings, matched against toStdString(), which also gives UTF-8.
    const char* locale;
    const char* fileInfoTitle;
    const char* helpTitle;
    const char* zoomItem;
    const char* allFilesFilter;
    const char* volumeTip;
};

// A fixture of its own because a parameterised fixture has one parameter type; the preparation is
// that of Translations.
class MoreTranslations : public ::testing::TestWithParam<MoreTexts> {
  protected:
    void SetUp() override {
        ClearSettings();
        ResetPlayerState();
        main_.CreateOwnedObjects();
    }
    MainWindowHolder main_;
};

TEST_P(MoreTranslations, WindowsFiltersAndTipsReadInTheLanguage) {
    const MoreTexts& want = GetParam();
    const QLocale locale(QLatin1String(want.locale));
    QObject owner;
    // The result is not checked, since the C row rightly loads nothing.
    InstallCatalogues(owner, locale, Catalogue(locale));
    const zel::frmFileInfo fileInfo;  // the shared one may stand from an earlier test
    EXPECT_EQ(fileInfo.windowTitle().toStdString(), want.fileInfoTitle);
    EXPECT_EQ(forms::frmHelp().windowTitle().toStdString(), want.helpTitle);
    EXPECT_EQ(forms::frmMovie().mnuZoom50->text().toStdString(), want.zoomItem);
    // value(0) gives an empty string for an empty list, so a filter that failed to parse shows as
    // a mismatch and not as a read past the end.
    EXPECT_EQ(QtFilterList(QStringLiteral("All files|*")).value(0).toStdString(),
              want.allFilesFilter);
    EXPECT_EQ(VolumeCaption(50).toStdString(), want.volumeTip);
}

// The percent sign belongs to the translated text: German writes "50%", French puts a space before
// the sign and before the colon.
INSTANTIATE_TEST_SUITE_P(Languages, MoreTranslations,
                         ::testing::Values(MoreTexts{"C", "File Info", "Help", "Zoom to 50%",
                                                     "All files (*)", "Volume: 50%"},
                                           MoreTexts{"de_DE", "Dateiinfo", "Hilfe", "Zoom auf 50%",
                                                     "Alle Dateien (*)", "Lautstärke: 50%"},
                                           MoreTexts{"fr_FR", "Infos fichier", "Aide",
                                                     "Zoom à 50 %", "Tous les fichiers (*)",
                                                     "Volume : 50 %"}),
                         [](const auto& param) { return std::string(param.param.locale); });

// The territory is dropped, so Austrian German reads zel_de.qm and Canadian French zel_fr.qm.
TEST(CatalogueFileName, NamesTheLanguageAlone) {
    EXPECT_EQ(CatalogueFileName(QLocale(QStringLiteral("de_AT"))), QStringLiteral("zel_de.qm"));
    EXPECT_EQ(CatalogueFileName(QLocale(QStringLiteral("fr_CA"))), QStringLiteral("zel_fr.qm"));
}

// The locale is German but the path names no existing file, so the load must fail and not fall
// back to another catalogue. translate() then returns its source text, which also shows that no
// translator from an earlier test is still installed.
TEST(Catalogues, AMissingCatalogueLeavesTheTextsEnglish) {
    QObject owner;
    EXPECT_FALSE(InstallCatalogues(owner, QLocale(QStringLiteral("de_DE")),
                                   QStringLiteral(ZEL_CATALOGUE_DIR "/zel_xx.qm")));
    EXPECT_EQ(QCoreApplication::translate("PopUpMenu", "File Info"), QStringLiteral("File Info"));
}

}  // namespace
}  // namespace zel::test

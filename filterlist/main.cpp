// Zel_FilterList: lists the media components installed on this machine by
// category. Takes no arguments; ends when its window closes.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "filterlist/GstComponentEnumerator.h"
#include "filterlist/frmMain.h"

namespace {

// The tool speaks the user's language from its own catalogue: beside the
// executable in a build, in the installed data folder otherwise. English (and
// a language without a catalogue) keeps every text as it is.
void InstallTranslations(QApplication& app) {
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return;
    const QString name =
        QStringLiteral("filterlist_%1.qm").arg(QLocale::languageToCode(locale.language()));
    const QString here = QCoreApplication::applicationDirPath();
    auto* own = new QTranslator(&app);
    if (!own->load(here + u'/' + name) &&
        !own->load(here + QStringLiteral("/../share/zel_player/") + name)) {
        delete own;
        return;
    }
    QCoreApplication::installTranslator(own);
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

}  // namespace

int main(int argc, char* argv[]) {
    // In a Wayland session the tool chooses the window system as the player
    // does (X11 through XWayland where it exists), so both look alike; a
    // platform the user chose wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb");
    QApplication app(argc, argv);
    InstallTranslations(app);
    filterlist::frmMain window(
        [] { return std::make_unique<filterlist::GstComponentEnumerator>(); });
    window.Form_Load();
    window.show();
    return QApplication::exec();
}

// Times the desktop dialogs once each, as a user meets them in a fresh
// process: the options dialog's first opening (the machine's font list filled),
// the file-type window's opening with no and with every association, saving
// all of them with the desktop's databases refreshed, giving them all back,
// and the start-up's look at the entries when none needs a rewrite. XDG folders point
// at a temporary folder. Run by hand: bench/desktop/desktop_timing.sh.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "player/desktop/FileAssociation.h"
#include "player/desktop/frmFileTypes.h"
#include "player/desktop/frmOptions.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"

namespace {

double milliseconds(const std::function<void()>& step) {
    QElapsedTimer clock;
    clock.start();
    step();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void drain() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir home;
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        qputenv(name, (home.path() + u'/' + QLatin1String(name)).toUtf8());
    QApplication app(argc, argv);
    zel::frmMain main;
    zel::forms::SetMain(&main);

    const double options = milliseconds([] { zel::forms::frmOptions(); });
    const double openNone = milliseconds([] { zel::forms::frmFileTypes(); });
    QListWidget& list = *zel::forms::frmFileTypes().lstFileTypes;
    for (int row = 0; row < list.count(); ++row) list.item(row)->setSelected(true);
    const double save = milliseconds([] { zel::forms::frmFileTypes().cmdSave_Click(); });
    drain();
    const double openTwelve = milliseconds([] { zel::forms::frmFileTypes(); });
    QListWidget& again = *zel::forms::frmFileTypes().lstFileTypes;
    const int kinds = again.count();
    int associated = 0;
    for (int row = 0; row < again.count(); ++row)
        associated += again.item(row)->isSelected() ? 1 : 0;
    // What every start pays: the entries read, none of them rewritten.
    constexpr int kUpdates = 1000;
    int rewritten = 0;
    const double update = milliseconds([&] {
        for (int i = 0; i < kUpdates; ++i) rewritten += zel::UpdateEarlierDesktopEntries();
    });
    for (int row = 0; row < again.count(); ++row) again.item(row)->setSelected(false);
    const double giveUp = milliseconds([] { zel::forms::frmFileTypes().cmdSave_Click(); });
    drain();

    std::printf(
        "options_first_open_ms %.1f\nfiletypes_open_none_ms %.1f\nfiletypes_save_all_ms %.1f\n"
        "filetypes_open_all_ms %.1f\nassociated_after_save %d of %d\n"
        "entry_update_unchanged_us %.1f\nfiletypes_give_all_back_ms %.1f\n",
        options, openNone, save, openTwelve, associated, kinds, update * 1000.0 / kUpdates, giveUp);
    zel::forms::UnloadAll();
    drain();
    zel::forms::SetMain(nullptr);
    return associated == kinds && rewritten == 0 ? 0 : 1;
}

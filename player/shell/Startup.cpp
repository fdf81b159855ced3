#include "player/shell/Startup.h"

#include <QApplication>

#include "player/shell/Failure.h"
#include "player/shell/Forms.h"
#include "player/shell/Modal.h"
#include "player/shell/Settings.h"
#include "player/shell/ShutdownSignals.h"
#include "player/shell/SingleInstance.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

// How long a new instance waits for an earlier one to finish its shut-down.
constexpr int kCloseWaitMs = 10000;

}  // namespace

bool SingleInstanceRuleApplies() {
    bool multiple = false;
    // An unreadable value leaves the rule in force.
    TryStep([&] {
        multiple = ReadBoolSetting(kSectionSettings, QStringLiteral("MultipleInstances"), false);
    });
    return !multiple;
}

int RunPlayer(const QStringList& arguments) {
    QApplication::setQuitOnLastWindowClosed(false);
    SingleInstance instance;
    if (SingleInstanceRuleApplies()) {
        instance.CloseRunningInstance(kCloseWaitMs);
        ReloadSettings();  // read what the earlier instance saved
    }

    frmMain main;
    forms::SetMain(&main);
    // The command line is one path, taken as a whole.
    main.SetCommandLine(arguments.join(u' '));
    QObject::connect(&main, &frmMain::Unloaded, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    main.Form_Load();
    main.show();

    instance.Listen([&main] { return main.windowTitle(); }, [&main] { main.Unload(); });
    InstallShutdownSignalHandlers([&main] { main.Unload(); });
    // The desktop session ending quits the application: save like a close does.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &main, [&main] {
        if (!main.IsUnloading()) main.Unload();
    });
    const int code = QApplication::exec();
    forms::SetMain(nullptr);
    return code;
}

}  // namespace zel

#include "player/shell/Startup.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <cstdio>

#include "player/core/Failure.h"
#include "player/core/Modal.h"
#include "player/core/Settings.h"
#include "player/desktop/FileAssociation.h"
#include "player/mpris/RemoteControl.h"
#include "player/shell/CommandLine.h"
#include "player/shell/Forms.h"
#include "player/shell/ShutdownSignals.h"
#include "player/shell/SingleInstance.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

// How long a new instance waits for an earlier one to finish its shut-down.
constexpr int kCloseWaitMs = 10000;

QString RunsOnItsOwnText() {
    return QCoreApplication::translate(
        "Startup",
        "The Zel_Player that is already running could not be reached or closed in time, so this "
        "one runs on its own beside it.");
}
QString NoClaimText() {
    return QCoreApplication::translate(
        "Startup",
        "Zel_Player found no private folder of yours for the lock that keeps one player running, "
        "so a player already running is not closed and this one runs beside it.");
}

}  // namespace

void CloseRequests::Request() {
    requested_ = true;
    if (main_ && main_->IsUnloading()) return;
    if (!loading_ && ModalDepth() == 0) {
        main_->Unload();
        return;
    }
    // A handler is still running (the load sequence, or one waiting on a box):
    // nothing may wait for a person any more, nothing new may start playing,
    // and the close follows as soon as that handler has finished.
    SuppressModalBoxes();
    if (main_) main_->HoldForClose();
    // Every box goes, not just the top one: a box under it would keep its
    // handler (and the load sequence) waiting for a person who never comes.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QDialog*>(window);
        if (box && box->isVisible() && box->isModal()) box->reject();
    }
    // Asked again until the handler has returned, also while loading: a box
    // opened meanwhile by something outside the seam goes as well.
    QObject* context = main_ ? static_cast<QObject*>(main_) : qApp;
    QTimer::singleShot(10, context, [this] { Request(); });
}

void CloseRequests::LoadFinished() {
    loading_ = false;
    if (requested_) Request();
}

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
    // A termination signal is taken from the very start, so that even a player
    // still loading (or waiting on a message box) saves everything before it ends.
    CloseRequests closer;
    InstallShutdownSignalHandlers([&closer] { closer.Request(); });

    // The instance is claimed and answers before the load sequence, so that a
    // newer start reaches it while it loads or waits on a message box.
    SingleInstance instance;
    QString runsOnItsOwn;  // why this start runs beside another, when it must say so
    if (SingleInstanceRuleApplies()) {
        switch (instance.Claim(kCloseWaitMs, ShutdownSignalReceived)) {
            case SingleInstance::ClaimOutcome::Abandoned:
                return 0;  // ended before anything was loaded: nothing to save
            case SingleInstance::ClaimOutcome::Unsettled:
                runsOnItsOwn = RunsOnItsOwnText();
                break;
            case SingleInstance::ClaimOutcome::Unclaimable:
                runsOnItsOwn = NoClaimText();
                break;
            case SingleInstance::ClaimOutcome::Sole:
            case SingleInstance::ClaimOutcome::Beside:
                break;
        }
        if (!runsOnItsOwn.isEmpty())
            std::fprintf(stderr, "%s: %s\n", qPrintable(kAppTitle), qPrintable(runsOnItsOwn));
        ReloadSettings();  // read what the earlier instance saved
    }
    frmMain* shown = nullptr;
    instance.Listen([&shown] { return shown ? shown->windowTitle() : kAppTitle; },
                    [&closer] { closer.Request(); });

    frmMain main;
    shown = &main;
    forms::SetMain(&main);
    closer.SetMain(&main);
    main.SetStartRequest(StartRequestFrom(arguments, QDir::currentPath()));
    QObject::connect(&main, &frmMain::Unloaded, &instance, &SingleInstance::AnswerClosed);
    QObject::connect(&main, &frmMain::Unloaded, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // The panel first: the start file, list or folder follows once it shows,
    // so nothing the window waits for is GStreamer's start.
    main.DeferStartPath();
    main.Form_Load();
    main.show();
    // The desktop's media controls reach the player once the window is up.
    const auto remote = mpris::StartRemoteControl(main, [&closer] { closer.Request(); });

    // The desktop session ending quits the application: save like a close does.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &main, [&main] {
        if (!main.IsUnloading()) main.Unload();
    });
    // Association entries of an earlier release start one player per file;
    // they get the list code once the window is up (four small reads).
    QTimer::singleShot(0, &main, [] { TryStep([] { UpdateEarlierDesktopEntries(); }); });
    QTimer::singleShot(0, &main, [&main, &closer, runsOnItsOwn] {
        if (!main.IsUnloading()) main.RunStartPath();
        closer.LoadFinished();
        // Settings that cannot be used or kept are said once, when the player is up.
        QTimer::singleShot(0, &main, [&main, runsOnItsOwn] {
            const QString problem = TakeSettingsProblemToReport();
            if (!problem.isEmpty() && !main.IsUnloading())
                MsgBox(problem, vbExclamation, kAppTitle);
            if (!runsOnItsOwn.isEmpty() && !main.IsUnloading())
                MsgBox(runsOnItsOwn, vbExclamation, kAppTitle);
        });
    });
    const int code = QApplication::exec();
    forms::SetMain(nullptr);
    return code;
}

}  // namespace zel

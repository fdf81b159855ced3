// A window with the player's tray icon, for the end-to-end test under Xvfb.
// It minimises the window into the tray and reports on stdout:
//   TRAY <x> <y> <w> <h> hidden=<0|1> tip=<shown tooltip>   the icon is shown
//   NOTRAY visible=<0|1> minimized=<0|1>                    no tray host
//   RESTORED visible=<0|1> icon=<0|1>                       a click brought it back
// Arguments: the tooltip text, then "--expect-tray" to wait for a tray host.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "player/desktop/clsSysTray.h"

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

bool waitFor(const std::function<bool()>& condition, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString tip = args.value(1);
    const bool expectTray = args.contains(QStringLiteral("--expect-tray"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Zel_Player"));
    window.resize(300, 80);
    window.show();
    waitFor([&] { return window.isVisible(); }, 5000);
    if (expectTray) waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 20000);

    zel::clsSysTray tray;
    tray.SetSourceWindow(&window);
    tray.SetToolTip(tip);
    window.showMinimized();
    tray.MinimizeToSysTray();

    if (!tray.InSysTray()) {
        say(QStringLiteral("NOTRAY visible=%1 minimized=%2")
                .arg(int(window.isVisible()))
                .arg(int(window.isMinimized())));
        waitFor([] { return false; }, 60000);
        return 0;
    }
    // The tray host places the icon after it has taken it in.
    waitFor(
        [&] {
            const QRect g = tray.IconGeometry();
            return g.width() > 0 && g.topLeft() != QPoint(0, 0);
        },
        15000);
    const QRect g = tray.IconGeometry();
    say(QStringLiteral("TRAY %1 %2 %3 %4 hidden=%5 tip=%6")
            .arg(g.x())
            .arg(g.y())
            .arg(g.width())
            .arg(g.height())
            .arg(int(!window.isVisible()))
            .arg(tray.ShownToolTip()));
    if (!waitFor([&] { return window.isVisible(); }, 60000)) return 3;
    say(QStringLiteral("RESTORED visible=%1 icon=%2")
            .arg(int(window.isVisible()))
            .arg(int(tray.InSysTray())));
    return 0;
}

// Zel_FilterList: lists the media components installed on this machine by
// category. Takes no arguments; ends when its window closes.
#include <QApplication>

#include "filterlist/GstComponentEnumerator.h"
#include "filterlist/frmMain.h"

int main(int argc, char* argv[]) {
    // In a Wayland session the tool chooses the window system as the player
    // does (X11 through XWayland where it exists), so both look alike; a
    // platform the user chose wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb");
    QApplication app(argc, argv);
    filterlist::frmMain window(
        [] { return std::make_unique<filterlist::GstComponentEnumerator>(); });
    window.Form_Load();
    window.show();
    return QApplication::exec();
}

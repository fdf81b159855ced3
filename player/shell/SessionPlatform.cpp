#include "player/shell/SessionPlatform.h"

#include <QByteArray>

#include "player/core/FileNames.h"

namespace zel {

void SelectPlatformForSession() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return;
    // Without XWayland the toolkit's own default (X11) would find no display.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb");
}

QStringList CommandLineArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << NameFromBytes(argv[i]);
    return arguments;
}

}  // namespace zel

#include <QApplication>

#include "player/desktop/DesktopIcons.h"
#include "player/shell/SessionPlatform.h"
#include "player/shell/Startup.h"

int main(int argc, char* argv[]) {
    zel::SelectPlatformForSession();
    // The command line holds only paths: the toolkit gets only the
    // program name, so that no part of the path is read as one of its options.
    const QStringList arguments = zel::CommandLineArguments(argc, argv);
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    // Every window, the about box and the tray show the player's own picture.
    QApplication::setWindowIcon(zel::PlayerIcon());
    return zel::RunPlayer(arguments);
}

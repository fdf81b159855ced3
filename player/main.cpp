#include <QApplication>

#include "player/core/Translations.h"
#include "player/desktop/DesktopIcons.h"
#include "player/engine/gst/GstGraphFactory.h"
#include "player/shell/SessionPlatform.h"
#include "player/shell/Startup.h"

int main(int argc, char* argv[]) {
    zel::SelectPlatformForSession();
    // The command line holds only paths: the toolkit gets only the
    // program name, so that no part of the path is read as one of its options.
    const QStringList arguments = zel::CommandLineArguments(argc, argv);
    // With a file to play, GStreamer starts beside the window system and the
    // load sequence (after the last change to the environment): the first
    // window never waits for it, the file does where it must. Without one it
    // starts when the user begins to choose a file, so an idle player stays
    // small.
    if (!arguments.isEmpty()) zel::media::StartGstInBackground();
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    zel::InstallTranslations(app);
    // Every window, the about box and the tray show the player's own picture.
    QApplication::setWindowIcon(zel::PlayerIcon());
    const int code = zel::RunPlayer(arguments);
    zel::media::FinishGstStart();  // a close during the start lets it finish first
    return code;
}

/*
 * Hands the engine the movie form, its picture widget and the file-info filter list, fetched on
 * each call, and passes MediaMoved on to the main window.
 */
#include "player/shell/AppEngineHost.h"

#include "player/mediainfo/frmFileInfo.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"
#include "player/video/frmMovie.h"

namespace zel {

QWidget& AppEngineHost::MovieForm() {
    return forms::frmMovie();
}
QWidget& AppEngineHost::PictureTarget() {
    return *forms::frmMovie().picTarget;
}
QListWidget& AppEngineHost::FilterList() {
    return *forms::frmFileInfo().ListFilters;
}
void AppEngineHost::MediaMoved() {
    main_.MediaMoved();
}

}  // namespace zel

#pragma once
// The windows the media engine works in: the video window that holds the
// picture and the file information window's filter list. The player's windows
// provide them; tests provide plain widgets. Everything else the engine has to
// say leaves as an announcement (PlaybackEvents).

class QListWidget;
class QWidget;

namespace zel {

class IEngineHost {
  public:
    virtual ~IEngineHost() = default;
    virtual QWidget& MovieForm() = 0;       // frmMovie (created on first reference)
    virtual QWidget& PictureTarget() = 0;   // picTarget of frmMovie
    virtual QListWidget& FilterList() = 0;  // ListFilters of frmFileInfo
    // The engine has just started, moved or rewound the media: whatever shows
    // the position should follow it again.
    virtual void MediaMoved() {}
};

}  // namespace zel

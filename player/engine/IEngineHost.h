#pragma once
// The controls of other windows that the media engine updates as part of its
// operations. The player's windows provide them; tests provide plain widgets.

class QLabel;
class QListWidget;
class QWidget;

namespace zel {

class cpvSlider;

class IEngineHost {
  public:
    virtual ~IEngineHost() = default;
    virtual QLabel& TrackCaption() = 0;     // lblCurrentTrack of the main window
    virtual cpvSlider& SeekerSlider() = 0;  // SldSeeker of the main window
    virtual cpvSlider& RateSlider() = 0;    // sldRate of the main window
    virtual QWidget& MovieForm() = 0;       // frmMovie (created on first reference)
    virtual QWidget& PictureTarget() = 0;   // picTarget of frmMovie
    virtual QListWidget& FilterList() = 0;  // ListFilters of frmFileInfo
    // The engine has just started, moved or rewound the media: whatever shows
    // the position should follow it again.
    virtual void MediaMoved() {}
};

}  // namespace zel

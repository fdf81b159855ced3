#pragma once
// The media engine: holds at most one media graph, the one of the current file,
// and offers open, play, pause, stop, seek, rate, volume, balance, video
// geometry, full screen and filter inspection. Several operations update
// controls of the player's windows (through IEngineHost) as part of their
// contract.

#include <QString>
#include <memory>

#include "player/engine/IEngineHost.h"
#include "player/engine/MediaInterfaces.h"

class QWidget;

namespace zel {

class clsDShowControl {
  public:
    clsDShowControl(std::shared_ptr<media::IGraphFactory> factory, IEngineHost& host);
    ~clsDShowControl();
    clsDShowControl(const clsDShowControl&) = delete;
    clsDShowControl& operator=(const clsDShowControl&) = delete;

    void DS_Remove();
    void DS_OpenFile(const QString& FileName, int rectTop, int rectLeft, int rectWidth,
                     int rectHeight, QWidget* hWndTarget);
    void DS_Play(bool DontResetSpeed);
    void DS_Pause();
    void DS_Stop();
    void DS_Seek(double Amount);
    bool DS_StillPlaying(long msTimeout);
    double DS_GetRate();
    void DS_SetRate(double newRate);
    double DS_GetDuration();
    double DS_GetPosition();
    void DS_SetPosition(double newPosition);
    long DS_GetVolume();
    void DS_SetVolume(long newVolume);
    long DS_GetBalance();
    void DS_SetBalance(long newBalance);
    void MovieResizeAuto();
    void GetResolution();
    void FullScreen();
    void Pause_Unpause();
    void HotkeyResize(long lngHotkey);
    void GetMovieBitRate();
    void RefreshFilters();
    void ShowProperties();
    void SetFilterInfo();

    // Fields, in declaration order; "held" means not empty.
    std::shared_ptr<media::IBasicAudio> objBasicAudio;
    std::shared_ptr<media::IBasicVideo> objBasicVideo;
    std::shared_ptr<media::IMediaEvent> objMediaEvent;
    std::shared_ptr<media::IVideoWindow> objVideoWindow;
    std::shared_ptr<media::IMediaControl> objMediaControl;
    std::shared_ptr<media::IMediaPosition> objMediaPosition;
    std::shared_ptr<media::IFilterInfo> objSelectedFilter;

  private:
    bool PlayPrepare(bool DontResetSpeed);
    void PlayStart();

    std::shared_ptr<media::IGraphFactory> factory_;
    IEngineHost& host_;
};

}  // namespace zel

#include "player/engine/clsDShowControl.h"

namespace zel {

clsDShowControl::clsDShowControl(std::shared_ptr<media::IGraphFactory> factory,
                                 IEngineHost& host)
    : factory_(std::move(factory)), host_(host) {}

clsDShowControl::~clsDShowControl() = default;

void clsDShowControl::DS_Remove() {}
void clsDShowControl::DS_OpenFile(const QString&, int, int, int, int, QWidget*) {}
void clsDShowControl::DS_Play(bool) {}
void clsDShowControl::DS_Pause() {}
void clsDShowControl::DS_Stop() {}
void clsDShowControl::DS_Seek(double) {}
bool clsDShowControl::DS_StillPlaying(long) { return false; }
double clsDShowControl::DS_GetRate() { return 0; }
void clsDShowControl::DS_SetRate(double) {}
double clsDShowControl::DS_GetDuration() { return 0; }
double clsDShowControl::DS_GetPosition() { return 0; }
void clsDShowControl::DS_SetPosition(double) {}
long clsDShowControl::DS_GetVolume() { return 0; }
void clsDShowControl::DS_SetVolume(long) {}
long clsDShowControl::DS_GetBalance() { return 0; }
void clsDShowControl::DS_SetBalance(long) {}
void clsDShowControl::MovieResizeAuto() {}
void clsDShowControl::GetResolution() {}
void clsDShowControl::FullScreen() {}
void clsDShowControl::Pause_Unpause() {}
void clsDShowControl::HotkeyResize(long) {}
void clsDShowControl::GetMovieBitRate() {}
void clsDShowControl::RefreshFilters() {}
void clsDShowControl::ShowProperties() {}
void clsDShowControl::SetFilterInfo() {}

}  // namespace zel

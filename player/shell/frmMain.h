#pragma once
// The main window: the borderless panel with the picture buttons, the four
// sliders, the track caption and the time display. It owns the media engine,
// the always-on-top switch and the tray icon for the whole run, runs the load
// sequence when it is created and the shut-down sequence when it closes.

#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "player/core/ZelForm.h"
#include "player/desktop/clsSysTray.h"
#include "player/dialogs/Cmdlg.h"
#include "player/engine/MediaInterfaces.h"
#include "player/engine/clsDShowControl.h"
#include "player/shell/AppEngineHost.h"
#include "player/shell/CommandLine.h"
#include "player/shell/Hotkeys.h"
#include "player/shell/PictureButton.h"
#include "player/shell/PlaybackController.h"
#include "player/shell/PlaylistWalk.h"
#include "player/shell/ResumeStore.h"
#include "player/shell/ScrollingCaption.h"
#include "player/shell/clsOnTop.h"
#include "player/shell/cpvSlider.h"

namespace zel {

class AboveThePanel;
class TrayMenu;

class frmMain : public ZelForm {
    Q_OBJECT
  public:
    // `graphFactory` builds the engine's media graphs; the desktop's GStreamer
    // graphs when none is given.
    explicit frmMain(std::shared_ptr<media::IGraphFactory> graphFactory = nullptr);
    ~frmMain() override;

    // The path named on the command line, taken as a whole.
    void SetCommandLine(const QString& commandLine) { startPaths_ = {commandLine}; }
    // The paths the command line names (see StartPathsFrom): one is played,
    // shown or loaded as today; several go to the playlist, the first plays.
    void SetStartPaths(const QStringList& paths) { startPaths_ = paths; }
    // The paths, and whether they are only added to the playlist ("--add").
    void SetStartRequest(const StartRequest& request) {
        startPaths_ = request.paths;
        addOnly_ = request.addOnly;
    }

    // Creates the media engine on the window's graph factory; the panel, the
    // tray and the tick follow its announcements from then on.
    void CreateEngine();
    void PrepareEngine();

    // The playback operations every door calls.
    PlaybackController& Playback() { return playback_; }

    // The load sequence.
    void Form_Load() override;
    // The panel comes first: the load sequence then stops before the start
    // path, which RunStartPath handles once the main window shows, its open
    // finishing in the background.
    void DeferStartPath() { startPathDeferred_ = true; }
    void RunStartPath();

    // Starts the file just opened with DS_OpenFile (counts, video window, timer).
    void PlayFile(const QString& strFileToPlay);
    // Opens a file in the engine, its picture fitted to the video window;
    // `opened` runs once it is open (at once when the engine has no graph to
    // wait for).
    void OpenInEngine(const QString& path, std::function<void()> opened);
    std::optional<TrackStretch> StretchOfCurrentEntry(const QString& path) const;
    // Opens and starts a playlist entry by its full path; `afterStart` runs
    // after the start.
    void PlayListPlay(const QString& strClickedFile, std::function<void()> afterStart = {});
    // Reads the kept resume points (start-up; frmMain_Resume.cpp).
    void LoadResumePoints();
    // The size text of a byte count, e.g. "52,500"; the argument receives it too.
    QString BytesToKB(QString& strFileSize);

    // Both do nothing while the always-on-top object does not exist.
    void AlwaysFormOnTop(QWidget* lngFrmHwnd);
    void NoFormOnTop(QWidget* lngFrmHwnd);
    // Makes a window topmost or normal as the in-memory AlwaysOnTop says.
    void ApplyOnTopSetting(QWidget* lngFrmHwnd);

    // The controls the media engine updates.
    IEngineHost& EngineHost() { return engineHost_; }

    // The tray icon's menu, middle click (pause) and wheel (volume), on the
    // tray object gSysTray holds now.
    void ConnectTray();
    TrayMenu* TrayIconMenu() const { return trayMenu_.get(); }

    // Swaps the repeat pictures so the button shows the picture matching blnRepeat.
    void SwapRepeatPictures();

    // Keys the video window forwards as well (the playback operations).
    void FastForward_key() { playback_.RunKey(KeyCommand::FastForward); }
    void Rewind_key() { playback_.RunKey(KeyCommand::Rewind); }
    void VolumeUp_key() { playback_.VolumeUp(); }
    void VolumeDown_key() { playback_.VolumeDown(); }

    // Commands of the picture buttons, the captions and the timers.
    void imgOpenFile_Click();
    void imgPlay_Click();
    void imgPause_Click();
    void imgStop_Click();
    void imgRepeat_Click();
    void imgNext_Click();
    void imgPrev_Click();
    void lblCurrentTrack_DblClick();
    void lblTime_Click();
    // The progress tick: position, time, captions and the end of the file.
    void tmrTimer_Timer();
    // The engine announced the end of the file: the tick runs at once.
    void TickAtEnd();
    // The engine moved the media (play, seek, stop, a new file): a tick that
    // rests at the end of a file runs again.
    void MediaMoved();
    // Something the tick shows or acts on changed: a resting tick runs again.
    void WakeTick();
    // A close is on its way, waiting for the load sequence or a box to end:
    // the tick stops and starts no other entry (a dismissed play-error box
    // would otherwise let it walk on to the next one).
    void HoldForClose();
    // The playlist window goes against the main window's left edge, at its
    // top; the docking follows the main window from there.
    void DockPlayListAtLeft();
    void tmrFullScreen_Timer();
    // A key of the main window's key table.
    void Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The command of a key of either window: the window's own (open, options,
    // quit) here, the playback operations through the controller.
    void RunKey(KeyCommand command);
    // Files and folders dropped on the main window: all go to the playlist, the first plays.
    void DropItems(const QList<QUrl>& items);

    // Objects owned for the whole run.
    std::unique_ptr<clsDShowControl> clDShow;
    std::unique_ptr<clsOnTop> clAlwaysOnTop;
    std::unique_ptr<clsSysTray> gSysTray;
    // The shared file dialog, created on first use: reach it through FileDialog().
    std::unique_ptr<Cmdlg> cdOpenFile;
    Cmdlg& FileDialog();

    bool blnRepeat = false;       // key Repeat
    bool blnShowElapsed = false;  // key Timer: elapsed (True) or remaining time

    PictureButton* imgOpenFile = nullptr;
    PictureButton* imgPrev = nullptr;
    PictureButton* imgPlay = nullptr;
    PictureButton* imgPause = nullptr;
    PictureButton* imgStop = nullptr;
    PictureButton* imgNext = nullptr;
    PictureButton* imgPlayList = nullptr;
    PictureButton* imgRepeat = nullptr;
    PictureButton* imgRepeat2 = nullptr;
    PictureButton* imgTemp = nullptr;
    PictureButton* imgAbout = nullptr;
    PictureButton* imgMinimize = nullptr;
    PictureButton* imgClose = nullptr;
    ScrollingCaption* lblCurrentTrack = nullptr;
    QLabel* lblTime = nullptr;
    cpvSlider* SldSeeker = nullptr;
    cpvSlider* SldVolume = nullptr;
    cpvSlider* sldBalance = nullptr;
    cpvSlider* sldRate = nullptr;
    QTimer* tmrTimer = nullptr;
    QTimer* tmrFullScreen = nullptr;
    QTimer* TimerFormMover = nullptr;

    // The playlist button shows or hides the playlist window; the settings
    // button shows the options dialog below the main window or hides it.
    void imgPlayList_Click();
    void imgAbout_Click();
    // Minimised: into the tray, with the playlist window; back to normal: the
    // playlist window too, docked again when docking is on.
    void Form_Resize();
    void QueueForm_Resize();

    // The main popup menu, opened by the right button on the panel; it lives
    // on the file-type window.
    QMenu* PopupMenu();
    // Fine tune: a typed playing position or speed.
    void mnuTunePosition_Click();
    void mnuTuneSpeed_Click();

  Q_SIGNALS:
    // The shut-down sequence has finished: the process may end.
    void Unloaded();

  protected:
    // The shut-down sequence.
    void Form_Unload() override;
    void paintEvent(QPaintEvent* event) override;
    // The docked playlist follows every move (frmMain_Docking.cpp).
    void moveEvent(QMoveEvent* event) override;
    // Minimising and restoring (frmMain_Window.cpp).
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The borderless panel is moved by dragging its background.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Clicks on the time display and double clicks on the track caption.
    bool eventFilter(QObject* watched, QEvent* event) override;

  public:
    // The caption's words for the current file: "Artist - Title" from the
    // playlist's tags, or from the file read off this thread, else its name.
    // The panel, the tray's tooltip and the video window's title show them.
    void ShowTrackCaption();

  private:
    friend class PlaybackController;

    // How a file that was just opened starts.
    enum class StartKind {
        NewFile,    // opened by the user: counted, full screen when so set
        ListEntry,  // a playlist entry: counted, a failure already told is not told again
        Replay,     // the Play button starts the current file again: not counted
    };
    void StartOpenedFile(const QString& path, StartKind kind);
    // A playlist entry the engine plays right after the one before: counted
    // and shown as a started entry of sound.
    void StartFollowingFile();
    // The walk's answers when the engine can play the next entry without a gap.
    QString ChooseFollowingEntry(const QString& after);
    bool FollowingEntryStarts(const QString& path, bool video);
    void RestartFollowingEntry(const std::optional<FollowingEntry>& entry, const QString& path);
    // The panel and the tray follow the engine's announcements.
    void FollowEngine();
    void ReadCaptionTags(const QString& path);
    void TakeButtonStep(const ButtonStep& step);

    // What the panel shows, so that a tick touches a control only on a change.
    struct ShownByTick {
        int time = -1;
        bool elapsed = true;
        int listCount = -1;
        int moviePosition = -1;
        int movieLength = -1;
        QString movieCaption;
        QString waiting;  // a stream's wait ("Buffering…") in place of the time
    };

    void ConnectPlaybackCommands();
    void ConnectWindowCommands();
    void ConnectSliders();
    void ConnectSliderWheels();
    void ShowTickTime(double position, int remaining);
    QString StreamWaitText() const;
    void FitTimeDisplay(const QString& text);
    void ShowStreamTitle(const QString& title);
    void ShowTickCaptions(double position, int length);
    bool EngineAtEnd(double duration);
    void RestTick();
    bool EndedInError();
    // Returns true when the file rests at its end (nothing follows). A skip
    // by the user (`byUser`) never stops there.
    bool AtEndOfFile(double duration, bool byUser = false);
    // Near the end of a video the engine prepares the graph of the entry the
    // end will start, where the walk already knows it (KnownNextEntry).
    void PrepareNextVideo(double position, double duration);
    QString KnownNextEntry() const;
    void PlayRow(int row, std::function<void()> afterStart = {});
    void PlayOpenedRow(int row);
    // The entry at `row` becomes current, and its file the current file.
    void MakeRowCurrent(int row);
    void SkipToEnd();
    void ShowPicture(const QString& path);

    void BuildControls();
    void ConnectCommands();
    bool CreateOwnedObjects();
    void ReadSettings();
    void PlaceWindows();
    QRect PanelFrameAsShown() const;
    void PlacePlaylistBesidePanel();
    void PlaceClearOfPanel(QWidget& window);
    static constexpr int kGapToPanel = 4;  // pixels between the panel and a window beside it
    void ApplyPreferences();
    void HandleStartPath();
    void SaveSettings();
    QString StartPath() const;
    void LoadPlaylistFromStart(const QString& path);
    // The list of the last run (or the last playlist loaded, before any list
    // was kept); the saved list's current entry becomes the current file.
    void RestoreList();
    // Where listening stopped (frmMain_Resume.cpp): read at start, the last
    // entry taken up again when so set, long files followed by the tick and
    // offered again, everything kept at shut-down.
    void ResumeAtStart();
    void FollowLongFile(double position, double duration);
    void OfferLongFilePosition(const QString& path);
    void KeepResumePoints();
    ResumeStore resume_;
    bool offeringPosition_ = false;

    ShownByTick shown_;
    // Entries that failed in a row while the playlist was walked; the walk
    // stops once a whole round has failed, until the next user command.
    int failedInARow_ = 0;
    bool walking_ = false;
    // Chosen when the engine asked for the entry that follows without a gap,
    // oldest first, until each is heard; dropped by any other start.
    std::deque<FollowingEntry> following_;
    // The tick stopped itself because the file rests at its end.
    bool tickResting_ = false;
    // The tick is asking the engine for news: an end it announces is the tick's.
    bool ticking_ = false;
    // Tags read for the caption of a file the playlist had none for.
    QString captionTagsPath_;
    QString captionTitle_;
    QString captionArtist_;
    bool closeOnItsWay_ = false;
    // The load sequence handles the start path: its open finishes before it goes on.
    bool loading_ = false;
    bool startPathDeferred_ = false;

    std::shared_ptr<media::IGraphFactory> graphFactory_;
    // Dialogs and boxes open above the panel while it stays on top.
    std::unique_ptr<AboveThePanel> aboveThePanel_;
    std::unique_ptr<TrayMenu> trayMenu_;
    WheelSteps trayWheel_{5};  // volume percent to a notch on the tray icon
    AppEngineHost engineHost_;
    PlaybackController playback_{*this};
    QStringList startPaths_;
    bool addOnly_ = false;
    // The window places read at start, by key, as stored (for sessions in which
    // the player cannot place its windows, which save them back unchanged).
    std::map<QString, QString> placesAtStart_;
    // The play counters as stored at start, by key: what another instance
    // adds meanwhile is kept at shut-down.
    std::map<QString, long> countsAtStart_;
    // A left press on the panel: where it was (global), until it turns into a
    // window move or is released. The move starts only once the mouse has
    // travelled the desktop's drag distance, so a double click stays a click.
    std::optional<QPoint> pressedAt_;
    // Where the background was grabbed, from the window's top left corner.
    QPoint grabOffset_;
    // The grab while the player moves the window itself.
    std::optional<QPoint> manualDragOffset_;
    // Whether the player moves its window itself (everywhere but on Wayland,
    // where only the compositor may).
    static bool MovesItsOwnWindows();
};

// Whether a press at `pressedAt` that is now at `now` has become a window move:
// once it has travelled the drag distance (at least one pixel).
bool StartsWindowMove(QPoint pressedAt, QPoint now, int dragDistance);

}  // namespace zel

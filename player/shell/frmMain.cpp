#include "player/shell/frmMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

#include "player/core/Failure.h"
#include "player/core/FileNames.h"
#include "player/core/Functions.h"
#include "player/core/Modal.h"
#include "player/core/PlayerState.h"
#include "player/core/Settings.h"
#include "player/core/Units.h"
#include "player/core/WindowPlace.h"
#include "player/desktop/Transparancy.h"
#include "player/desktop/TrayMenu.h"
#include "player/desktop/frmFileTypes.h"
#include "player/desktop/frmOptions.h"
#include "player/dialogs/frmAbout.h"
#include "player/dialogs/frmHelp.h"
#include "player/engine/gst/GstGraphFactory.h"
#include "player/mediainfo/frmFileInfo.h"
#include "player/playlist/PlaylistAutosave.h"
#include "player/playlist/PlaylistFiles.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/AboveThePanel.h"
#include "player/shell/FocusRing.h"
#include "player/shell/Forms.h"
#include "player/shell/KeyboardAccess.h"
#include "player/shell/PlaybackAnnouncer.h"
#include "player/video/frmMovie.h"

namespace zel {
namespace {

const QString kS = kSectionSettings;

// Designed place of the main window, in twips.
constexpr int kMainLeft = 4470;
constexpr int kMainTop = 4245;
constexpr int kMainWidth = 5565;
constexpr int kMainHeight = 1440;
constexpr int kOffScreenLimit = 30000;
// The volume slider's own starting value, used until a volume has been saved.
constexpr int kStartVolume = 100;

// Nominal size of the video window, whose real size depends on the file, for
// the off-screen rule on its stored place (pixels).
constexpr int kNominalMovieWidth = 320;
constexpr int kNominalMovieHeight = 240;
// No window is restored smaller than this (pixels), whatever the store says.
constexpr QSize kSmallestWindow(100, 60);

bool isOffScreen(double place) {
    return place > kOffScreenLimit || place < -kOffScreenLimit;
}

QSize smallestSize(const QWidget& window) {
    return window.minimumSize().expandedTo(window.minimumSizeHint()).expandedTo(kSmallestWindow);
}

QString FirstRunText() {
    return QCoreApplication::translate(
        "frmMain",
        "If this is the first time the program is started, it is recommended that you take a "
        "moment to configure what file types you wish to associate with Zel_Player.");
}

}  // namespace

frmMain::frmMain(std::shared_ptr<media::IGraphFactory> graphFactory)
    : ZelForm(nullptr, Qt::Window | Qt::FramelessWindowHint),
      graphFactory_(std::move(graphFactory)),
      engineHost_(*this) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kAppTitle);
    setAcceptDrops(true);
    setFixedSize(TwipsToPixels(kMainWidth), TwipsToPixels(kMainHeight));
    move(TwipsToPixels(kMainLeft), TwipsToPixels(kMainTop));
    BuildControls();
    ConnectCommands();
    aboveThePanel_ =
        std::make_unique<AboveThePanel>(*this, [] { return playerState().AlwaysOnTop; });
}

// The resting tick listens to the playlist's entries; a playlist that goes
// while this window is taken down must not wake it.
frmMain::~frmMain() {
    if (forms::IsLoaded<frmPlayList>()) forms::frmPlayList().lstPlayList->model()->disconnect(this);
}

void frmMain::CreateEngine() {
    auto factory = graphFactory_ ? graphFactory_ : media::CreateGstGraphFactory();
    clDShow = std::make_unique<clsDShowControl>(std::move(factory), engineHost_);
    FollowEngine();
    new PlaybackAnnouncer(clDShow->Events(), *lblCurrentTrack);
    connect(&clDShow->Events(), &PlaybackEvents::Started, this, [this](const QString& path, bool) {
        playback_.ApplyStreamChoices(path);
        // Asked once the start is done with, never inside the engine's notice.
        QMetaObject::invokeMethod(
            this, [this, path] { OfferLongFilePosition(path); }, Qt::QueuedConnection);
    });
    clDShow->ContinueWith(
        {[this](const QString& after) { return ChooseFollowingEntry(after); },
         [this](const QString& path, bool video) { return FollowingEntryStarts(path, video); }});
}

void frmMain::BuildControls() {
    // `focus` is the control's place in the Tab order, which reads the panel
    // as text: row by row, left to right (0: Tab never reaches it). `name` is
    // what assistive technology calls it.
    std::vector<std::pair<int, QWidget*>> focusOrder;
    struct ButtonDesign {
        PictureButton*& field;
        const char* name;
        Art picture;
        const char* tooltip;
        QRect place;            // pixels
        int pressedShrink = 0;  // pixels less high while pressed; 0: no pressed look
        const char* accessibleName = nullptr;
        int focus = 0;
    };
    const int row = 58;
    const int size = 21;
    auto at = [&](int i) { return QRect(162 + i * 23, row, size, size); };
    const ButtonDesign buttons[] = {
        {imgPrev, "imgPrev", Art::Previous, QT_TRANSLATE_NOOP("frmMain", "Previous file"), at(0), 3,
         QT_TRANSLATE_NOOP("frmMain", "Previous"), 8},
        {imgPlay, "imgPlay", Art::Play, QT_TRANSLATE_NOOP("frmMain", "Play"), at(1), 3,
         QT_TRANSLATE_NOOP("frmMain", "Play"), 9},
        {imgPause, "imgPause", Art::Pause, QT_TRANSLATE_NOOP("frmMain", "Pause / Unpause"), at(2),
         3, QT_TRANSLATE_NOOP("frmMain", "Pause"), 10},
        {imgStop, "imgStop", Art::Stop, QT_TRANSLATE_NOOP("frmMain", "Stop"), at(3), 3,
         QT_TRANSLATE_NOOP("frmMain", "Stop"), 11},
        {imgNext, "imgNext", Art::Next, QT_TRANSLATE_NOOP("frmMain", "Next file"), at(4), 3,
         QT_TRANSLATE_NOOP("frmMain", "Next"), 12},
        {imgOpenFile, "imgOpenFile", Art::Open, QT_TRANSLATE_NOOP("frmMain", "Open File"), at(5), 1,
         QT_TRANSLATE_NOOP("frmMain", "Open"), 13},
        {imgPlayList, "imgPlayList", Art::PlayList,
         QT_TRANSLATE_NOOP("frmMain", "Open / Close Playlist"), at(6), 1,
         QT_TRANSLATE_NOOP("frmMain", "Playlist"), 14},
        {imgRepeat, "imgRepeat", Art::RepeatOff, QT_TRANSLATE_NOOP("frmMain", "Repeat On/Off"),
         at(7), 0, QT_TRANSLATE_NOOP("frmMain", "Repeat"), 15},
        {imgAbout, "imgAbout", Art::Settings, QT_TRANSLATE_NOOP("frmMain", "Settings"), at(8), 1,
         QT_TRANSLATE_NOOP("frmMain", "Settings"), 16},
        {imgRepeat2, "imgRepeat2", Art::RepeatOn, nullptr, at(7)},
        {imgTemp, "imgTemp", Art::None, nullptr, at(7)},
        {imgMinimize, "imgMinimize", Art::Minimize, nullptr, QRect(335, 7, 13, 13), 0,
         QT_TRANSLATE_NOOP("frmMain", "Minimize"), 3},
        {imgClose, "imgClose", Art::Close, nullptr, QRect(351, 7, 13, 13), 0,
         QT_TRANSLATE_NOOP("frmMain", "Close"), 4},
    };
    for (const ButtonDesign& b : buttons) {
        b.field = new PictureButton(b.picture, this);
        b.field->setObjectName(QLatin1String(b.name));
        if (b.tooltip) b.field->setToolTip(QCoreApplication::translate("frmMain", b.tooltip));
        b.field->setGeometry(b.place);
        b.field->SetPressedShrink(b.pressedShrink);
        if (b.accessibleName)
            b.field->setAccessibleName(QCoreApplication::translate("frmMain", b.accessibleName));
        if (b.focus)
            focusOrder.emplace_back(b.focus, b.field);
        else
            b.field->setFocusPolicy(Qt::NoFocus);
    }
    imgRepeat->SetOnPicture(Art::RepeatOn);
    imgRepeat2->hide();
    imgTemp->hide();

    lblCurrentTrack = new ScrollingCaption(this);
    lblCurrentTrack->setObjectName(QStringLiteral("lblCurrentTrack"));
    lblCurrentTrack->setToolTip(
        QCoreApplication::translate("frmMain", "Double click here for more info"));
    lblCurrentTrack->setAlignment(Qt::AlignCenter);
    lblCurrentTrack->setFont(QFont(QStringLiteral("Verdana"), 8));
    lblCurrentTrack->setStyleSheet(QStringLiteral("color: cyan; background: black;"));
    lblCurrentTrack->setGeometry(9, 8, 262, 15);

    lblTime = new QLabel(QStringLiteral("00:00"), this);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setToolTip(QCoreApplication::translate("frmMain", "Click to switch Timer mode"));
    lblTime->setAlignment(Qt::AlignCenter);
    QFont timeFont(QStringLiteral("Verdana"), 8);
    timeFont.setBold(true);
    lblTime->setFont(timeFont);
    lblTime->setStyleSheet(QStringLiteral("color: rgb(128, 255, 128); background: black;"));
    lblTime->setGeometry(272, 8, 52, 15);
    // The caption and the time display read as labels; Tab reaches them too,
    // and Enter does what their click does (see KeyboardAccess).
    for (auto [label, focus] :
         {std::pair<QLabel*, int>{lblCurrentTrack, 1}, std::pair{lblTime, 2}}) {
        label->setFocusPolicy(Qt::TabFocus);
        focusOrder.emplace_back(focus, label);
    }

    // Steps: what an arrow key (single) and Page Up/Down (page) move the slider
    // by, shown to assistive technology as its step.
    struct SliderDesign {
        cpvSlider*& field;
        const char* name;
        QRect twips;
        int min;
        int max;
        const char* tooltip;
        const char* accessibleName;
        int singleStep;
        int pageStep;
        int focus;
    };
    // clang-format off
    const SliderDesign sliders[] = {
        {SldSeeker, "SldSeeker", {135, 525, 5310, 150}, 0, 10,
         QT_TRANSLATE_NOOP("frmMain", "Position slider"), QT_TRANSLATE_NOOP("frmMain", "Position"), 5, 30, 5},
        {SldVolume, "SldVolume", {1140, 855, 1185, 150}, 0, 100,
         QT_TRANSLATE_NOOP("frmMain", "Audio Volume"), QT_TRANSLATE_NOOP("frmMain", "Volume"), 1, 10, 7},
        {sldBalance, "sldBalance", {90, 870, 765, 120}, -10000, 10000,
         QT_TRANSLATE_NOOP("frmMain", "Audio Balance"), QT_TRANSLATE_NOOP("frmMain", "Balance"), 100, 1000, 6},
        {sldRate, "sldRate", {1140, 1215, 1185, 120}, 10, 200,
         QT_TRANSLATE_NOOP("frmMain", "Playing Speed"), QT_TRANSLATE_NOOP("frmMain", "Speed"), 1, 10, 17},
    };
    // clang-format on
    for (const SliderDesign& s : sliders) {
        s.field = new cpvSlider(this);
        s.field->setObjectName(QLatin1String(s.name));
        s.field->setRange(s.min, s.max);
        s.field->setToolTip(QCoreApplication::translate("frmMain", s.tooltip));
        s.field->setGeometry(TwipsToPixels(s.twips.x()), TwipsToPixels(s.twips.y()),
                             TwipsToPixels(s.twips.width()), TwipsToPixels(s.twips.height()));
        s.field->setAccessibleName(QCoreApplication::translate("frmMain", s.accessibleName));
        s.field->setSingleStep(s.singleStep);
        s.field->setPageStep(s.pageStep);
        focusOrder.emplace_back(s.focus, s.field);
    }
    std::sort(focusOrder.begin(), focusOrder.end());
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    new FocusRing(this);
    auto* keyboard = new KeyboardAccess(*this, [this](QPoint where) { PopupMenu()->popup(where); });
    keyboard->ActivateWith(lblCurrentTrack,
                           [this] { RunCommand([this] { lblCurrentTrack_DblClick(); }); });
    keyboard->ActivateWith(lblTime, [this] { lblTime_Click(); });
    SldSeeker->setEnabled(false);
    SldVolume->SetValue(kStartVolume);
    sldRate->SetValue(100);

    tmrTimer = new QTimer(this);
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer->setInterval(250);
    tmrFullScreen = new QTimer(this);
    tmrFullScreen->setObjectName(QStringLiteral("tmrFullScreen"));
    tmrFullScreen->setInterval(100);
    // The docked playlist follows the main window from its move events
    // (moveEvent), so the mover timer is never started: an idle player wakes
    // for nothing.
    TimerFormMover = new QTimer(this);
    TimerFormMover->setObjectName(QStringLiteral("TimerFormMover"));
    TimerFormMover->setInterval(5);
}

void frmMain::ConnectCommands() {
    connect(imgClose, &PictureButton::Click, this, [this] { Unload(); });
    connect(imgMinimize, &PictureButton::Click, this,
            [this] { setWindowState(windowState() | Qt::WindowMinimized); });
    ConnectWindowCommands();
    ConnectPlaybackCommands();
}

void frmMain::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintMainBackground(p, QRectF(rect()));
}

void frmMain::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        PopupMenu()->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    pressedAt_ = event->globalPosition().toPoint();
    grabOffset_ = *pressedAt_ - pos();
}

// Once the press has travelled the drag distance the window follows the
// pointer, the grabbed point staying under it. Where the player places its own
// windows (X11) it moves the window itself, so that the window keeps up with
// the pointer exactly; elsewhere the window system moves it.
void frmMain::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->globalPosition().toPoint();
    if (manualDragOffset_) {
        move(at - *manualDragOffset_);
        return;
    }
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) return;
    if (!StartsWindowMove(*pressedAt_, at, QApplication::startDragDistance())) return;
    pressedAt_.reset();
    if (!MovesItsOwnWindows() && windowHandle() && windowHandle()->startSystemMove()) return;
    manualDragOffset_ = grabOffset_;
    move(at - *manualDragOffset_);
}

void frmMain::mouseReleaseEvent(QMouseEvent*) {
    pressedAt_.reset();
    manualDragOffset_.reset();
}

bool frmMain::MovesItsOwnWindows() {
    return QGuiApplication::platformName() != QLatin1String("wayland");
}

bool StartsWindowMove(QPoint pressedAt, QPoint now, int dragDistance) {
    return (now - pressedAt).manhattanLength() >= std::max(dragDistance, 1);
}

void frmMain::AlwaysFormOnTop(QWidget* lngFrmHwnd) {
    if (clAlwaysOnTop) clAlwaysOnTop->MakeTopMost(lngFrmHwnd);
}
void frmMain::NoFormOnTop(QWidget* lngFrmHwnd) {
    if (clAlwaysOnTop) clAlwaysOnTop->MakeNormal(lngFrmHwnd);
}

void frmMain::ApplyOnTopSetting(QWidget* lngFrmHwnd) {
    playerState().AlwaysOnTop ? AlwaysFormOnTop(lngFrmHwnd) : NoFormOnTop(lngFrmHwnd);
}

Cmdlg& frmMain::FileDialog() {
    if (!cdOpenFile) cdOpenFile = std::make_unique<Cmdlg>();
    return *cdOpenFile;
}

void frmMain::SwapRepeatPictures() {
    imgTemp->SetPicture(imgRepeat->Picture());
    imgRepeat->SetPicture(imgRepeat2->Picture());
    imgRepeat2->SetPicture(imgTemp->Picture());
}

// ---- Load sequence ------------------------------------------------------------

void frmMain::Form_Load() {
    // The window's own key handler sees every key a focused control leaves
    // (Space and Enter on a button, the arrows on a slider are the control's).
    // The window itself holds the focus at start, so that its keys act as
    // designed until Tab moves the focus to a control.
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);

    if (!CreateOwnedObjects()) return;
    ReadSettings();
    PlaceWindows();
    ApplyPreferences();
    if (startPathDeferred_) return;
    loading_ = true;
    HandleStartPath();
    loading_ = false;
}

// After the panel has shown: what the start brings (a video window, a box)
// comes up above it, and the open never holds the panel's event loop.
void frmMain::RunStartPath() {
    if (!startPathDeferred_ || !clDShow) return;
    startPathDeferred_ = false;
    HandleStartPath();
}

// Steps 2 to 5: the first failure ends the load handler.
bool frmMain::CreateOwnedObjects() {
    const std::function<void()> steps[] = {
        [this] { CreateEngine(); },
        [this] { clAlwaysOnTop = std::make_unique<clsOnTop>(); },
        [this] {
            gSysTray = std::make_unique<clsSysTray>();
            gSysTray->SetSourceWindow(this);
            ConnectTray();
        },
        [this] { blnShowElapsed = true; },
    };
    for (const auto& step : steps) {
        if (!TryStep(step)) return false;
    }
    return true;
}

// Steps 6 to 8: volume, repeat and time display mode; each failing read is skipped.
void frmMain::ReadSettings() {
    RunSkipping({
        [&] { SldVolume->SetValue(ReadLongSetting(kS, "Volume", SldVolume->Value())); },
        [&] { blnRepeat = ReadBoolSetting(kS, "Repeat", blnRepeat); },
        [&] { blnShowElapsed = ReadBoolSetting(kS, "Timer", blnShowElapsed); },
    });
}

// Steps 9 to 14: the main, playlist and video window places, and the counters.
void frmMain::PlaceWindows() {
    PlayerState& s = playerState();
    const bool placing = CanPlaceWindows();
    // Reads a place in twips and keeps what was read, so that a session that
    // cannot place windows saves it back unchanged. The off-screen rule then
    // tests the value read, so that it is not blurred by whole-pixel placement.
    auto readTwips = [this](const char* key, double current) {
        const QString text = ReadSetting(kS, QLatin1String(key), QString::number(current));
        const double twips = ToNumber(text);
        placesAtStart_[QLatin1String(key)] = text.trimmed();
        return twips;
    };
    auto placesStored = [](const char* left, const char* top) {
        return !ReadSetting(kS, QLatin1String(left), QString()).isEmpty() ||
               !ReadSetting(kS, QLatin1String(top), QString()).isEmpty();
    };
    auto keepPlace = [this](const char* key, double current) {
        placesAtStart_.try_emplace(QLatin1String(key), QString::number(std::lround(current)));
    };
    // The off-screen rule: a place beyond the limit on either axis (a window
    // closed while minimised), or a window of which too little lies on the
    // desktop, has its top-left corner put at the middle of the screen.
    auto moveToScreenMiddleIfOffScreen = [placing](QWidget& window, double left, double top) {
        if (!placing) return;
        if (!isOffScreen(left) && !isOffScreen(top) &&
            IsOnDesktop(QRect(window.pos(), window.size()), DesktopRegion()))
            return;
        SetFormLeft(window, ScreenWidthTwips() / 2.0);
        SetFormTop(window, ScreenHeightTwips() / 2.0);
    };
    double mainLeft = FormLeft(*this);
    double mainTop = FormTop(*this);
    double listLeft = 0;
    double listTop = 0;
    RunSkipping({
        [&] {
            mainLeft = readTwips("WinPosLeft", mainLeft);
            SetFormLeft(*this, mainLeft);
        },
        [&] {
            mainTop = readTwips("WinPosTop", mainTop);
            SetFormTop(*this, mainTop);
        },
        [&] { moveToScreenMiddleIfOffScreen(*this, mainLeft, mainTop); },
        [&] {
            frmPlayList& list = forms::frmPlayList();
            listLeft = FormLeft(list);
            listTop = FormTop(list);
            RunSkipping({
                [&] {
                    listLeft = readTwips("PlayListWinPosLeft", listLeft);
                    SetFormLeft(list, listLeft);
                },
                [&] {
                    listTop = readTwips("PlayListWinPosTop", listTop);
                    SetFormTop(list, listTop);
                },
                [&] { SetFormWidth(list, readTwips("PlayListWinWidth", FormWidth(list))); },
                [&] { SetFormHeight(list, readTwips("PlayListWinHeight", FormHeight(list))); },
            });
            keepPlace("PlayListWinPosLeft", listLeft);
            keepPlace("PlayListWinPosTop", listTop);
            keepPlace("PlayListWinWidth", FormWidth(list));
            keepPlace("PlayListWinHeight", FormHeight(list));
            list.resize(
                SizeWithin(list.size(), smallestSize(list), DesktopRegion().boundingRect().size()));
        },
        [&] { moveToScreenMiddleIfOffScreen(forms::frmPlayList(), listLeft, listTop); },
        [&] {
            if (placing && !placesStored("PlayListWinPosLeft", "PlayListWinPosTop") &&
                !ReadBoolSetting(kS, "DockingPlayList", false))
                PlacePlaylistBesidePanel();
        },
        [&] { s.MovieWinPosLeft = ReadLongSetting(kS, "MovieWinPosLeft", 0); },
        [&] { s.MovieWinPosTop = ReadLongSetting(kS, "MovieWinPosTop", 0); },
        [&] {
            keepPlace("MovieWinPosLeft", s.MovieWinPosLeft);
            keepPlace("MovieWinPosTop", s.MovieWinPosTop);
            if (!placing) return;
            const QRect corner(TwipsToPixels(s.MovieWinPosLeft), TwipsToPixels(s.MovieWinPosTop),
                               kNominalMovieWidth, kNominalMovieHeight);
            if (!isOffScreen(s.MovieWinPosLeft) && !isOffScreen(s.MovieWinPosTop) &&
                IsOnDesktop(corner, DesktopRegion()))
                return;
            s.MovieWinPosLeft = static_cast<int>(std::lround(ScreenWidthTwips() / 2.0));
            s.MovieWinPosTop = static_cast<int>(std::lround(ScreenHeightTwips() / 2.0));
        },
        [&] { s.lngAudioPlayed = ReadCountSetting(QStringLiteral("AudioPlayed")); },
        [&] { s.lngVideoPlayed = ReadCountSetting(QStringLiteral("VideoPlayed")); },
        [&] { s.lngTotalPlayed = AddToCount(s.lngAudioPlayed, s.lngVideoPlayed); },
    });
    for (const char* key : {"TotalPlayed", "AudioPlayed", "VideoPlayed"})
        countsAtStart_[QLatin1String(key)] = ReadCountSetting(QLatin1String(key));
    keepPlace("WinPosLeft", mainLeft);
    keepPlace("WinPosTop", mainTop);
}

// The panel's frame as it will stand once shown (inside the area).
QRect frmMain::PanelFrameAsShown() const {
    return PlaceInside(FrameOf(*this), AvailableAreaOf(*this));
}

// A playlist without a stored place stands beside the panel, not over it.
void frmMain::PlacePlaylistBesidePanel() {
    frmPlayList& list = forms::frmPlayList();
    // The list is not framed yet: its frame is the one the placement assumes.
    const QMargins frame = FrameMarginsOf(list);
    const QRect placed =
        PlaceBeside(PanelFrameAsShown(), list.size().grownBy(frame),
                    list.minimumSize().grownBy(frame), AvailableAreaOf(*this), kGapToPanel);
    list.move(placed.topLeft());
    list.resize(placed.size().shrunkBy(frame));
}

// A window shown before the panel (the file types window of the first start):
// the panel, shown after it, would cover it. Where the two meet, the window
// moves next to the panel (with no room for that, to where it covers the least
// of it), and it comes to the top once the panel has shown.
void frmMain::PlaceClearOfPanel(QWidget& window) {
    const QRect panel = PanelFrameAsShown();
    // The window manager may still add the frame around the window's place.
    const QMargins frame = FrameMarginsOf(window);
    if (!FrameOf(window).marginsAdded(frame).intersects(panel)) return;
    window.move(
        PlaceClearOf(panel, window.size().grownBy(frame), AvailableAreaOf(*this), kGapToPanel)
            .topLeft());
    QTimer::singleShot(0, &window, [&window] {
        window.raise();
        window.activateWindow();
    });
}

// Steps 15 to 24: preferences that act on windows.
void frmMain::ApplyPreferences() {
    PlayerState& s = playerState();
    auto recordMainPlace = [&] {
        s.intMainTop = FormTop(*this);
        s.intMainLeft = FormLeft(*this);
    };
    RunSkipping({
        [&] {
            if (blnRepeat) SwapRepeatPictures();
        },
        [&] {
            s.Transparency = ReadSetting(kS, "Transparency", QStringLiteral("Solid"));
            ApplyTransparency();
        },
        [&] { s.MovieScale = ReadSetting(kS, "MovieScale", QString()); },
        [&] {
            s.AlwaysOnTop = ReadBoolSetting(kS, "AlwaysOnTop", false);
            ApplyOnTopSetting(this);
        },
        [&] { s.ClosePlayerOnMovieExit = ReadBoolSetting(kS, "ClosePlayerOnMovieExit", false); },
        [&] {
            s.DockingPlayList = ReadBoolSetting(kS, "DockingPlayList", false);
            if (s.DockingPlayList) DockPlayListAtLeft();
        },
        [&] { forms::frmPlayList().ShowRandomPlay(ReadBoolSetting(kS, "RandomPlay", false)); },
        [&] {
            QListView& list = *forms::frmPlayList().lstPlayList;
            QFont font = list.font();
            font.setFamily(ReadSetting(kS, "Font_PlayList", QStringLiteral("verdana")));
            list.setFont(font);
        },
        [&] {
            QListView& list = *forms::frmPlayList().lstPlayList;
            const double size = ToNumber(ReadSetting(kS, "FontSize_PlayList", "8"));
            if (size <= 0 || size > 1000) throw PlatformError("font size out of range");
            QFont font = list.font();
            font.setPointSizeF(size);
            list.setFont(font);
        },
        recordMainPlace,
    });
}

// Step 25: the folder part of the command line followed by the name under which
// the file system lists the file it names. A command line naming no existing
// file gives no start path. A command line wrapped in double quotes (as some
// launchers pass a path) names the file between them.
QString frmMain::StartPath() const {
    if (startPaths_.size() != 1) return QString();
    QString commandLine = startPaths_.front();
    if (commandLine.size() >= 2 && commandLine.startsWith(u'"') && commandLine.endsWith(u'"'))
        commandLine = commandLine.mid(1, commandLine.size() - 2);
    if (commandLine.isEmpty()) return QString();
    if (!FactsOfName(commandLine).regularFile) return QString();
    return commandLine;
}

// Steps 25 to 28: from here the first failure ends the load handler silently.
void frmMain::HandleStartPath() {
    QString startPath;
    const std::function<void()> steps[] = {
        [&] { startPath = StartPath(); },
        [&] {
            if (!ReadSetting(kS, "1stRun", QString()).isEmpty()) return;
            // A store that cannot keep "No" would ask at every start; the
            // message about the store says what is wrong instead.
            if (!SettingsCanBeKept()) return;
            MsgBox(FirstRunText(), vbOKOnly | vbInformation, kAppTitle);
            WriteSetting(kS, "1stRun", QStringLiteral("No"));
            frmFileTypes& types = forms::frmFileTypes();
            types.show();
            SetFormLeft(types, ScreenWidthTwips() / 2.0 - 2000);
            SetFormTop(types, ScreenHeightTwips() / 2.0 - 2000);
            PlaceClearOfPanel(types);
        },
        [&] {
            // A playlist file named alone replaces the list, as loading one does.
            const bool playlist = !startPath.isEmpty() && NamesPlaylistFile(startPath);
            frmPlayList& list = forms::frmPlayList();
            TryStep([&] { LoadResumePoints(); });
            if (!playlist) TryStep([&] { RestoreList(); });
            list.StartAutosave(SavedPlaylistPath());
            if (playlist) return LoadPlaylistFromStart(startPath);
            // Every other path is added to the list (or found there) and the first plays.
            QStringList paths;
            for (const QString& path : startPaths_) {
                const bool quoted =
                    path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"');
                const QString bare = quoted ? path.mid(1, path.size() - 2) : path;
                if (!bare.isEmpty()) paths << bare;
            }
            if (paths.isEmpty()) return ResumeAtStart();
            PrepareEngine();
            playback_.Open(paths, addOnly_ ? OpenAction::Add : OpenAction::Open);
        },
    };
    for (const auto& step : steps) {
        if (!TryStep(step)) return;
    }
}

void frmMain::RestoreList() {
    PlayerState& s = playerState();
    frmPlayList& list = forms::frmPlayList();
    if (list.RestoreSavedList(SavedPlaylistPath())) {
        const int row = s.playlist.CurrentRow();
        if (row < 0) return;
        s.strCurrentFilePath = s.playlist.PathAt(row);
        s.strCurrentFileName = s.playlist.EntryAt(row).name;
        ShowTrackCaption();  // what Play plays
        PrepareEngine();
        return;
    }
    s.LastPlaylistLoaded = ReadSetting(kS, "LastPlaylistLoaded", QString());
    if (s.LastPlaylistLoaded.isEmpty() || !s.playlist.IsEmpty()) return;
    PrepareEngine();  // a list to play from is back
    list.LoadPlayList(QStringLiteral("NoAppend"), s.LastPlaylistLoaded);
}

void frmMain::LoadPlaylistFromStart(const QString& path) {
    PlayerState& s = playerState();
    frmPlayList& list = forms::frmPlayList();
    try {
        list.LoadPlayList(QStringLiteral("NoAppend"), path);
    } catch (const PlatformError& error) {
        // The user named it: the player says why it starts without it.
        MsgBox(QCoreApplication::translate("frmMain", "The playlist \"%1\" cannot be loaded: %2.")
                   .arg(path, QString::fromUtf8(error.what())),
               vbExclamation);
        throw;
    }
    s.LastPlaylistLoaded = path;
    list.show();
    if (s.playlist.IsEmpty()) throw PlatformError("the playlist holds no entries");
    playback_.PlayEntry(0);
    WriteSetting(kS, "LastPlaylistLoaded", path);
}

// ---- Shut-down sequence -------------------------------------------------------

void frmMain::Form_Unload() {
    RunSkipping({[&] { gSysTray->RemoveFromSysTray(); }, [&] { KeepResumePoints(); }});
    SaveSettings();
    RunSkipping({
        [] { forms::Unload<frmAbout>(); },
        [] { forms::Unload<frmFileInfo>(); },
        [] { forms::Unload<frmFileTypes>(); },
        [] { forms::Unload<frmHelp>(); },
        [] { forms::Unload<frmMovie>(); },
        [] { forms::Unload<frmOptions>(); },
        [] { forms::Unload<frmPlayList>(); },
        [&] { clDShow->DS_Remove(); },
        [&] {
            clDShow.reset();
            clAlwaysOnTop.reset();
        },
    });
    Q_EMIT Unloaded();
}

// Shut-down steps 2 to 8: every key is written on its own, so one failing write
// never stops the others.
void frmMain::SaveSettings() {
    PlayerState& s = playerState();
    auto save = [](const QString& section, const char* key, const QString& text) {
        TryStep([&] { WriteSetting(section, QLatin1String(key), text); });
    };
    auto number = [](long v) { return QString::number(v); };
    save(kS, "Volume", number(SldVolume->Value()));
    save(kS, "Repeat", BooleanText(blnRepeat));
    save(kS, "Timer", BooleanText(blnShowElapsed));
    // Where the window system places the windows itself, their places read
    // back as meaningless; the places read at start are saved back instead.
    const bool placing = CanPlaceWindows();
    auto savePlace = [&](const char* key, auto windowValue) {
        const auto kept = placesAtStart_.find(QLatin1String(key));
        if (!placing && kept != placesAtStart_.end()) {
            save(kS, key, kept->second);
            return;
        }
        save(kS, key, number(windowValue()));
    };
    savePlace("WinPosLeft", [&] { return FormLeft(*this); });
    savePlace("WinPosTop", [&] { return FormTop(*this); });
    TryStep([&] {
        frmPlayList& list = forms::frmPlayList();
        savePlace("PlayListWinPosLeft", [&] { return FormLeft(list); });
        savePlace("PlayListWinPosTop", [&] { return FormTop(list); });
        savePlace("PlayListWinWidth", [&] { return FormWidth(list); });
        savePlace("PlayListWinHeight", [&] { return FormHeight(list); });
    });
    TryStep([&] {
        frmMovie& movie = forms::frmMovie();
        savePlace("MovieWinPosLeft", [&] { return FormLeft(movie); });
        savePlace("MovieWinPosTop", [&] { return FormTop(movie); });
    });
    // Another instance may have saved its plays since this one started: what
    // it added is kept, this run's plays go on top.
    TryStep([] { ReloadSettings(); });
    auto saveCount = [&](const char* key, long count) {
        const auto atStart = countsAtStart_.find(QLatin1String(key));
        if (atStart != countsAtStart_.end())
            count = AddToCount(count, ReadCountSetting(QLatin1String(key)) - atStart->second);
        save(kSectionStatistics, key, number(count));
    };
    saveCount("TotalPlayed", s.lngTotalPlayed);
    saveCount("AudioPlayed", s.lngAudioPlayed);
    saveCount("VideoPlayed", s.lngVideoPlayed);
    save(kS, "AlwaysOnTop", BooleanText(s.AlwaysOnTop));
}

}  // namespace zel

#include "player/video/frmMovie.h"

#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <iterator>

#include "player/core/Failure.h"
#include "player/core/PlayerState.h"
#include "player/core/Units.h"
#include "player/engine/VideoGeometry.h"
#include "player/engine/clsDShowControl.h"
#include "player/shell/Forms.h"
#include "player/shell/Hotkeys.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

// Designed size in twips.
constexpr int kDesignedWidth = 4245;
constexpr int kDesignedHeight = 3195;

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
}

void PictureBox::setPixmap(const QPixmap& picture) {
    QLabel::setPixmap(picture);
    resize(picture.deviceIndependentSize().toSize());
}

void PictureBox::ClearPicture() {
    QLabel::setPixmap(QPixmap());
    clear();
}

// The whole picture, scaled down or up to the box and centred on black.
void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QPixmap picture = pixmap();
    if (picture.isNull()) return;
    QSize fitted = picture.deviceIndependentSize().toSize();
    fitted.scale(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture);
}

frmMovie::frmMovie()
    : ZelForm(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmMovie"));
    setWindowTitle(QCoreApplication::translate("frmMovie", "Video"));
    setAccessibleName(
        QCoreApplication::translate("frmMovie", "Video"));  // the title changes with every tick
    SetFormWidth(*this, kDesignedWidth);
    SetFormHeight(*this, kDesignedHeight);
    picTarget = new PictureBox(this);
    picTarget->setObjectName(QStringLiteral("picTarget"));
    // The box covers the whole inside: no band beside the picture.
    picTarget->move(0, 0);
    picTarget->installEventFilter(this);
    BuildMenus();
}

void frmMovie::BuildMenus() {
    struct Item {
        QAction*& field;
        const char* name;
        const char* caption;
        void (frmMovie::*command)();
        const char* key = nullptr;  // the window's key for it, shown beside the caption
    };
    mnuPopUp = new QMenu(QStringLiteral("PopUp"), this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    const Item zoomItems[] = {
        {mnuZoom50, "mnuZoom50", QT_TRANSLATE_NOOP("frmMovie", "Zoom to 50%"), nullptr, "Ctrl+1"},
        {mnuZoom100, "mnuZoom100", QT_TRANSLATE_NOOP("frmMovie", "Zoom to 100%"), nullptr,
         "Ctrl+2"},
        {mnuZoom200, "mnuZoom200", QT_TRANSLATE_NOOP("frmMovie", "Zoom to 200%"), nullptr,
         "Ctrl+3"},
        {mnuZoomFullScreen, "mnuZoomFullScreen",
         QT_TRANSLATE_NOOP("frmMovie", "Toggle Full Screen"), &frmMovie::mnuZoomFullScreen_Click,
         "Alt+Return"},
    };
    long size = 1;
    for (const Item& item : zoomItems) {
        if (item.command) mnuPopUp->addSeparator()->setObjectName(QStringLiteral("mnuSep"));
        item.field = mnuPopUp->addAction(QCoreApplication::translate("frmMovie", item.caption));
        item.field->setObjectName(QLatin1String(item.name));
        // Only a hint: the keys themselves are the window's key table, so the
        // shortcut acts only inside the open menu.
        item.field->setShortcut(QKeySequence(QLatin1String(item.key)));
        item.field->setShortcutContext(Qt::WidgetShortcut);
        if (item.command) {
            connect(item.field, &QAction::triggered, this,
                    [this, c = item.command] { (this->*c)(); });
        } else {
            connect(item.field, &QAction::triggered, this, [this, size] { Zoom(size); });
            ++size;
        }
    }

    // The film's subtitles and sound tracks, filled as the menu opens.
    mnuPopUp->addSeparator();
    mnuSubtitles = mnuPopUp->addMenu(QCoreApplication::translate("frmMovie", "Subtitles"));
    mnuSubtitles->setObjectName(QStringLiteral("mnuSubtitles"));
    mnuSoundTrack = mnuPopUp->addMenu(QCoreApplication::translate("frmMovie", "Sound track"));
    mnuSoundTrack->setObjectName(QStringLiteral("mnuSoundTrack"));
    connect(mnuPopUp, &QMenu::aboutToShow, this, &frmMovie::FillStreamMenus);

    // Each conversion item saves the shown file in its format (frmMovie_Convert.cpp).
    mnuPicturePopUp = new QMenu(QStringLiteral("PicturePopUp"), this);
    mnuPicturePopUp->setObjectName(QStringLiteral("mnuPicturePopUp"));
    mnuConvert = mnuPicturePopUp->addMenu(QCoreApplication::translate("frmMovie", "Convert"));
    mnuConvert->setObjectName(QStringLiteral("mnuConvert"));
    const Item convertItems[] = {
        {mnuSaveAsBmp, "mnuSaveAsBmp", QT_TRANSLATE_NOOP("frmMovie", "Save as Bmp"), nullptr},
        {mnuSaveAsJpeg, "mnuSaveAsJpeg", QT_TRANSLATE_NOOP("frmMovie", "Save as Jpeg"), nullptr},
        {mnuSaveAsPng, "mnuSaveAsPng", QT_TRANSLATE_NOOP("frmMovie", "Save as Png"), nullptr},
        {mnuSaveAsTiff, "mnuSaveAsTiff", QT_TRANSLATE_NOOP("frmMovie", "Save as Tiff"), nullptr},
    };
    const char* const extensions[] = {".bmp", ".jpg", ".png", ".tif"};
    for (std::size_t i = 0; i < std::size(convertItems); ++i) {
        const Item& item = convertItems[i];
        item.field = mnuConvert->addAction(QCoreApplication::translate("frmMovie", item.caption));
        item.field->setObjectName(QLatin1String(item.name));
        connect(item.field, &QAction::triggered, this,
                [this, extension = QLatin1String(extensions[i])] { SavePictureAs(extension); });
    }
}

clsDShowControl* frmMovie::Engine() {
    return forms::HasMain() ? forms::frmMain().clDShow.get() : nullptr;
}

// A failure of the toggle is the command's: it then has no effect.
void frmMovie::PauseUnpause() {
    RunCommand([] {
        if (forms::HasMain()) forms::frmMain().Playback().PauseUnpause();
    });
}

// Each step on its own: a failing one leaves the window as designed there.
void frmMovie::Form_Load() {
    const PlayerState& s = playerState();
    TryStep([&] {
        SetFormLeft(*this, s.MovieWinPosLeft);
        SetFormTop(*this, s.MovieWinPosTop);
    });
    TryStep([&] {
        if (forms::HasMain()) forms::frmMain().ApplyOnTopSetting(this);
    });
    setFocusPolicy(Qt::StrongFocus);  // key preview: the form sees every key first
    // A file without video (sizes 0) leaves the designed size.
    QSize inner = size();
    if (s.lngMovieWidth > 0) inner.setWidth(TwipsToPixels(double(s.lngMovieWidth)));
    if (s.lngMovieHeight > 0) inner.setHeight(TwipsToPixels(double(s.lngMovieHeight)));
    video::ResizeOnScreen(*this, inner);
    picTarget->setGeometry(rect());
}

void frmMovie::ShowPicture(const QPixmap& picture) {
    picTarget->setPixmap(picture);
    video::ResizeOnScreen(*this, picTarget->size());
    picTarget->setGeometry(rect());
    picTarget->update();
}

void frmMovie::Form_Resize() {
    if (playerState().blnPictureShown) return;
    picTarget->setGeometry(rect());
    clsDShowControl* engine = Engine();
    if (engine) engine->MovieResizeAuto();
    const bool maximised = isMaximized();
    if (maximised && !maximisedSeen_ && engine) engine->FullScreen();
    maximisedSeen_ = maximised;
}

void frmMovie::Form_Unload() {
    TryStep([] {
        if (forms::HasMain()) forms::frmMain().Playback().Stop();
    });
    // The place is kept for the next time the window opens and for the
    // settings saved at the end.
    if (isVisible()) {
        PlayerState& s = playerState();
        s.MovieWinPosLeft = FormLeft(*this);
        s.MovieWinPosTop = FormTop(*this);
    }
    // The main window ignores this while it is shutting down itself.
    if (playerState().ClosePlayerOnMovieExit && forms::HasMain()) forms::frmMain().Unload();
}

// The size a hidden window was given arrives again when it is first shown (with
// no old size); Load has fitted picTarget to it already, and a picture loaded
// since keeps its own size.
void frmMovie::resizeEvent(QResizeEvent* event) {
    ZelForm::resizeEvent(event);
    if (event->oldSize().isValid()) Form_Resize();
}

// Window managers report maximising as a state change and a resize, in either
// order; both lead to Form_Resize, which switches full screen only once.
void frmMovie::changeEvent(QEvent* event) {
    ZelForm::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

// The right button opens the zoom menu; every other button pauses or resumes.
// A left press soon after a left click where it was is the second half of a
// double click, also when the window system reports it as a plain press (as
// it does for presses that reach the form from the video picture).
void frmMovie::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::RightButton) {
        mnuPopUp->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton && lastClick_ &&
        ClicksMakeADoubleClick(*lastClick_, {event->timestamp(), event->globalPosition().toPoint()},
                               QApplication::doubleClickInterval(),
                               QApplication::startDragDistance())) {
        return mouseDoubleClickEvent(event);
    }
    lastClick_.reset();
    PauseUnpause();
}

void frmMovie::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        lastClick_ = MouseClick{event->timestamp(), event->globalPosition().toPoint()};
}

bool ClicksMakeADoubleClick(const MouseClick& first, const MouseClick& second, int intervalMs,
                            int distance) {
    return second.timestamp >= first.timestamp &&
           second.timestamp - first.timestamp < quint64(std::max(intervalMs, 0)) &&
           (second.at - first.at).manhattanLength() <= std::max(distance, 1);
}

// picTarget: a click pauses or resumes, the right button opens the picture
// menu. Its presses do not reach the form.
bool frmMovie::eventFilter(QObject* watched, QEvent* event) {
    if (watched != picTarget) return ZelForm::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                mnuPicturePopUp->popup(mouse->globalPosition().toPoint());
            } else if (mouse->button() == Qt::LeftButton) {
                picturePressed_ = true;
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const bool click = picturePressed_ && mouse->button() == Qt::LeftButton &&
                               picTarget->rect().contains(mouse->position().toPoint());
            picturePressed_ = false;
            if (click) PauseUnpause();
            return true;
        }
        // Where picTarget shows beside or before the video picture, a double
        // click switches full screen as on the picture itself.
        case QEvent::MouseButtonDblClick:
            if (!playerState().blnPictureShown)
                mouseDoubleClickEvent(static_cast<QMouseEvent*>(event));
            return true;
        default:
            return ZelForm::eventFilter(watched, event);
    }
}

// One checkable item per stream, the one in use checked; the subtitles also
// offer none. A menu with nothing to choose between is greyed.
void frmMovie::FillStreamMenus() {
    using Kind = media::IStreamSelect::Kind;
    clsDShowControl* engine = Engine();
    const struct {
        QMenu* menu;
        Kind kind;
        const char* noun;
    } menus[] = {{mnuSubtitles, Kind::Subtitles, QT_TRANSLATE_NOOP("frmMovie", "Subtitles %1")},
                 {mnuSoundTrack, Kind::Sound, QT_TRANSLATE_NOOP("frmMovie", "Track %1")}};
    for (const auto& m : menus) {
        m.menu->clear();
        const int count = engine ? engine->DS_StreamCount(m.kind) : 0;
        const int current = engine ? engine->DS_CurrentStream(m.kind) : -1;
        auto* group = new QActionGroup(m.menu);
        auto add = [&](const QString& caption, int index) {
            QAction* item = m.menu->addAction(caption);
            item->setCheckable(true);
            item->setChecked(index == current);
            group->addAction(item);
            connect(item, &QAction::triggered, this, [kind = m.kind, index] {
                RunCommand([kind, index] {
                    if (forms::HasMain()) forms::frmMain().Playback().ChooseStream(kind, index);
                });
            });
        };
        if (m.kind == Kind::Subtitles && count > 0)
            add(QCoreApplication::translate("frmMovie", "None"), -1);
        for (int index = 0; index < count; ++index) {
            const QString name = engine->DS_StreamName(m.kind, index);
            QString caption = QCoreApplication::translate("frmMovie", m.noun).arg(index + 1);
            if (!name.isEmpty()) caption += QStringLiteral(" (") + name + u')';
            add(caption, index);
        }
        m.menu->setEnabled(m.kind == Kind::Subtitles ? count > 0 : count > 1);
    }
}

// Unlike the zoom keys, the menu leaves full screen first.
void frmMovie::Zoom(long size) {
    RunCommand([size] {
        if (!forms::HasMain()) return;
        PlaybackController& playback = forms::frmMain().Playback();
        if (playerState().blnFullScreen) playback.ToggleFullScreen();
        playback.Zoom(int(size));
    });
}

void frmMovie::mnuZoomFullScreen_Click() {
    RunCommand([] {
        if (forms::HasMain()) forms::frmMain().Playback().ToggleFullScreen();
    });
}

// A double click switches full screen. Its first press already paused or
// resumed: that is undone, so the film goes on as it was.
void frmMovie::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    lastClick_.reset();
    if (event->button() != Qt::LeftButton) return PauseUnpause();
    PauseUnpause();
    mnuZoomFullScreen_Click();
}

void frmMovie::keyPressEvent(QKeyEvent* event) {
    if (MovieWindowKey(event->key(), event->modifiers()) == KeyCommand::None) {
        ZelForm::keyPressEvent(event);
        return;
    }
    event->accept();
    Form_KeyDown(event->key(), event->modifiers());
}

// The video window's keys are the main window's playback operations; its key
// table leaves out the three slider resets and has Escape leave full screen.
void frmMovie::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const KeyCommand command = MovieWindowKey(key, modifiers);
    RunCommand([command] {
        if (forms::HasMain()) forms::frmMain().RunKey(command);
    });
}

}  // namespace zel

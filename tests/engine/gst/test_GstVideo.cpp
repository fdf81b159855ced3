// The picture window: native size and bit rate, placement in its owner, the
// picture itself, events handed to the drain, and full screen.
#include <gst/video/video.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>

#include "GstTestSupport.h"
#include "player/engine/gst/GstPictureWidget.h"
#include "player/engine/gst/GstSupport.h"

namespace zel::test {
namespace {

using media::gst::kStyleVisible;

void ExpectColourBars(const QImage& image, const QRect& picture);

class GstVideo : public ::testing::Test {
  protected:
    void Open(const char* file) {
        graph->RenderFile(MediaPath(file));
        graph->SetWindowStyle(kStyleVisible);
        graph->SetLeft(0);
        graph->SetTop(0);
        graph->SetWidth(owner.width());
        graph->SetHeight(owner.height());
        graph->SetOwner(&owner);
        graph->SetMessageDrain(&drain);
    }
    QWidget* Picture() const { return graph->PictureWidget(); }

    EventRecorder drain;  // declared before the graph: outlives it
    QWidget owner;
    std::shared_ptr<media::gst::GstGraph> graph = NewGraph();

    void SetUp() override {
        owner.resize(320, 240);
        drain.resize(400, 300);
    }
};

// On X11 an X image sink draws into the widget's native window, and that
// window is ready whenever the sink asks for it (else it opens its own);
// elsewhere the widget paints the frames itself.
TEST_F(GstVideo, PicturePathFollowsTheWindowSystem) {
    owner.show();
    Open("clip.avi");
    graph->Run();
    ASSERT_TRUE(WaitHandlingEvents([&] { return graph->Frames().FramesOffered() > 5; }));
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    EXPECT_EQ(graph->DrawsOnOverlay(), x11);
    EXPECT_EQ(graph->UnansweredWindowRequests(), 0);
    EXPECT_TRUE(WaitHandlingEvents([&] { return graph->VideoSinkStatistics().rendered > 5; }))
        << "the sink counts what it shows";
    auto* picture = static_cast<media::gst::GstPictureWidget*>(Picture());
    EXPECT_EQ(picture->SurfaceWindow() != 0, x11);
}

// Whatever its size and however its size changes, the picture fills its
// window keeping its aspect ratio, also on the way into and out of full
// screen; nothing is drawn from a released frame (the ASan build checks).
TEST_F(GstVideo, PictureFollowsItsWindowsSize) {
    owner.resize(640, 480);
    owner.show();
    Open("clip.avi");
    graph->Run();
    for (const QSize size : {QSize(640, 480), QSize(321, 241), QSize(800, 300), QSize(160, 120)}) {
        graph->SetCurrentPosition(0.0);  // a loaded machine must not reach the clip's end
        graph->SetWidth(size.width());
        graph->SetHeight(size.height());
        const quint64 seen = graph->Frames().FramesOffered();
        ASSERT_TRUE(WaitHandlingEvents([&] { return graph->Frames().FramesOffered() > seen + 3; }));
        const QImage shot = Picture()->grab().toImage();
        const QRect fitted = media::gst::FittedPictureRect(QRect(QPoint(), size), 4.0 / 3.0);
        ExpectColourBars(shot, fitted);
    }
    graph->SetFullScreenMode(true);
    WaitHandlingEvents([] { return false; }, 300);
    graph->SetFullScreenMode(false);
    graph->SetCurrentPosition(0.0);
    const quint64 seen = graph->Frames().FramesOffered();
    EXPECT_TRUE(WaitHandlingEvents([&] { return graph->Frames().FramesOffered() > seen + 3; }));
    EXPECT_EQ(graph->UnansweredWindowRequests(), 0);
}

// A window a frame narrower than the picture (a 720p film on a 1280 pixel
// screen) gets the picture at its own size, centred and cut at the edges,
// instead of every frame scaled by a few pixels; a window clearly smaller gets
// it scaled. Only the X image sink scales in the pipeline.
TEST_F(GstVideo, APictureALittleLargerThanItsWindowIsCutNotScaled) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the X image sink draws only on X11";
    owner.resize(640, 480);
    owner.show();
    graph->RenderFile(MediaPath("clip-640x480.avi"));
    graph->SetWindowStyle(kStyleVisible);
    graph->SetOwner(&owner);
    graph->Run();
    auto* picture = static_cast<media::gst::GstPictureWidget*>(Picture());
    auto* surface = picture->findChild<QWidget*>(QStringLiteral("PictureSurface"));
    ASSERT_NE(surface, nullptr);
    const struct {
        QSize window;
        QSize frames;
        QRect surface;
    } cases[] = {
        {{632, 474}, {640, 480}, {-4, -3, 640, 480}},
        {{600, 450}, {600, 450}, {0, 0, 600, 450}},
        {{640, 480}, {640, 480}, {0, 0, 640, 480}},
    };
    for (const auto& c : cases) {
        graph->SetCurrentPosition(0.0);
        graph->SetWidth(c.window.width());
        graph->SetHeight(c.window.height());
        const auto framesOfSize = [&] {
            GstSample* sample = graph->Frames().Latest();
            GstVideoInfo info;
            const bool match = sample &&
                               gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
                               QSize(info.width, info.height) == c.frames;
            if (sample) gst_sample_unref(sample);
            return match;
        };
        EXPECT_TRUE(WaitHandlingEvents(framesOfSize))
            << c.window.width() << "x" << c.window.height();
        EXPECT_EQ(surface->geometry(), c.surface) << c.window.width() << "x" << c.window.height();
    }
}

TEST_F(GstVideo, NativeSizeAndBitRate) {
    graph->RenderFile(MediaPath("clip-640x480.avi"));
    EXPECT_EQ(graph->VideoWidth(), 640);
    EXPECT_EQ(graph->VideoHeight(), 480);
    EXPECT_GT(graph->BitRate(), 1000000) << "from the stream's tags";

    graph->RenderFile(MediaPath("clip.wmv"));
    const long estimate = graph->BitRate();  // no tag: the file's size over its length
    EXPECT_NEAR(double(estimate), QFileInfo(MediaPath("clip.wmv")).size() * 8 / graph->Duration(),
                1.0);
}

// Audio has no picture window; detaching it still succeeds so that a
// teardown never stops there.
TEST_F(GstVideo, AudioHasNoPictureWindow) {
    graph->RenderFile(MediaPath("tone.mp3"));
    EXPECT_THROW(graph->BitRate(), PlatformError);
    EXPECT_THROW(graph->SetWindowStyle(kStyleVisible), PlatformError);
    EXPECT_THROW(graph->SetWidth(100), PlatformError);
    EXPECT_THROW(graph->SetOwner(&owner), PlatformError);
    EXPECT_THROW(graph->SetFullScreenMode(true), PlatformError);
    EXPECT_NO_THROW(graph->SetOwner(nullptr));
    EXPECT_EQ(graph->PictureWidget(), nullptr);
}

TEST_F(GstVideo, PictureSitsInItsOwnerAtItsPlace) {
    owner.show();
    Open("clip.avi");
    graph->SetLeft(10);
    graph->SetTop(20);
    graph->SetWidth(200);
    graph->SetHeight(150);
    ASSERT_NE(Picture(), nullptr);
    EXPECT_EQ(Picture()->parentWidget(), &owner);
    EXPECT_EQ(Picture()->geometry(), QRect(10, 20, 200, 150));
    EXPECT_TRUE(Picture()->isVisible());
    EXPECT_EQ(graph->Left(), 10);
    EXPECT_EQ(graph->Height(), 150);

    graph->SetWindowStyle(0);
    EXPECT_FALSE(Picture()->isVisible()) << "without the visible style";
    graph->SetWindowStyle(kStyleVisible);
    EXPECT_TRUE(Picture()->isVisible());

    graph->SetOwner(nullptr);
    EXPECT_EQ(Picture()->parentWidget(), nullptr);
    EXPECT_FALSE(Picture()->isVisible()) << "a detached picture is hidden";
}

// The owner may go first (the video window closes): the picture widget goes
// with it and a new owner gets a new one.
TEST_F(GstVideo, PictureOutlivesItsOwner) {
    graph->RenderFile(MediaPath("clip.avi"));
    auto first = std::make_unique<QWidget>();
    graph->SetOwner(first.get());
    QPointer<QWidget> picture = Picture();
    first.reset();
    EXPECT_TRUE(picture.isNull());
    graph->SetOwner(&owner);
    ASSERT_NE(Picture(), nullptr);
    EXPECT_EQ(Picture()->parentWidget(), &owner);
}

// SMPTE colour bars, left to right: grey, yellow, cyan, green, magenta, red,
// blue (each channel either bright or dark).
void ExpectColourBars(const QImage& image, const QRect& picture) {
    const bool bars[7][3] = {{1, 1, 1}, {1, 1, 0}, {0, 1, 1}, {0, 1, 0},
                             {1, 0, 1}, {1, 0, 0}, {0, 0, 1}};
    for (int bar = 0; bar < 7; ++bar) {
        const QPoint at(picture.left() + picture.width() * (2 * bar + 1) / 14,
                        picture.top() + picture.height() / 4);
        const QColor colour = image.pixelColor(at);
        const int channels[3] = {colour.red(), colour.green(), colour.blue()};
        for (int c = 0; c < 3; ++c) {
            if (bars[bar][c]) {
                EXPECT_GT(channels[c], 140) << "bar " << bar << " channel " << c;
            } else {
                EXPECT_LT(channels[c], 60) << "bar " << bar << " channel " << c;
            }
        }
    }
}

TEST_F(GstVideo, PictureShowsTheVideo) {
    owner.show();
    Open("clip.avi");
    graph->Run();
    ASSERT_TRUE(WaitHandlingEvents([&] { return graph->Frames().FramesOffered() > 5; }));
    const QImage shot = Picture()->grab().toImage();
    ExpectColourBars(shot, shot.rect());
}

TEST_F(GstVideo, PictureKeepsItsAspectRatioBetweenBlackBars) {
    owner.resize(640, 240);
    owner.show();
    Open("clip-640x480.avi");  // 4:3 in a 8:3 window: bars left and right
    ASSERT_TRUE(WaitHandlingEvents([&] { return graph->Frames().FramesOffered() > 0; }));
    const QImage shot = Picture()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 120), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(634, 120), QColor(Qt::black));
    ExpectColourBars(shot, QRect(160, 0, 320, 240));
}

// A stream whose picture size changes as it plays (a new MPEG sequence): the
// picture takes the new size with its own aspect ratio, on the X image sink
// as well as on the painted path.
TEST_F(GstVideo, PictureFollowsASizeChangeInTheStream) {
    owner.resize(480, 360);
    owner.show();
    Open("clip-resize.m1v");  // 320x240, then 480x240
    ASSERT_TRUE(WaitHandlingEvents([&] { return graph->Frames().FramesOffered() > 0; }));
    EXPECT_EQ(graph->VideoWidth(), 320);
    ExpectColourBars(Picture()->grab().toImage(), QRect(0, 0, 480, 360));

    graph->Run();
    ASSERT_TRUE(WaitHandlingEvents([&] { return graph->VideoWidth() == 480; }, 15000));
    const quint64 seen = graph->Frames().FramesOffered();
    WaitHandlingEvents([&] { return graph->Frames().FramesOffered() > seen + 5; }, 3000);
    WaitHandlingEvents([] { return false; }, 200);  // the last of the frames on their way
    EXPECT_EQ(graph->VideoHeight(), 240);
    const QImage shot = Picture()->grab().toImage();
    const QRect fitted = media::gst::FittedPictureRect(QRect(0, 0, 480, 360), 2.0);
    EXPECT_EQ(fitted, QRect(0, 60, 480, 240));
    ExpectColourBars(shot, fitted);
    EXPECT_EQ(shot.pixelColor(240, 20), QColor(Qt::black)) << "bars above the wider picture";
    EXPECT_EQ(shot.pixelColor(240, 340), QColor(Qt::black)) << "and below it";
}

// A slow UI thread never makes frames queue up: the newest frame replaces the
// older ones and one repaint notice waits at a time.
TEST_F(GstVideo, FramesAreDroppedWhileTheUiIsBusy) {
    Open("clip.avi");
    WaitHandlingEvents([&] { return graph->Frames().FramesOffered() > 0; });
    int notices = 0;
    QObject::connect(&graph->Frames(), &media::gst::FrameSlot::FrameArrived, [&] { ++notices; });
    const quint64 before = graph->Frames().FramesOffered();
    graph->Run();
    // The UI thread is busy (no events handled) while frames keep coming.
    WaitFor([&] { return graph->Frames().FramesOffered() - before > 5; }, 30000);
    const quint64 offered = graph->Frames().FramesOffered() - before;
    QCoreApplication::processEvents();
    EXPECT_GT(offered, 5u);
    EXPECT_EQ(notices, 1);
}

TEST_F(GstVideo, MouseAndKeysOnThePictureReachTheDrain) {
    owner.move(100, 100);
    drain.move(300, 50);
    owner.show();
    drain.show();
    Open("clip.avi");
    graph->SetLeft(10);
    graph->SetTop(20);
    QWidget* picture = Picture();

    const QPointF local(5, 7);
    const QPointF global = picture->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &press);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(picture, &key);

    ASSERT_EQ(drain.seen.size(), 2u);
    EXPECT_EQ(drain.seen[0].type, QEvent::MouseButtonPress);
    EXPECT_EQ(drain.seen[0].button, Qt::RightButton);
    EXPECT_EQ(drain.seen[0].position, drain.mapFromGlobal(global.toPoint()));
    EXPECT_EQ(drain.seen[1].type, QEvent::KeyPress);
    EXPECT_EQ(drain.seen[1].key, int(Qt::Key_Space));
}

// The owner's window goes full screen with the picture filling it, so nothing
// of that window stays beside or over the picture; it comes back to its place.
TEST_F(GstVideo, FullScreenCoversTheScreenAndStillFeedsTheDrain) {
    owner.show();
    ASSERT_TRUE(WaitHandlingEvents([&] { return owner.isVisible(); }));
    const QRect before = owner.geometry();
    Open("clip.avi");
    graph->SetLeft(10);
    graph->SetWidth(200);

    graph->SetFullScreenMode(true);
    EXPECT_TRUE(graph->FullScreenMode());
    QWidget* picture = Picture();
    EXPECT_EQ(picture->parentWidget(), &owner);
    // Covering the screen is the window manager's part of full screen (checked
    // end to end under openbox); here the window asks for it.
    EXPECT_TRUE(owner.isFullScreen());
    graph->SetWidth(200);  // the window's resize fits the picture again
    EXPECT_EQ(picture->geometry(), owner.rect());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
    QCoreApplication::sendEvent(picture, &key);
    ASSERT_EQ(drain.seen.size(), 1u);
    EXPECT_EQ(drain.seen[0].key, int(Qt::Key_Return));

    graph->SetFullScreenMode(false);
    EXPECT_FALSE(graph->FullScreenMode());
    EXPECT_EQ(picture->parentWidget(), &owner);
    EXPECT_FALSE(owner.isFullScreen());
    EXPECT_TRUE(WaitHandlingEvents([&] { return owner.geometry() == before; }))
        << "the window did not come back to its place";
    EXPECT_EQ(picture->geometry(), QRect(10, 0, 200, 240));
    EXPECT_TRUE(picture->isVisible());
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// A BGRx frame of one colour, with its rows padded like a decoder's.
GstSample* SolidFrame(int width, int height, QRgb colour) {
    const int stride = (width * 4 + 63) / 64 * 64;
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, gsize(stride) * gsize(height), nullptr);
    GstMapInfo map;
    gst_buffer_map(buffer, &map, GST_MAP_WRITE);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<quint32*>(map.data + gsize(y) * gsize(stride))[x] = colour;
    gst_buffer_unmap(buffer, &map);
    GstVideoInfo info;
    gst_video_info_set_format(&info, GST_VIDEO_FORMAT_BGRx, guint(width), guint(height));
    info.stride[0] = stride;
    gsize offsets[GST_VIDEO_MAX_PLANES] = {0};
    gint strides[GST_VIDEO_MAX_PLANES] = {stride};
    gst_buffer_add_video_meta_full(buffer, GST_VIDEO_FRAME_FLAG_NONE, GST_VIDEO_FORMAT_BGRx,
                                   guint(width), guint(height), 1, offsets, strides);
    GstCaps* caps = gst_video_info_to_caps(&info);
    GstSample* sample = gst_sample_new(buffer, caps, nullptr, nullptr);
    gst_caps_unref(caps);
    gst_buffer_unref(buffer);
    return sample;
}

// Frames of any size, a size that changes from one frame to the next, and a
// stream that stalls (the last frame stays until the next one): the picture
// always fills the window keeping its aspect ratio, and a frame replaced while
// it is shown is kept alive until it is no longer painted.
TEST(GstPictureFrames, AnySizeFillsTheWindowKeepingItsAspect) {
    ASSERT_TRUE(media::gst::EnsureGstInitialised());  // the frames are made before any graph
    auto frames = std::make_shared<media::gst::FrameSlot>();
    media::gst::GstPictureWidget picture(frames, media::gst::GstPictureWidget::Path::Painted);
    picture.resize(400, 300);
    const struct {
        int width, height;
        QRgb colour;
    } cases[] = {{3840, 2160, 0xff0000},
                 {321, 241, 0x00ff00},
                 {640, 480, 0x0000ff},
                 {2, 600, 0xffffff},
                 {1, 1, 0xff00ff}};
    for (const auto& c : cases) {
        frames->Offer(SolidFrame(c.width, c.height, c.colour));
        for (int paint = 0; paint < 2; ++paint) {  // the second one: the stream stalls
            const QImage shot = picture.grab().toImage();
            const QRect fitted =
                media::gst::FittedPictureRect(picture.rect(), double(c.width) / c.height);
            EXPECT_EQ(shot.pixel(fitted.center()) & 0xffffff, c.colour)
                << c.width << "x" << c.height;
            if (fitted.left() > 1) {
                EXPECT_EQ(shot.pixelColor(0, 150), QColor(Qt::black));
            }
            if (fitted.top() > 1) {
                EXPECT_EQ(shot.pixelColor(200, 0), QColor(Qt::black));
            }
        }
    }
    frames->Offer(nullptr);  // the graph dropped its file: black
    EXPECT_EQ(picture.grab().toImage().pixelColor(200, 150), QColor(Qt::black));
}

// Fitting shrinks a picture by no more than a window frame's worth: it keeps
// its own size and is cut at the edges instead.
TEST(GstPictureFrames, ALittleLessRoomCutsThePictureInsteadOfScalingIt) {
    const struct {
        QSize natural, fitted, shown;
    } cases[] = {
        {{1280, 720}, {1272, 716}, {1280, 720}},  // a frame narrower
        {{640, 480}, {632, 474}, {640, 480}},
        {{1280, 720}, {1254, 705}, {1254, 705}},  // more than 2 % less: scaled
        {{1280, 720}, {1280, 720}, {1280, 720}},
        {{640, 480}, {1280, 960}, {1280, 960}},  // larger: scaled up as ever
        {{0, 0}, {320, 240}, {320, 240}},        // size not known
    };
    for (const auto& c : cases)
        EXPECT_EQ(media::gst::ShownPictureSize(c.natural, c.fitted), c.shown)
            << c.natural.width() << " into " << c.fitted.width();
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// A subtitle text long enough for GStreamer to tell its kind.
void WriteSubtitles(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 20; ++i)
        file.write(QStringLiteral("%1\n00:00:%2,000 --> 00:00:%3,000\nLine %1 of the film\n\n")
                       .arg(i)
                       .arg(i - 1, 2, 10, QLatin1Char('0'))
                       .arg(i, 2, 10, QLatin1Char('0'))
                       .toUtf8());
}

TEST(SubtitleFiles, TheFileBesideAFilmWithItsNameGoesWithIt) {
    QTemporaryDir dir;
    auto touch = [&](const char* name) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    const QString film = dir.filePath("my film.mp4");
    EXPECT_EQ(media::gst::SubtitleFileBeside(film), QString()) << "none beside it";
    touch("my film.vtt");
    EXPECT_EQ(media::gst::SubtitleFileBeside(film), dir.filePath("my film.vtt"));
    touch("my film.ASS");
    EXPECT_EQ(media::gst::SubtitleFileBeside(film), dir.filePath("my film.ASS")) << ".ass first";
    touch("my film.srt");
    EXPECT_EQ(media::gst::SubtitleFileBeside(film), dir.filePath("my film.srt")) << ".srt first";
    touch("other.srt");
    EXPECT_EQ(media::gst::SubtitleFileBeside(dir.filePath("other.avi")), dir.filePath("other.srt"));
    QDir(dir.path()).mkdir("folder.srt");
    EXPECT_EQ(media::gst::SubtitleFileBeside(dir.filePath("folder.mkv")), QString())
        << "a folder is no subtitle file";
}

// The subtitles beside a film are its subtitle stream; they go off and come
// back, and a stream the film does not have cannot be chosen.
TEST(SubtitleFiles, AFilmsSubtitlesCanBeSwitchedOffAndOn) {
    QTemporaryDir dir;
    const QString film = dir.filePath("film.avi");
    ASSERT_TRUE(QFile::copy(MediaPath("clip.avi"), film));
    WriteSubtitles(dir.filePath("film.srt"));
    QWidget owner;
    owner.resize(320, 240);
    auto graph = NewGraph();
    graph->RenderFile(film);
    using Kind = media::IStreamSelect::Kind;
    ASSERT_EQ(graph->Streams(Kind::Subtitles), 1);
    EXPECT_EQ(graph->CurrentStream(Kind::Subtitles), 0);
    graph->SetCurrentStream(Kind::Subtitles, -1);
    EXPECT_EQ(graph->CurrentStream(Kind::Subtitles), -1);
    graph->SetCurrentStream(Kind::Subtitles, 0);
    EXPECT_EQ(graph->CurrentStream(Kind::Subtitles), 0);
    EXPECT_THROW(graph->SetCurrentStream(Kind::Subtitles, 1), PlatformError);
    EXPECT_THROW(graph->SetCurrentStream(Kind::Sound, -1), PlatformError);

    auto plain = NewGraph();
    plain->RenderFile(MediaPath("clip.avi"));
    EXPECT_EQ(plain->Streams(Kind::Subtitles), 0) << "no file beside it";
}

}  // namespace
}  // namespace zel::test

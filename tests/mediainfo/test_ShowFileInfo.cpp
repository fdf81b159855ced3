// Tests of the file information window and ShowFileInfo.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>

#include "MediaFiles.h"
#include "player/core/PlayerState.h"
#include "player/core/Units.h"
#include "player/mediainfo/CodecTool.h"
#include "player/mediainfo/FactTexts.h"
#include "player/mediainfo/Id3Module.h"
#include "player/mediainfo/ShowFileInfo.h"
#include "player/mediainfo/frmFileInfo.h"
#include "player/shell/Forms.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"
#include "support/Waiting.h"

namespace zel {
namespace {

using test::Id3v1Block;
using test::Id3v1Fields;

// A graph that only knows its filters, and a property page viewer that notes
// which filter it was asked to show.
class NamedFilter final : public media::IFilterInfo {
  public:
    explicit NamedFilter(QString name) : name_(std::move(name)) {}
    QString Name() const override { return name_; }
    bool IsSplitter() const override { return false; }

  private:
    QString name_;
};

// The four playback calls throw rather than do nothing, so a fill that tries to render or run the
// graph cannot slip through as a harmless no-op. GetState answers 0 and FilterCollection answers
// with the prepared filters.
class FilterOnlyGraph final : public media::IMediaControl {
  public:
    void RenderFile(const QString&) override { throw PlatformError("not in this test"); }
    void Run() override { throw PlatformError("not in this test"); }
    void Pause() override { throw PlatformError("not in this test"); }
    void Stop() override { throw PlatformError("not in this test"); }
    long GetState(long) override { return 0; }
    // Returns a copy of the vector whose elements are shared, so a caller that keeps the result
    // still has the old filters after SetNames has replaced the graph's list.
    std::vector<std::shared_ptr<media::IFilterInfo>> FilterCollection() override { return filters; }
    // Replaces the whole list, in the order given, which is the order the tests expect for the
    // window's rows. The filters are new objects even for a name used before.
    void SetNames(std::initializer_list<const char*> names) {
        filters.clear();
        for (const char* name : names) filters.push_back(std::make_shared<NamedFilter>(name));
    }
    std::vector<std::shared_ptr<media::IFilterInfo>> filters;
};

class RecordingViewer final : public media::IPropertyPageViewer {
  public:
    // Keeps a reference to the factory's list, not a copy: the factory must outlive each viewer it
    // hands out.
    explicit RecordingViewer(QStringList& shown) : shown_(shown) {}
    void ShowPropertyPages(media::IFilterInfo& filter, QWidget*) override {
        shown_.append(filter.Name());
    }

  private:
    QStringList& shown_;
};

class ViewerFactory final : public media::IGraphFactory {
  public:
    // The fixture puts its own graph into the engine, so nothing here should ask the factory to
    // build one.
    std::shared_ptr<media::IMediaControl> CreateFilgraphManager() override {
        throw PlatformError("not in this test");
    }
    std::unique_ptr<media::IPropertyPageViewer> CreatePropertyPageViewer() override {
        return std::make_unique<RecordingViewer>(shownPages);
    }
    // The names are kept in the factory because a viewer is given away as a unique_ptr, and a test
    // could not reach it to ask what it showed.
    QStringList shownPages;
};

class FileInfoWindow : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, not in the order written here. The factory
    // stands before main in the class, so main receives a finished pointer.
    FileInfoWindow() : factory(std::make_shared<ViewerFactory>()), main(factory) {}

    void SetUp() override {
        test::ResetPlayerState();
        // The engine must exist before the graph can be assigned through clDShow, so the owned
        // objects are created first. The player state is shared by all tests and is reset before
        // either step.
        main.CreateOwnedObjects();
        graph->SetNames({"MPEG-1 Layer 3 (MP3) decoder", "Audio converter", "Audio sink"});
        main->clDShow->objMediaControl = graph;
    }

    // What the player does when a file starts: the caption and the current path.
    void Play(const QString& path) {
        // Both values have to be set: ShowFileInfo does nothing while the path or the caption is
        // empty.
        playerState().strCurrentFilePath = path;
        main->lblCurrentTrack->setText(QFileInfo(path).fileName());
    }

    QString WriteFile(const char* name, const QByteArray& bytes) {
        return test::WriteMediaFile(dir.filePath(QLatin1String(name)), bytes);
    }

    // Writes 1000 zero bytes and the 128-byte tag, 1128 bytes in all. Zeros hold no MPEG frame, so
    // such a file has a title and a genre to show but no length or bit rate.
    QString TaggedFile(const char* name, const QByteArray& title, quint8 genre) {
        Id3v1Fields fields;
        fields.title = title;
        fields.genre = genre;
        return WriteFile(name, QByteArray(1000, '\0') + Id3v1Block(fields));
    }

    // Gives a usable form even when no fill has run, as the layout tests below rely on. A test
    // that checks whether ShowFileInfo opened the window must therefore ask windowLoaded() before
    // it calls this.
    frmFileInfo& window() { return forms::frmFileInfo(); }
    bool windowLoaded() { return forms::IsLoaded<frmFileInfo>(); }

    QTemporaryDir dir;
    std::shared_ptr<ViewerFactory> factory;
    std::shared_ptr<FilterOnlyGraph> graph = std::make_shared<FilterOnlyGraph>();
    test::ScriptedModal modal;
    // Declared last, so it is destroyed first: the main window goes while the scripted modal, the
    // graph, the factory and the folder are still there.
    test::MainWindowHolder main;
};

TEST_F(FileInfoWindow, NothingHappensBeforeAFileHasBeenPlayed) {
    // The file really exists, so a window that stays closed is due to the empty caption and not to
    // a missing file.
    playerState().strCurrentFilePath = WriteFile("a.mp3", QByteArray(200, '\0'));
    ShowFileInfo();  // the track caption is still empty
    EXPECT_FALSE(windowLoaded());

    main->lblCurrentTrack->setText(QStringLiteral("a.mp3"));
    // Now the other half is missing: the caption is set and the path is empty. Either one alone
    // must be enough to stop the call, without a message.
    playerState().strCurrentFilePath.clear();
    ShowFileInfo();
    EXPECT_FALSE(windowLoaded());
    EXPECT_TRUE(modal.shown.empty());
}

TEST_F(FileInfoWindow, ShowsTagAndHeaderOfAGeneratedMp3) {
    const QString path = dir.filePath(QStringLiteral("song.mp3"));
    // write-v1=true matters because txtTitle and the boxes beside it show the version 1 tag, which
    // id3mux would otherwise leave out. The inner quotes keep a value with a blank in it, such as
    // the title, in one piece.
    ASSERT_TRUE(test::EncodeWithGStreamer(
        QStringLiteral("audiotestsrc num-buffers=100 ! lamemp3enc target=bitrate cbr=true "
                       "bitrate=128 ! taginject name=tags ! id3mux write-v1=true ! "
                       "filesink location=%1"),
        path,
        QStringLiteral("title=\"Generated Title\",artist=Someone,album=\"Test Album\","
                       "genre=Rock,comment=Great")));
    Play(path);
    ShowFileInfo();

    ASSERT_TRUE(windowLoaded());
    frmFileInfo& w = window();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.lblFileName->text(), path);
    EXPECT_EQ(w.lblFileName->toolTip(), path);
    EXPECT_EQ(w.txtTitle->text(), "Generated Title");
    EXPECT_EQ(w.txtArtist->text(), "Someone");
    EXPECT_EQ(w.txtAlbum->text(), "Test Album");
    // No date is among the injected tags, so the year box has to be empty rather than show a zero
    // or a default.
    EXPECT_EQ(w.txtYear->text(), "");
    EXPECT_EQ(w.txtGenre->text(), "Rock");
    EXPECT_EQ(w.txtComments->text(), "Great");
    EXPECT_TRUE(w.Frame1->isEnabled());
    const qint64 size = QFileInfo(path).size();
    EXPECT_EQ(w.lblSize->text(), QString::number(size) + " bytes");
    EXPECT_EQ(w.lblBitrate->text(), "128Kbit");
    EXPECT_EQ(w.lblFreq->text(), "44100 Hz");
    EXPECT_EQ(w.lblMpeg->text(), "MPEG 1.0");
    EXPECT_EQ(w.lblLayer->text(), "layer 3");
    EXPECT_EQ(w.lblLength->text(), "2 seconds");  // 100 buffers of 1024 samples: 2.3 s
    // The pipeline does not fix a channel count, so the test asks for some text and not for a
    // particular one.
    EXPECT_FALSE(w.lblChannels->text().isEmpty());
    EXPECT_TRUE(modal.shown.empty());
}

TEST_F(FileInfoWindow, Mp3WithOnlyAnId3v2TagShowsItsTitleAndArtist) {
    const QString path = dir.filePath(QStringLiteral("v2only.mp3"));
    // id3v2mux writes a version 2 tag and no version 1 tag. That separates the two groups of
    // boxes: txtTitle must stay empty while txtTagTitle is filled from the same file.
    ASSERT_TRUE(test::EncodeWithGStreamer(
        QStringLiteral("audiotestsrc num-buffers=100 ! lamemp3enc ! taginject name=tags ! "
                       "id3v2mux ! filesink location=%1"),
        path, QStringLiteral("title=\"Only Two\",artist=Someone,track-number=(uint)3")));
    Play(path);
    ShowFileInfo();

    frmFileInfo& w = window();
    EXPECT_EQ(w.txtTitle->text(), "");  // the design's boxes show the version 1 tag alone
    EXPECT_EQ(w.lblMpeg->text(), "MPEG 1.0");
    EXPECT_EQ(w.txtTagTitle->text(), "Only Two");
    EXPECT_EQ(w.txtTagArtist->text(), "Someone");
    EXPECT_EQ(w.txtTagTrack->text(), "3");
    EXPECT_EQ(w.lblCodec->text(), "MP3");
    EXPECT_EQ(w.lblStreamLength->text(), "0:02");
    EXPECT_EQ(w.lblSampleRate->text(), "44100 Hz");
    for (QLineEdit* box : w.FrameTags->findChildren<QLineEdit*>())
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
}

TEST_F(FileInfoWindow, FlacShowsItsTagsLengthRateAndChannels) {
    const QString path = dir.filePath(QStringLiteral("tone.flac"));
    // 200 buffers of 4800 samples are 960000 samples, and at 48000 Hz that gives the 20 seconds
    // expected below as "0:20". The caps fix rate and channels, so both can be compared exactly.
    ASSERT_TRUE(test::EncodeWithGStreamer(
        QStringLiteral("audiotestsrc num-buffers=200 samplesperbuffer=4800 ! "
                       "audio/x-raw,rate=48000,channels=1 ! taginject name=tags ! flacenc ! "
                       "filesink location=%1"),
        path, QStringLiteral("title=Lossless,artist=Band,album=Record,genre=Jazz")));
    Play(path);
    ShowFileInfo();

    frmFileInfo& w = window();
    EXPECT_FALSE(w.Frame1->isEnabled());  // no MPEG audio
    EXPECT_EQ(w.txtTagTitle->text(), "Lossless");
    EXPECT_EQ(w.txtTagArtist->text(), "Band");
    EXPECT_EQ(w.txtTagAlbum->text(), "Record");
    EXPECT_EQ(w.txtTagGenre->text(), "Jazz");
    EXPECT_EQ(w.lblStreamLength->text(), "0:20");
    EXPECT_EQ(w.lblSampleRate->text(), "48000 Hz");
    EXPECT_EQ(w.lblStreamChannels->text(), "Mono");
    EXPECT_EQ(w.lblCodec->text(), "FLAC");
    EXPECT_EQ(w.lblVideoWidth->text(), "");
}

TEST_F(FileInfoWindow, VideoShowsItsPictureFactsWhenTheyAreFound) {
    const QString video = dir.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(test::EncodeWithGStreamer(
        QStringLiteral("videotestsrc num-buffers=120 ! video/x-raw,width=320,height=240,"
                       "framerate=30/1 ! x264enc ! mp4mux name=mux ! filesink location=%1 "
                       "audiotestsrc num-buffers=20 ! voaacenc ! mux."),
        video));
    Play(video);
    ShowFileInfo();
    frmFileInfo& w = window();
    // The picture facts come after ShowFileInfo has returned, so the wait has to handle events. A
    // plain sleep would never let the answer reach the labels.
    ASSERT_TRUE(test::WaitHandlingEvents([&] { return !w.lblVideoWidth->text().isEmpty(); }));
    EXPECT_EQ(w.lblVideoWidth->text(), "320");
    EXPECT_EQ(w.lblVideoHeight->text(), "240");
    EXPECT_EQ(w.lblFrameRate->text(), "30 fps");
    EXPECT_TRUE(w.lblCodec->text().startsWith("H.264 / ")) << w.lblCodec->text().toStdString();
    EXPECT_EQ(w.lblStreamLength->text(), "0:04");  // the video's, not its half-second of sound
    // Bits divided by milliseconds are kbit/s: 120 pictures at 30 per second last 4000 ms, so a
    // file of 100000 bytes would give 800000 / 4000 = 200. The size is multiplied as a 64-bit
    // number before the cast to int.
    EXPECT_EQ(w.lblStreamBitrate->text(), BitrateText(int(QFileInfo(video).size() * 8 / 4000)));

    // The next file clears the picture rows, and a late answer for the
    // video does not bring them back.
    Play(TaggedFile("next.mp3", "Next", 1));
    ShowFileInfo();
    // Checked without any wait: the rows must be empty as soon as the fill for the next file
    // returns.
    EXPECT_EQ(w.lblVideoWidth->text(), "");
    Play(video);
    ShowFileInfo();
    Play(TaggedFile("last.mp3", "Last", 1));
    ShowFileInfo();
    // The second fill for the video was not waited for, so its answer may still be under way when
    // last.mp3 is shown. First the worker has to finish, then processEvents delivers what it
    // queued. Without these two steps the check below could pass just because the late answer had
    // not arrived yet.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.lblVideoWidth->text(), "");
    EXPECT_EQ(w.txtTagTitle->text(), "Last");
}

TEST_F(FileInfoWindow, WavFileShowsOnlyItsSizeWithTagFrameDisabled) {
    const QString path = dir.filePath(QStringLiteral("quiet.wav"));
    ASSERT_TRUE(test::EncodeWithGStreamer(
        QStringLiteral("audiotestsrc wave=silence num-buffers=20 ! wavenc ! filesink location=%1"),
        path));
    Play(path);
    ShowFileInfo();

    frmFileInfo& w = window();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Frame1->isEnabled());
    EXPECT_EQ(w.lblSize->text(), QString::number(QFileInfo(path).size()) + " bytes");
    // Empty texts are demanded, not merely a disabled frame, because before the first fill these
    // labels hold placeholder texts such as "Bitrate".
    for (QLabel* label :
         {w.lblLength, w.lblBitrate, w.lblFreq, w.lblChannels, w.lblMpeg, w.lblLayer})
        EXPECT_EQ(label->text(), "") << label->objectName().toStdString();
    EXPECT_EQ(w.txtTitle->text(), "");
}

// The bare 128-byte tag, for cases that put their own audio or other tags before it.
QByteArray Tag(const QByteArray& title, quint8 genre) {
    Id3v1Fields fields;
    fields.title = title;
    fields.genre = genre;
    return Id3v1Block(fields);
}

// All cases go through one window, so a value left over from the case before shows up as a
// failure. "no tag" follows a tagged file and must empty the title and genre; "genre 147" follows
// MPEG files and must empty the length and bit rate and disable the frame.
TEST_F(FileInfoWindow, FieldsOfRealFilesOneAfterAnotherInTheSameWindow) {
    using test::Mpeg1Layer3Frames;
    using test::XingHeaderFrame;
    // 100 frames at 128 kbit/s: 417 bytes and 26 ms each.
    const QByteArray cbr = Mpeg1Layer3Frames(128, 100);
    // A loud start at 320 kbit/s, then 350 quiet frames at 32: 9.4 s.
    const QByteArray vbr = Mpeg1Layer3Frames(320, 10) + Mpeg1Layer3Frames(32, 350);
    // A Xing header counting 99 frames but no bytes: the average comes from the
    // audio bytes (41700 over 2.59 s), whatever tags follow the audio.
    const QByteArray xingFramesOnly = XingHeaderFrame(99) + Mpeg1Layer3Frames(128, 99);
    // A Xing header of a whole stream of 1000 frames and 200000 bytes (61
    // kbit/s), of which the file keeps 50 frames.
    const QByteArray xingOfCutFile = XingHeaderFrame(1000, 200'000) + Mpeg1Layer3Frames(64, 49);
    // A frame of 1152 samples at 44100 Hz lasts 26.12 ms. The headerless VBR file has 10 x 1044 +
    // 350 x 104 = 46840 bytes in 360 frames, 9.40 s, so 39.8 kbit/s, shown as 40: bit rates are
    // rounded while seconds are cut. In the cut file the two values have different sources: about
    // 50 frames present give 1.3 s, but the rate is the header's 200000 bytes over 26.12 s, 61
    // kbit/s, where the 64 kbit/s frames themselves would give 64.
    const struct {
        const char* what;
        QByteArray bytes;
        const char *title, *genre, *length, *bitrate;
        bool mpeg;
    } cases[] = {
        {"genre 17", cbr + Tag("First", 17), "First", "Rock", "2 seconds", "128Kbit", true},
        {"genre 255 is none", cbr + Tag("Second", 255), "Second", "", "2 seconds", "128Kbit", true},
        {"genre 0", cbr + Tag("Third", 0), "Third", "Blues", "2 seconds", "128Kbit", true},
        {"no tag", cbr, "", "", "2 seconds", "128Kbit", true},
        {"genre 147", Tag("Fourth", 147), "Fourth", "Synth Pop", "", "", false},
        {"96 bytes", QByteArray(96, 'w'), "", "", "", "", false},
        {"127 bytes", QByteArray(127, '\0'), "", "", "", "", false},
        {"empty", QByteArray(), "", "", "", "", false},
        {"VBR without header", vbr + Tag("Counted", 12), "Counted", "Other", "9 seconds",
         "40 Kbit (VBR)", true},
        {"VBR without tag", vbr, "", "", "9 seconds", "40 Kbit (VBR)", true},
        {"Xing, ID3v1", xingFramesOnly + Tag("X", 1), "X", "Classic Rock", "2 seconds",
         "129 Kbit (VBR)", true},
        {"Xing, APE tag", xingFramesOnly + test::ApeTag(3000) + Tag("A", 1), "A", "Classic Rock",
         "2 seconds", "129 Kbit (VBR)", true},
        {"Xing, Lyrics3 v2",
         xingFramesOnly + test::Lyrics3v2Block(QByteArray(2000, 'l')) + Tag("L", 1), "L",
         "Classic Rock", "2 seconds", "129 Kbit (VBR)", true},
        {"Xing, Lyrics3 v1",
         xingFramesOnly + test::Lyrics3v1Block(QByteArray(2000, 'l')) + Tag("L", 1), "L",
         "Classic Rock", "2 seconds", "129 Kbit (VBR)", true},
        {"Xing, ID3v2 at the end", xingFramesOnly + test::AppendedId3v2Tag(3000), "", "",
         "2 seconds", "129 Kbit (VBR)", true},
        {"Xing, every tag",
         xingFramesOnly + test::AppendedId3v2Tag(500) + test::ApeTag(700) +
             test::Lyrics3v2Block("la") + Tag("E", 2),
         "E", "Country", "2 seconds", "129 Kbit (VBR)", true},
        {"Xing of a cut file", xingOfCutFile, "", "", "1 seconds", "61 Kbit (VBR)", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets a file name of its own, f1.mp3, f2.mp3 and so on. The pointer from
        // qPrintable lives until the end of this statement, which is long enough because WriteFile
        // uses the name before it returns.
        const QString path = WriteFile(qPrintable(QStringLiteral("f%1.mp3").arg(++n)), c.bytes);
        Play(path);
        ShowFileInfo();
        ASSERT_TRUE(windowLoaded()) << c.what;
        frmFileInfo& w = window();
        EXPECT_TRUE(w.isVisible()) << c.what;
        EXPECT_EQ(w.txtTitle->text(), c.title) << c.what;
        EXPECT_EQ(w.txtGenre->text(), c.genre) << c.what;
        EXPECT_EQ(w.lblLength->text(), c.length) << c.what;
        EXPECT_EQ(w.lblBitrate->text(), c.bitrate) << c.what;
        EXPECT_EQ(w.lblSize->text(), QString::number(c.bytes.size()) + " bytes") << c.what;
        EXPECT_EQ(w.Frame1->isEnabled(), c.mpeg) << c.what;
        EXPECT_TRUE(modal.shown.empty()) << c.what;
        // The checks above do not end the test when they fail, so the list is emptied here to keep
        // one case's message from being counted against the cases after it.
        modal.shown.clear();
    }
}

TEST_F(FileInfoWindow, ATinyFileThatPlaysAgainAndAgainShowsNoMessage) {
    // The player refills a visible window at every start of a file.
    const QString path = WriteFile("tiny.wav", QByteArray(96, 'w'));
    // The second and third rounds meet a window that is already loaded and visible. The file's 96
    // bytes are fewer than the 128 of a version 1 tag, and that must not count as a read error on
    // any round.
    for (int start = 0; start < 3; ++start) {
        Play(path);
        ShowFileInfo();
    }
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().lblSize->text(), "96 bytes");
    EXPECT_TRUE(modal.shown.empty());
}

TEST_F(FileInfoWindow, AFileThatCannotBeReadStopsTheFillAndSaysSo) {
    // The file is never created. Path and caption are both set, though, so ShowFileInfo gets past
    // its early return and fails on the reading itself.
    const QString path = dir.filePath(QStringLiteral("gone.mp3"));
    Play(path);
    ShowFileInfo();

    EXPECT_FALSE(windowLoaded());
    // An assertion and not an expectation, because the next lines index the first entry and must
    // not run on an empty list.
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_TRUE(modal.shown[0].prompt.contains("ID3 tag"));
    EXPECT_TRUE(modal.shown[0].prompt.contains(path));
}

TEST_F(FileInfoWindow, TextsEndAtTheirFirstZeroAndLoseTrailingBlanks) {
    Id3v1Fields fields;
    // 12 letters and 18 blanks fill the 30 bytes of the title field exactly, so there is no zero
    // byte to end the text and the blanks have to be trimmed. The artist is blanks throughout and
    // must come out empty.
    fields.title = "Padded title" + QByteArray(18, ' ');
    fields.artist = QByteArray(30, ' ');
    // The 30 bytes are 5 letters, 24 zeros and the byte 7, the ID3 version 1.1 layout with a track
    // number in the last byte. Reading must stop at the first zero; trimming the end alone would
    // leave the zeros and the 7 in the text.
    fields.comment = QByteArray("Great") + QByteArray(23, '\0') + '\0' + '\x07';
    fields.year = "99  ";
    Play(WriteFile("t.mp3", QByteArray(500, '\0') + Id3v1Block(fields)));
    ShowFileInfo();

    EXPECT_EQ(window().txtTitle->text(), "Padded title");
    EXPECT_EQ(window().txtArtist->text(), "");
    EXPECT_EQ(window().txtYear->text(), "99");
    EXPECT_EQ(window().txtComments->text(), "Great");
}

TEST_F(FileInfoWindow, TagOfAFileWithoutMpegAudioIsStillShown) {
    Play(TaggedFile("notaudio.mp3", "Tagged text", 12));
    ShowFileInfo();
    EXPECT_FALSE(window().Frame1->isEnabled());
    EXPECT_EQ(window().txtTitle->text(), "Tagged text");
    EXPECT_EQ(window().txtGenre->text(), "Other");
}

TEST_F(FileInfoWindow, HeaderWithoutAFrameAfterItShowsNoFactsAndNoMessage) {
    // A first fill leaves a loaded window with "First" in it, which is then hidden. The second
    // fill therefore has to show an existing window again and replace what it holds.
    Play(TaggedFile("first.mp3", "First", 17));
    ShowFileInfo();
    window().hide();

    // A lone MPEG 2.0 header with bit-rate index 0 is no frame: the file has no
    // length to show, but nothing went wrong either.
    Id3v1Fields fields;
    fields.title = "Free format";
    const QString path = WriteFile(
        "free.mp3", QByteArray("\xFF\xF3\x00\x00", 4) + QByteArray(400, '\0') + Id3v1Block(fields));
    Play(path);
    ShowFileInfo();

    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().txtTitle->text(), "Free format");
    EXPECT_FALSE(window().Frame1->isEnabled());
    EXPECT_EQ(window().lblSize->text(), QString::number(QFileInfo(path).size()) + " bytes");
    EXPECT_EQ(window().lblBitrate->text(), "");
    EXPECT_EQ(window().lblLength->text(), "");
    EXPECT_TRUE(modal.shown.empty());
}

TEST_F(FileInfoWindow, FilterListComesFromTheGraphWhenTheWindowLoads) {
    Play(TaggedFile("a.mp3", "A", 1));
    ShowFileInfo();

    QListWidget& list = *window().ListFilters;
    // Stops the test if rows are missing, since item() returns null for a row that does not exist
    // and the lines below use its result.
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), "MPEG-1 Layer 3 (MP3) decoder");
    // Selecting the first line made it the engine's selected filter.
    ASSERT_TRUE(main->clDShow->objSelectedFilter);
    EXPECT_EQ(main->clDShow->objSelectedFilter->Name(), "MPEG-1 Layer 3 (MP3) decoder");

    list.setCurrentRow(2);
    EXPECT_EQ(main->clDShow->objSelectedFilter->Name(), "Audio sink");
    // The signal is emitted directly, so no mouse position or visible row is needed. The
    // comparison with a one-element list below also proves that the page was opened once and for
    // this filter alone.
    Q_EMIT list.itemDoubleClicked(list.item(2));
    EXPECT_EQ(factory->shownPages, QStringList{"Audio sink"});

    // A later fill for the next file keeps the list of the graph it was made from.
    graph->SetNames({"Other decoder"});
    // The graph now has one filter, so a list rebuilt by this fill would count 1 instead of 3. The
    // path label checked afterwards shows that the fill did run.
    Play(TaggedFile("b.mp3", "B", 2));
    ShowFileInfo();
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(window().lblFileName->text(), playerState().strCurrentFilePath);
}

TEST_F(FileInfoWindow, OpensWithoutMainWindowEngine) {
    // Without the engine there is no graph to ask, so the window has to open with an empty filter
    // list instead of using the missing object.
    main->clDShow.reset();
    Play(TaggedFile("a.mp3", "A", 1));
    ShowFileInfo();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().ListFilters->count(), 0);
}

// Left, top, width and height are each converted on their own. Converting the right edge and
// subtracting could differ by a pixel through rounding.
QRect DesignedPlace(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

// The rows, the filter list, the button and the path keep the design's
// places whatever the font; the tag boxes and the "More Info" columns may
// only move sideways, to make room for their captions (next test).
TEST_F(FileInfoWindow, ControlsKeepTheDesignsRowsAndPlaces) {
    // Positions are relative to the parent, as geometry() gives them: the 240 of txtTitle counts
    // from the top of Frame1, while the 360 of Frame1 counts from the top of the window.
    const struct {
        const char* name;
        int left, top, width, height;
        bool exact;  // else only the top and height
    } places[] = {
        {"lblFileName", 0, 0, 7215, 255, true},     {"Frame1", 60, 360, 4575, 2055, false},
        {"txtTitle", 840, 240, 3615, 285, false},   {"txtArtist", 840, 600, 3615, 285, false},
        {"txtAlbum", 840, 960, 3615, 285, false},   {"txtYear", 840, 1320, 615, 285, false},
        {"txtGenre", 2160, 1320, 1095, 285, false}, {"txtComments", 840, 1680, 3615, 285, false},
        {"cmdSaveID3", 120, 2040, 975, 375, true},  {"Frame2", 4740, 360, 2415, 2055, false},
        {"lblSize", 1200, 240, 1095, 255, false},   {"lblLayer", 1200, 1680, 1095, 255, false},
        {"Frame3", 60, 2445, 3315, 1500, false},    {"ListFilters", 135, 255, 3030, 840, true},
        {"Label14", 150, 1155, 3030, 300, false},   {"cmdCodecTool", 3450, 2565, 1080, 390, true},
    };
    frmFileInfo& w = window();
    for (const auto& p : places) {
        // The search goes down through the frames, so controls inside them are found by object
        // name too. The check for null ends the test before the pointer is used.
        auto* control = w.findChild<QWidget*>(QLatin1String(p.name));
        ASSERT_NE(control, nullptr) << p.name;
        const QRect designed = DesignedPlace(p.left, p.top, p.width, p.height);
        if (p.exact) {
            EXPECT_EQ(control->geometry(), designed) << p.name;
        } else {
            EXPECT_EQ(control->y(), designed.y()) << p.name;
            EXPECT_GE(control->height(), designed.height()) << p.name;
        }
    }
    // The two upper frames share the design's outer edges.
    EXPECT_EQ(w.Frame1->x(), TwipsToPixels(60));
    // QRect::right() is left + width - 1. Both sides are taken from a QRect, so that one pixel
    // cancels out.
    EXPECT_EQ(w.Frame2->geometry().right(), DesignedPlace(4740, 360, 2415, 2055).right());
    EXPECT_LT(w.Frame1->geometry().right(), w.Frame2->x());
    EXPECT_TRUE(w.txtTitle->isReadOnly());
    // The window is not shown in this test, and isVisible() would be false for any control in it.
    // isVisibleTo asks whether the button would appear once the window does.
    EXPECT_FALSE(w.cmdSaveID3->isVisibleTo(&w));
    EXPECT_EQ(w.lblBitrate->text(), "Bitrate");  // until the first fill
    EXPECT_EQ(w.windowTitle(), "File Info");
}

// Every caption whole ("Comment:", "Size (Bytes):"), the longest values whole,
// the hint on as many lines as it needs, and nothing overlapping: at any
// scale (the suite runs this once more at QT_SCALE_FACTOR=2).
TEST_F(FileInfoWindow, EveryCaptionAndValueIsWholeInItsControl) {
    frmFileInfo& w = window();
    // Measures the text as one line in the label's own font against the width inside the label's
    // margins. It does not know about wrapping, so the hint in Label14 is checked by its height
    // further down.
    const auto textFits = [](const QLabel& label, const QString& text) {
        return label.fontMetrics().horizontalAdvance(text) <= label.contentsRect().width();
    };
    for (QGroupBox* frame : {w.Frame1, w.Frame2}) {
        for (QLabel* label : frame->findChildren<QLabel*>()) {
            if (!label->objectName().isEmpty()) continue;  // a value label
            EXPECT_TRUE(textFits(*label, label->text())) << label->text().toStdString();
        }
    }
    // The texts are measured without being set, and lblSize stands in for the value labels of its
    // column, whichever of them would hold the text.
    for (const char* value : {"4294967295 bytes", "99999 seconds", "448 Kbit (VBR)"})
        EXPECT_TRUE(textFits(*w.lblSize, QLatin1String(value))) << value;
    EXPECT_TRUE(textFits(*w.lblChannels, QStringLiteral(" Joint Stereo")));

    // Each box starts after the text of the caption on its left.
    for (QLabel* caption : w.Frame1->findChildren<QLabel*>()) {
        for (QLineEdit* box : w.Frame1->findChildren<QLineEdit*>()) {
            // A caption and a box belong together when they share a row, that is the same y, and
            // the box does not start left of the caption.
            if (box->y() != caption->y() || box->x() < caption->x()) continue;
            // Year and genre share a row, so "Year:" would be paired with txtGenre as well. It is
            // enough that "Year:" clears txtYear, and txtGenre is compared with its own caption
            // alone.
            if (box == w.txtGenre && caption->text() != "Genre:") continue;
            EXPECT_LE(caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()),
                      box->x())
                << caption->text().toStdString() << " / " << box->objectName().toStdString();
        }
    }
    for (QWidget* box : {static_cast<QWidget*>(w.txtTitle), static_cast<QWidget*>(w.txtGenre)})
        EXPECT_LE(box->geometry().right(), w.Frame1->contentsRect().right())
            << box->objectName().toStdString();

    // The frames below the design's: every row as high and wide as it asks,
    // inside the window.
    for (QGroupBox* frame : {w.FrameTags, w.FrameStreams}) {
        // The minimum size hint grows with the font and scale, so comparing against it finds
        // squeezed rows without any fixed pixel numbers.
        EXPECT_GE(frame->height(), frame->minimumSizeHint().height())
            << frame->title().toStdString();
        EXPECT_GE(frame->width(), frame->minimumSizeHint().width()) << frame->title().toStdString();
        EXPECT_LE(frame->geometry().bottom(), w.height());
        EXPECT_GT(frame->y(), w.Frame3->geometry().bottom());
        EXPECT_GT(frame->y(), w.cmdCodecTool->geometry().bottom());
    }
    // Long values are put in by hand, so the widths can be tested without needing a file of each
    // kind.
    w.lblCodec->setText(QStringLiteral("Monkey's Audio"));
    w.lblStreamChannels->setText(QStringLiteral("6 channels"));
    w.lblStreamBitrate->setText(QStringLiteral("12345 kbit/s"));
    // The new texts change the widths the rows ask for. Showing the window and handling events
    // lets the layout settle before the labels are measured; otherwise the old widths would be
    // compared.
    w.show();
    QCoreApplication::processEvents();
    for (QLabel* label : w.FrameStreams->findChildren<QLabel*>())
        EXPECT_TRUE(textFits(*label, label->text())) << label->text().toStdString();
    w.hide();

    // Wrapped text needs more height the narrower the label is, so the height is compared with
    // what the text takes at the label's actual width.
    EXPECT_GE(w.Label14->height(), w.Label14->heightForWidth(w.Label14->width()));
    // The label's geometry is in the coordinates of Frame3, so it is compared with the frame's
    // inner area. The frame itself is then compared with the window.
    EXPECT_LE(w.Label14->geometry().bottom(), w.Frame3->contentsRect().bottom());
    EXPECT_LE(w.Frame3->geometry().bottom(), w.height());
}

TEST(CodecTool, StartsTheToolFromTheProgramFolderWithoutArguments) {
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("started"));
    QFile tool(FilterListToolPath(folder.path()));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    // The script notes its argument count and working directory. It uses relative names, so the
    // marker appears in the folder only if the tool was started there. Writing to started.tmp and
    // renaming it means that the marker, once it exists, already has its full content.
    tool.write("#!/bin/sh\necho \"$# $(pwd)\" > started.tmp && mv started.tmp started\n");
    // Closing writes out the buffered script and must come before the start: Linux refuses to
    // execute a file that is still open for writing.
    tool.close();
    tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ASSERT_TRUE(StartFilterListTool(folder.path()));
    // The tool runs as a process of its own, so a successful start says nothing yet about the
    // marker, and the test waits up to 30 seconds for it.
    test::WaitFor([&] { return QFile::exists(marker); }, 30000);
    QFile result(marker);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll().trimmed(), ("0 " + folder.path()).toUtf8());
}

TEST(CodecTool, MissingToolStartsNothing) {
    QTemporaryDir folder;
    // The folder is empty, so the start has to report failure through its return value instead of
    // throwing.
    EXPECT_FALSE(StartFilterListTool(folder.path()));
}

}  // namespace
}  // namespace zel

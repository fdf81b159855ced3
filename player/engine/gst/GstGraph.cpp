#include "player/engine/gst/GstGraph.h"

#include <gst/app/gstappsink.h>
#include <gst/audio/gstaudioclock.h>
#include <gst/video/videooverlay.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>

#include "player/core/FileNames.h"
#include "player/core/ThreadHandOver.h"
#include "player/engine/StreamSession.h"
#include "player/engine/TagBounds.h"
#include "player/engine/gst/GstFilters.h"
#include "player/engine/gst/GstPictureWidget.h"
#include "player/engine/gst/SoundServerTags.h"
#include "player/mediainfo/MpegAudioLength.h"

namespace zel::media::gst {
namespace {

// How long building the graph or settling after a seek may take. Long enough
// for any local file, short enough that a stuck file never hangs the player.
// An AddressSanitizer build runs several times slower and gets longer.
#if defined(__SANITIZE_ADDRESS__)
constexpr GstClockTime kStateTimeout = 20 * GST_SECOND;
#else
constexpr GstClockTime kStateTimeout = 5 * GST_SECOND;
#endif

// The longest the UI thread waits for the graph to settle after it asked for
// a change (a seek, a wake from rest, a reload): a graph that takes longer
// goes on settling on its own, and what was to follow the change is done
// when the bus tells that it has settled (see ContinueResettle).
constexpr GstClockTime kUiStateWait = 100 * GST_MSECOND;

// playbin's GstPlayFlags: video, audio, subtitles (a film's own, or a
// subtitle file beside it) and a software volume element (the desktop mixer's
// stream volume stays untouched). No visualisation, no colour balance or
// deinterlacing elements.
constexpr guint kPlayFlags = 0x1 | 0x2 | 0x4 | 0x10;
// Seconds a stream's network source waits beyond the session's own wait.
constexpr int kSourceTimeoutMargin = 5;
// A stream from the network plays its sound alone (internet radio).
constexpr guint kStreamPlayFlags = 0x2 | 0x10;

// The subtitles' font; the overlay scales it with the picture's size.
constexpr char kSubtitleFont[] = "Sans Bold 20";

// The libav video decoders start a thread per core by default, and each
// thread holds frames of its own: at 720p on 15 cores that is about 75 MB. A
// few threads decode 1080p in time as well.
constexpr int kVideoDecoderThreads = 4;

// The MIDI synthesiser plays very quietly at its default gain (0.2: a piano
// note peaks at -30 dBFS); 0.5 lifts it by 8 dB and leaves headroom for chords.
constexpr double kMidiSynthGain = 0.5;

// How long the streaming thread that asks for the following file waits for
// the UI thread's answer. The question comes while the last second or so of
// the current file still lies in the queues, so an answer within this wait
// joins without a gap; a later one is not taken (the file ends as usual).
constexpr std::chrono::milliseconds kNextAnswerWait{500};
// How often an answer held back until the current file has opened looks again.
constexpr int kAnswerRetryMs = 10;
// The longest the UI thread waits, before taking the pipeline down, for a
// streaming thread to leave the question and for playbin to set up a file
// handed over (a few milliseconds; bounded in case playbin never does).
constexpr std::chrono::milliseconds kHandOverSetUpWait{2000};
// A preroll this old was not followed by a run at once (see
// FreshSoundBeforeFirstRun); a usual open runs within a few milliseconds.
constexpr std::chrono::milliseconds kLongestFreshPreroll{250};
// After a following file failed, the current one still plays out what lies
// in the queues and the sound server's buffer; its end is told after that.
constexpr int kPlayOutMarginMs = 300;

// The graph's own sound chain, in front of the sound sink: the speed with the
// pitch kept, the balance and the volume. It sits after playbin's sound queue
// (playbin's audio filter would come before it, and every change would then be
// heard only once the second of sound in that queue has played), and the
// volume is the graph's own element: setting it never reaches into the sound
// sink, whose stream may be starting (or failing) on its own thread.
constexpr const char* kSoundChain =
    "audioconvert ! scaletempo name=tempo ! audioconvert ! "
    "audioamplify name=replaygain ! audiopanorama name=balance method=simple ! "
    "equalizer-nbands name=equalizer num-bands=10 ! audioamplify name=gain ! audioconvert ! "
    "audioresample ! capsfilter name=format";

// The sound sink keeps the format the graph's first file sets for as long as
// the graph lives: a sink that changes its format opens a new stream to the
// sound server, and a join to a file of another rate or channel count would
// fall silent meanwhile. Files that follow are converted to it. Rates below
// this are raised to it (and mono to stereo), so that a following file of CD
// quality loses nothing.
constexpr int kLowestSinkRate = 44100;
constexpr int kFewestSinkChannels = 2;

double Seconds(gint64 nanoseconds) {
    return double(nanoseconds) / double(GST_SECOND);
}
gint64 Nanoseconds(double seconds) {
    return gint64(std::llround(seconds * double(GST_SECOND)));
}

// A gst-launch description as one element (a bin for a chain).
GstElement* ParseSinkBin(const QString& description) {
    GError* error = nullptr;
    GstElement* bin =
        gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &error);
    if (error) {
        const QString message = QString::fromUtf8(error->message);
        g_error_free(error);
        if (bin) gst_object_unref(bin);
        throw PlatformError(
            ("cannot build the element \"" + description + "\": " + message).toStdString());
    }
    return bin;
}

// What the sound sink keeps in hand (its buffer at the sound server), in
// microseconds. Every change the graph makes to the sound (balance, volume,
// equalizer, gain) is heard once this has played, and it is all the time a
// busy machine may keep the graph from feeding the sound server before the
// sound breaks off. 50 ms (with the decoders' buffers cut into 5 ms slices
// before the balance) made changes heard within 45 ms, but beside a full test
// run the sound broke off near a gapless join in 9 of 20 runs and cut a file's
// last second; 100 ms broke off near none. PulseAudio's default of 200 ms
// lags behind the slider.
constexpr gint64 kSoundBufferUs = 100000;
constexpr gint64 kSoundPeriodUs = 10000;

// GstAutoplugSelectResult of decodebin's "autoplug-select".
constexpr int kAutoplugTry = 0;
constexpr int kAutoplugSkip = 2;

// The small MP3 decoder serves files of sound alone. In a container (a video's
// sound) libav's decoder stays: the video needs libav's plugin anyway.
int OnAutoplugSelect(GstElement*, GstPad*, GstCaps*, GstElementFactory* factory,
                     gpointer inContainer) {
    if (g_strcmp0(GST_OBJECT_NAME(factory), "mpg123audiodec") == 0 &&
        static_cast<std::atomic<bool>*>(inContainer)->load())
        return kAutoplugSkip;
    return kAutoplugTry;
}

bool IsContainerDemuxer(GstElementFactory* factory) {
    const gchar* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
    return klass && strstr(klass, "Demux") && !strstr(klass, "Metadata");
}

void OnElementAdded(GstBin*, GstBin*, GstElement* element, gpointer inContainer) {
    GstElementFactory* factory = gst_element_get_factory(element);
    if (!factory) return;
    const gchar* name = GST_OBJECT_NAME(factory);
    if (g_strcmp0(name, "fluiddec") == 0) {
        g_object_set(element, "synth-gain", kMidiSynthGain, nullptr);
    } else if (g_strcmp0(name, "pulsesink") == 0) {
        g_object_set(element, "buffer-time", kSoundBufferUs, "latency-time", kSoundPeriodUs,
                     nullptr);
    } else if (g_strcmp0(name, "decodebin") == 0) {
        g_signal_connect(element, "autoplug-select", G_CALLBACK(OnAutoplugSelect), inContainer);
    } else if (IsContainerDemuxer(factory)) {
        static_cast<std::atomic<bool>*>(inContainer)->store(true);
    } else if (const GParamSpec* threads =
                   g_object_class_find_property(G_OBJECT_GET_CLASS(element), "max-threads");
               threads && threads->value_type == G_TYPE_INT) {
        g_object_set(element, "max-threads", kVideoDecoderThreads, nullptr);
    }
}

GstFlowReturn OnNewPreroll(GstAppSink* sink, gpointer frames) {
    if (GstSample* sample = gst_app_sink_pull_preroll(sink))
        static_cast<FrameSlot*>(frames)->Offer(sample);
    return GST_FLOW_OK;
}

GstFlowReturn OnNewSample(GstAppSink* sink, gpointer frames) {
    if (GstSample* sample = gst_app_sink_pull_sample(sink))
        static_cast<FrameSlot*>(frames)->Offer(sample);
    return GST_FLOW_OK;
}

// The bit rate a stream's tags state, 0 when they state none.
guint TagBitRate(GstElement* pipeline, const char* signal) {
    GstTagList* raw = nullptr;
    g_signal_emit_by_name(pipeline, signal, 0, &raw);
    if (!raw) return 0;
    TagListPtr tags(raw);
    guint bitRate = 0;
    if (gst_tag_list_get_uint(raw, GST_TAG_BITRATE, &bitRate) && bitRate > 0) return bitRate;
    if (gst_tag_list_get_uint(raw, GST_TAG_NOMINAL_BITRATE, &bitRate) && bitRate > 0)
        return bitRate;
    return 0;
}

int StreamCount(GstElement* pipeline, const char* property) {
    gint count = 0;
    g_object_get(pipeline, property, &count, nullptr);
    return count;
}

// The length of an MPEG audio file by its frames, 0 for any other file (told
// apart by content: the frames must fill the file).
double CountedMpegAudioSeconds(const QString& path) {
    try {
        const std::optional<MpegAudioLength> length = ReadMpegAudioLength(path);
        return length ? length->Seconds() : 0.0;
    } catch (const PlatformError&) {
        return 0.0;  // GStreamer read it, so this is rare: its own length serves
    }
}

}  // namespace

namespace {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The file's address for playbin; empty when the name cannot make one.
QByteArray FileUri(const QString& path) {
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(NameToBytes(path).constData(), &error);
    if (error) g_error_free(error);
    if (!uri) return {};
    QByteArray bytes(uri);
    g_free(uri);
    return bytes;
}

}  // namespace

// The subtitle file that goes with a film: the film's name with a subtitle
// extension instead of its own ("film.srt" beside "film.mp4"), first found
// of .srt, .ass, .ssa and .vtt, in lower or upper case.
QString SubtitleFileBeside(const QString& path) {
    const QFileInfo film(path);
    const QString stem = film.dir().filePath(film.completeBaseName());
    for (const char* extension : {"srt", "ass", "ssa", "vtt"}) {
        for (const QString& kind :
             {QString::fromLatin1(extension), QString::fromLatin1(extension).toUpper()}) {
            const QString candidate = stem + u'.' + kind;
            if (candidate != path && QFileInfo(candidate).isFile()) return candidate;
        }
    }
    return {};
}

namespace {}  // namespace

GstGraph::GstGraph(const GstGraphOptions& options)
    : events_(std::make_unique<GraphEvents>()), frames_(std::make_shared<FrameSlot>()) {
    BuildPipeline(options);
    QObject::connect(
        events_.get(), &GraphEvents::PictureFormatChanged, events_.get(),
        [this] { FitOverlayToSurface(); }, Qt::QueuedConnection);
    pacerTimer_.setSingleShot(true);
    pacerTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pacerTimer_, &QTimer::timeout, events_.get(), [this] { ApplyHeldState(); });
    stallTimer_.setInterval(200);
    QObject::connect(&stallTimer_, &QTimer::timeout, events_.get(), [this] { LookForStall(); });
    streamTimer_.setSingleShot(true);
    QObject::connect(&streamTimer_, &QTimer::timeout, events_.get(), [this] {
        if (stream_) stream_->TimerFired();
    });
}

GstGraph::~GstGraph() {
    following_.store(false);
    streaming_.store(false);
    streamTimer_.stop();
    // NULL stops every streaming thread: after it no callback touches this graph.
    GoDown(GST_STATE_NULL);
    gst_bus_set_sync_handler(bus_.get(), nullptr, nullptr, nullptr);
    StopWatchingPictureFormat();
    DropPicture();
    bus_.reset();
    overlayFit_.reset();
    overlaySink_.reset();
    gain_.reset();
    replayGain_.reset();
    sinkFormat_.reset();
    equalizer_.reset();
    tempo_.reset();
    panorama_.reset();
    pipeline_.reset();
    ReturnFreedMemory();
}

void GstGraph::BuildPipeline(const GstGraphOptions& options) {
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    if (!playbin) throw PlatformError("the GStreamer playbin element is not installed");
    pipeline_.reset(GST_ELEMENT(gst_object_ref_sink(playbin)));
    g_object_set(playbin, "flags", kPlayFlags, nullptr);
    g_object_set(playbin, "subtitle-font-desc", kSubtitleFont, nullptr);
    // The graph keeps time by the system clock, never by the sound server's
    // stream: after quick pauses and resumes that stream can stay corked, and
    // a graph timed by it then waits for a clock that never moves (playing,
    // position stuck). The sound sink follows the system clock instead.
    GstClock* clock = gst_system_clock_obtain();
    gst_pipeline_use_clock(GST_PIPELINE(playbin), clock);
    gst_object_unref(clock);

    g_object_set(playbin, "audio-sink", MakeSoundSink(options), nullptr);
    videoSink_ = MakeVideoSink(options);
    g_object_set(playbin, "video-sink", videoSink_, nullptr);
    // GStreamer calls the handlers below on its own threads, after taking the
    // lock under which they are connected here: the graph built so far is
    // theirs to read.
    GiveHandOver(this);
    g_signal_connect(playbin, "deep-element-added", G_CALLBACK(OnElementAdded), &inContainer_);
    g_signal_connect(playbin, "about-to-finish", G_CALLBACK(&GstGraph::OnAboutToFinish), this);
    g_signal_connect(playbin, "element-added", G_CALLBACK(&GstGraph::OnChildAdded), this);
    g_signal_connect(playbin, "source-setup", G_CALLBACK(&GstGraph::OnSourceSetup), this);

    bus_.reset(gst_element_get_bus(playbin));
    gst_bus_set_sync_handler(bus_.get(), &GstGraph::OnBusMessage, this, nullptr);
}

namespace {

// Each band an octave wide around its frequency. The equalizer passes the
// sound untouched while every band stands at 0 dB.
void PlaceEqualizerBands(GstElement* equalizer) {
    for (int i = 0; i < kEqualizerBands; ++i) {
        GObject* band = gst_child_proxy_get_child_by_index(GST_CHILD_PROXY(equalizer), guint(i));
        if (!band) continue;
        const double frequency = kEqualizerFrequencies[std::size_t(i)];
        g_object_set(band, "freq", frequency, "bandwidth", frequency * (M_SQRT2 - M_SQRT1_2),
                     "gain", 0.0, nullptr);
        g_object_unref(band);
    }
}

// The tags that reach the sound sink are cut down (see TagsForSoundServer).
GstPadProbeReturn OnSoundTags(GstPad*, GstPadProbeInfo* info, gpointer) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (!event || GST_EVENT_TYPE(event) != GST_EVENT_TAG) return GST_PAD_PROBE_OK;
    GstTagList* tags = nullptr;
    gst_event_parse_tag(event, &tags);
    GstTagList* cut = TagsForSoundServer(tags);
    if (!cut) return GST_PAD_PROBE_OK;
    GST_PAD_PROBE_INFO_DATA(info) = gst_event_new_tag(cut);
    gst_event_unref(event);
    return GST_PAD_PROBE_OK;
}

}  // namespace

// The sound chain and the sound sink in one bin. The sink is the graph's own
// (playbin would make the same one), so that the first sound of a following
// file can be seen arriving there.
GstElement* GstGraph::MakeSoundSink(const GstGraphOptions& options) {
    GstElement* chain = ParseSinkBin(QString::fromLatin1(kSoundChain));
    tempo_.reset(gst_bin_get_by_name(GST_BIN(chain), "tempo"));
    panorama_.reset(gst_bin_get_by_name(GST_BIN(chain), "balance"));
    gain_.reset(gst_bin_get_by_name(GST_BIN(chain), "gain"));
    replayGain_.reset(gst_bin_get_by_name(GST_BIN(chain), "replaygain"));
    sinkFormat_.reset(gst_bin_get_by_name(GST_BIN(chain), "format"));
    equalizer_.reset(gst_bin_get_by_name(GST_BIN(chain), "equalizer"));
    PlaceEqualizerBands(equalizer_.get());
    ApplyReplayGain();
    GstElement* sink = options.audioSink.isEmpty()
                           ? gst_element_factory_make("autoaudiosink", nullptr)
                           : ParseSinkBin(options.audioSink);
    if (!sink) {
        gst_object_unref(gst_object_ref_sink(chain));
        throw PlatformError("the GStreamer autoaudiosink element is not installed");
    }
    GstElement* bin = gst_bin_new("sound");
    gst_bin_add_many(GST_BIN(bin), chain, sink, nullptr);
    if (!gst_element_link(chain, sink)) {
        gst_object_unref(gst_object_ref_sink(bin));
        throw PlatformError("the sound chain does not link to the sound sink");
    }
    PadPtr chainIn(gst_element_get_static_pad(chain, "sink"));
    gst_pad_add_probe(chainIn.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &GstGraph::OnChainEvent,
                      this, nullptr);
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", chainIn.get()));
    PadPtr soundIn(gst_element_get_static_pad(sink, "sink"));
    if (soundIn) {
        gst_pad_add_probe(soundIn.get(), GST_PAD_PROBE_TYPE_BUFFER, &GstGraph::OnSoundBuffer, this,
                          nullptr);
        gst_pad_add_probe(soundIn.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &OnSoundTags, nullptr,
                          nullptr);
    }
    return bin;
}

namespace {

bool CanDrawOnX11() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    GstElementFactory* factory = gst_element_factory_find("ximagesink");
    if (!factory) return false;
    gst_object_unref(factory);
    return true;
}

// XVideo scales the picture and converts its colours in the X server: the
// decoder's frames go there as they are, instead of through a conversion to
// RGB in this process (at 720p about 0.9 ms a frame). Offered when the server
// has an XVideo adaptor that takes one of the decoders' usual formats. Asked
// once, of the display the sink itself would use.
bool XVideoOffered() {
    static const bool offered = [] {
        GstElement* sink = gst_element_factory_make("xvimagesink", nullptr);
        if (!sink) return false;
        gst_object_ref_sink(sink);
        bool usable = false;
        if (gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE) {
            PadPtr pad(gst_element_get_static_pad(sink, "sink"));
            CapsPtr offers(pad ? gst_pad_query_caps(pad.get(), nullptr) : nullptr);
            CapsPtr wanted(gst_caps_from_string("video/x-raw,format={I420,YV12,YUY2,NV12}"));
            usable = offers && gst_caps_can_intersect(offers.get(), wanted.get());
        }
        gst_element_set_state(sink, GST_STATE_NULL);
        gst_object_unref(sink);
        return usable;
    }();
    return offered;
}

bool UseOverlay(GstGraphOptions::Picture picture) {
    switch (picture) {
        case GstGraphOptions::Picture::Painted:
            return false;
        case GstGraphOptions::Picture::Overlay:
            return true;
        case GstGraphOptions::Picture::Automatic:
            break;
    }
    static const bool x11 = CanDrawOnX11();
    return x11;
}

// Every frame that reaches the X image sink becomes the latest frame: the
// widget paints it when it is exposed or grabbed, and tests count it.
GstPadProbeReturn OnOverlayFrame(GstPad* pad, GstPadProbeInfo* info, gpointer frames) {
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (buffer && caps)
        static_cast<FrameSlot*>(frames)->Offer(gst_sample_new(buffer, caps, nullptr, nullptr));
    if (caps) gst_caps_unref(caps);
    return GST_PAD_PROBE_OK;
}

// The X image sink asks upstream for frames at its window's size first (a
// structure of fixed width and height ahead of its general caps), and the
// scaler would then bake black bars into frames of another aspect ratio. The
// graph's own size filter decides the size instead: the sink's answer loses
// that first structure.
GstPadProbeReturn OnOverlayCapsQuery(GstPad*, GstPadProbeInfo* info, gpointer) {
    GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
    if (!query || GST_QUERY_TYPE(query) != GST_QUERY_CAPS) return GST_PAD_PROBE_OK;
    GstCaps* caps = nullptr;
    gst_query_parse_caps_result(query, &caps);
    if (!caps || gst_caps_get_size(caps) < 2) return GST_PAD_PROBE_OK;
    const GstStructure* first = gst_caps_get_structure(caps, 0);
    const GValue* width = gst_structure_get_value(first, "width");
    if (!width || !G_VALUE_HOLDS_INT(width)) return GST_PAD_PROBE_OK;
    GstCaps* general = gst_caps_copy(caps);
    gst_caps_remove_structure(general, 0);
    gst_query_set_caps_result(query, general);
    gst_caps_unref(general);
    return GST_PAD_PROBE_OK;
}

}  // namespace

// The picture widget's appsink or X image sink, or the sink the options name.
GstElement* GstGraph::MakeVideoSink(const GstGraphOptions& options) {
    if (!options.videoSink.isEmpty()) return ParseSinkBin(options.videoSink);
    if (UseOverlay(options.picture)) {
        // The pipeline scales the picture to the size it fills in the surface
        // (the X image sink draws frames as they come, centred); the sink
        // leaves every input event to Qt. A new size takes effect while frames
        // of the old size are still on their way: the size filter lets those
        // through instead of failing the stream.
        // The XVideo sink scales by itself, to the surface it is given.
        const bool xvideo = XVideoOffered();
        GstElement* bin = ParseSinkBin(
            xvideo ? QStringLiteral("xvimagesink name=overlay handle-events=false "
                                    "enable-last-sample=false qos=true")
                   : QStringLiteral("capsfilter name=fit caps=video/x-raw caps-change-mode=delayed "
                                    "! ximagesink name=overlay handle-events=false "
                                    "enable-last-sample=false qos=true"));
        gst_object_set_name(GST_OBJECT(bin), "picture");
        overlaySink_.reset(gst_bin_get_by_name(GST_BIN(bin), "overlay"));
        if (!xvideo) overlayFit_.reset(gst_bin_get_by_name(GST_BIN(bin), "fit"));
        PadPtr pad(gst_element_get_static_pad(overlaySink_.get(), "sink"));
        gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_BUFFER, &OnOverlayFrame, frames_.get(),
                          nullptr);
        gst_pad_add_probe(
            pad.get(),
            GstPadProbeType(GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM | GST_PAD_PROBE_TYPE_PULL),
            &OnOverlayCapsQuery, nullptr, nullptr);
        return bin;
    }
    GstElement* sink = gst_element_factory_make("appsink", "picture");
    if (!sink) throw PlatformError("the GStreamer appsink element is not installed");
    CapsPtr caps(gst_caps_from_string("video/x-raw,format=BGRx"));
    g_object_set(sink, "caps", caps.get(), "sync", TRUE, "qos", TRUE, "max-buffers", 1u, "drop",
                 TRUE, "enable-last-sample", FALSE, "emit-signals", FALSE, nullptr);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = &OnNewPreroll;
    callbacks.new_sample = &OnNewSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, frames_.get(), nullptr);
    return sink;
}

// ---- bus -------------------------------------------------------------------

// Every message is handled here and dropped: nothing piles up on the bus. A
// handler that drops a message owns it.
GstBusSyncReply GstGraph::OnBusMessage(GstBus*, GstMessage* message, gpointer self) {
    TakeHandOver(self);
    static_cast<GstGraph*>(self)->HandleBusMessage(message);
    gst_message_unref(message);
    return GST_BUS_DROP;
}

// Runs on whichever thread posted the message.
void GstGraph::HandleBusMessage(GstMessage* message) {
    if (streaming_.load(std::memory_order_acquire)) return HandleStreamMessage(message);
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_EOS:
            Complete(kEventComplete, {});
            break;
        case GST_MESSAGE_ERROR: {
            // An error while a following file was handed over (or after it
            // failed) is that file's: the current one plays out first.
            if (nextPending_.load(std::memory_order_acquire) ||
                nextFailing_.load(std::memory_order_acquire)) {
                NextFailed();
                break;
            }
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            const QString text = QString::fromUtf8(error ? error->message : "unknown error");
            if (error) g_error_free(error);
            Complete(kEventErrorAbort, text.isEmpty() ? QStringLiteral("unknown error") : text);
            TellRenderSettled();
            break;
        }
        case GST_MESSAGE_ASYNC_DONE:
            if (GST_MESSAGE_SRC(message) == GST_OBJECT_CAST(pipeline_.get())) {
                TellRenderSettled();
                const int number = fileNumber_.load();
                PostToUi([this, number] {
                    if (fileNumber_.load() == number) ContinueResettle();
                });
            }
            break;
        case GST_MESSAGE_ELEMENT:
            if (gst_is_video_overlay_prepare_window_handle_message(message))
                AnswerWindowRequest(message);
            break;
        case GST_MESSAGE_DURATION_CHANGED:
            durationChanged_.store(true, std::memory_order_release);
            break;
        case GST_MESSAGE_STATE_CHANGED:
            if (GST_MESSAGE_SRC(message) == GST_OBJECT_CAST(pipeline_.get()))
                NoteStateChange(message);
            break;
        case GST_MESSAGE_STREAM_START:
            if (GST_MESSAGE_SRC(message) == GST_OBJECT_CAST(pipeline_.get())) NoteStreamStart();
            break;
        default:
            break;
    }
}

// A render begun by BeginRender has settled or failed: the UI thread finishes it.
void GstGraph::TellRenderSettled() {
    if (!rendering_.load(std::memory_order_acquire)) return;
    const int number = renderNumber_.load();
    PostToUi([this, number] { SettleBegunRender(number, false); });
}

// The X image sink asks for its window from a streaming thread, when it first
// learns the picture's format; the surface exists by then (RenderFile makes
// it before the graph starts).
void GstGraph::AnswerWindowRequest(GstMessage* message) {
    const WId window = surfaceWindow_.load();
    if (window == 0) {
        unansweredWindowRequests_.fetch_add(1);
        return;
    }
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message)),
                                        guintptr(window));
}

// The media ended (at its end or on an error): wakes WaitForCompletion and
// tells the UI thread.
void GstGraph::Complete(long eventCode, const QString& error) {
    {
        std::lock_guard lock(mutex_);
        if (completion_.error.isEmpty()) completion_.error = error;
        if (completion_.eventCode != 0) return;
        completion_.eventCode = eventCode;
        completion_.ended = true;
    }
    completed_.notify_all();
    GraphEvents* events = events_.get();
    PostHandingOver(events, [&] {
        QMetaObject::invokeMethod(
            events,
            [this, events, eventCode] {
                TakeHandOver(events);
                RestAtEnd();
                Q_EMIT events->Completed(eventCode);
                // Last: whoever is told may let this graph go.
                if (const auto notice = completionNotice_) notice(eventCode);
            },
            Qt::QueuedConnection);
    });
}

// A graph that has played to its end stands down to READY: its threads stop
// and the sound server's stream closes, so an ended file costs nothing while
// it stands there (a merely paused graph keeps a corked stream that the sound
// library still polls). It still answers as a graph that runs at its end
// (GetState 2, the position at the end, completed, its filters and picture
// size); a seek wakes it and plays on, Run finds the end again at once. Runs on
// the UI thread, so it never races the engine's own state changes; a seek or a
// new state since the end leaves the graph as it is.
void GstGraph::RestAtEnd() {
    if (fileName_.isEmpty() || !Ended() || asleep_) return;
    if (GST_STATE_TARGET(pipeline_.get()) != GST_STATE_PLAYING || pacer_.Held()) return;
    asleepFilters_ = FiltersInGraphOrder(pipeline_.get(), fileName_);
    asleepVideoCaps_.reset(hasVideo_ ? VideoCaps() : nullptr);
    PositionMayMove();
    if (GoDown(GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
        asleepFilters_.clear();
        asleepVideoCaps_.reset();
        return;
    }
    asleep_ = true;
    resting_ = true;
}

// Brings a graph that stood down at its end back to PAUSED (from its start),
// before anything that needs its elements: a seek, or Run after one. The
// graph prerolls on its own; true when it was asleep.
bool GstGraph::WakeFromRest() {
    if (!asleep_) return false;
    asleep_ = false;
    gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
    pacer_.Forget();  // the next change waits for the preroll anyway
    asleepFilters_.clear();
    asleepVideoCaps_.reset();
    if (hasVideo_) WatchPictureFormat();
    return true;
}

// A seek settles at its new place, and then the state the engine asked for
// meanwhile follows. A graph woken from rest or loaded afresh settles first
// and is sought then. Each step waits at most kUiStateWait on the UI
// thread; a graph that has not settled by then goes on when the bus tells it
// has (ASYNC_DONE calls this again).
void GstGraph::ContinueResettle() {
    while (resettle_) {
        const GstStateChangeReturn result =
            gst_element_get_state(pipeline_.get(), nullptr, nullptr, kUiStateWait);
        if (result == GST_STATE_CHANGE_ASYNC) return;
        if (result == GST_STATE_CHANGE_FAILURE) {
            FinishResettle(false);
            return;
        }
        if (!resettle_->seeked) {
            resettle_->seeked = true;
            positionKnown_ = false;
            if (!FlushTo(resettle_->rate, resettle_->positionNs)) {
                FinishResettle(false);
                return;
            }
            continue;
        }
        FinishResettle(true);
    }
}

// The resettle is over (at the new place, or failed): the following file may
// be asked for again, and the state asked for meanwhile is applied.
void GstGraph::FinishResettle(bool reached) {
    const Resettle done = *resettle_;
    resettle_.reset();
    positionKnown_ = false;
    if (done.holdsFollowing) ReleaseFollowing();
    if (!reached || !done.then) return;
    PositionMayMove();
    if (!done.holdsFollowing) {
        ChangeState(*done.then);
        return;
    }
    // Loaded afresh: the new sink follows at once.
    pacer_.Forget();
    pacer_.Applied(*done.then, StatePacer::Clock::now());
    FollowStalls(*done.then);
    gst_element_set_state(pipeline_.get(), *done.then == StatePacer::Target::Playing
                                               ? GST_STATE_PLAYING
                                               : GST_STATE_PAUSED);
}

void GstGraph::BeginResettle(Resettle resettle) {
    if (resettle_) {
        resettle.holdsFollowing = resettle.holdsFollowing || resettle_->holdsFollowing;
        if (!resettle.then) resettle.then = resettle_->then;
    }
    resettle_ = resettle;
    const int number = ++resettleNumber_;
    ContinueResettle();
    // A bus that never tells (a graph that hangs) ends the resettle after the
    // longest a change may take.
    PostToUi(
        [this, number] {
            if (resettle_ && resettleNumber_ == number) FinishResettle(true);
        },
        int(kStateTimeout / GST_MSECOND));
}

// The whole graph has reached PAUSED and nothing more is pending: its position
// stands still until the engine runs or seeks it. A change that is still on its
// way (to PLAYING, or a seek settling) lets the position move.
void GstGraph::NoteStateChange(GstMessage* message) {
    GstState now = GST_STATE_VOID_PENDING;
    GstState pending = GST_STATE_VOID_PENDING;
    gst_message_parse_state_changed(message, nullptr, &now, &pending);
    settledPaused_.store(now == GST_STATE_PAUSED && pending == GST_STATE_VOID_PENDING,
                         std::memory_order_release);
    if (now == GST_STATE_PLAYING) hasPlayed_.store(true, std::memory_order_release);
}

// Called before every change the engine makes to the graph's state or place.
void GstGraph::PositionMayMove() {
    positionKnown_ = false;
    settledPaused_.store(false, std::memory_order_release);
}

bool GstGraph::Ended() const {
    std::lock_guard lock(mutex_);
    return completion_.ended;
}

GstGraph::Completion GstGraph::CompletionState() const {
    std::lock_guard lock(mutex_);
    return completion_;
}

void GstGraph::ResetCompletion() {
    std::lock_guard lock(mutex_);
    completion_ = {};
}

// ---- IStreamSelect -----------------------------------------------------------

namespace {

constexpr guint kPlayFlagText = 0x4;

const char* CountProperty(IStreamSelect::Kind kind) {
    return kind == IStreamSelect::Kind::Sound ? "n-audio" : "n-text";
}
const char* CurrentProperty(IStreamSelect::Kind kind) {
    return kind == IStreamSelect::Kind::Sound ? "current-audio" : "current-text";
}

}  // namespace

int GstGraph::Streams(Kind kind) {
    if (fileName_.isEmpty()) return 0;
    return StreamCount(pipeline_.get(), CountProperty(kind));
}

int GstGraph::CurrentStream(Kind kind) {
    if (fileName_.isEmpty()) return -1;
    if (kind == Kind::Subtitles) {
        guint flags = 0;
        g_object_get(pipeline_.get(), "flags", &flags, nullptr);
        if (!(flags & kPlayFlagText)) return -1;
    }
    gint current = -1;
    g_object_get(pipeline_.get(), CurrentProperty(kind), &current, nullptr);
    return current;
}

// Subtitles are switched off by playbin's text flag, so that switching them
// on again finds the stream chosen before.
void GstGraph::SetCurrentStream(Kind kind, int index) {
    if (fileName_.isEmpty()) throw PlatformError("no file to choose a stream of");
    const int count = Streams(kind);
    const bool off = kind == Kind::Subtitles && index == -1;
    if (!off && (index < 0 || index >= count)) throw PlatformError("no such stream");
    if (kind == Kind::Subtitles) {
        guint flags = 0;
        g_object_get(pipeline_.get(), "flags", &flags, nullptr);
        flags = off ? flags & ~kPlayFlagText : flags | kPlayFlagText;
        g_object_set(pipeline_.get(), "flags", flags, nullptr);
        if (off) return;
    }
    g_object_set(pipeline_.get(), CurrentProperty(kind), gint(index), nullptr);
}

QString GstGraph::StreamName(Kind kind, int index) {
    if (fileName_.isEmpty() || index < 0 || index >= Streams(kind)) return {};
    GstTagList* raw = nullptr;
    g_signal_emit_by_name(pipeline_.get(), kind == Kind::Sound ? "get-audio-tags" : "get-text-tags",
                          gint(index), &raw);
    if (!raw) return {};
    TagListPtr tags(raw);
    QStringList parts;
    for (const char* tag : {GST_TAG_TITLE, GST_TAG_LANGUAGE_NAME, GST_TAG_LANGUAGE_CODE}) {
        gchar* text = nullptr;
        if (gst_tag_list_get_string(raw, tag, &text) && text && *text) {
            const QString part = QString::fromUtf8(text);
            if (!parts.contains(part)) parts << part;
        }
        g_free(text);
        if (parts.size() == 2) break;
    }
    return parts.join(QStringLiteral(", "));
}

// ---- IMediaControl ----------------------------------------------------------

void GstGraph::RenderFile(const QString& fileName) {
    const QString path = StartRender(fileName);
    if (stream_) return;  // it connects on its own: nothing to wait for
    const GstStateChangeReturn result =
        gst_element_get_state(pipeline_.get(), nullptr, nullptr, kStateTimeout);
    const QString failure = SettleRender(path, result);
    if (!failure.isEmpty())
        throw PlatformError(("cannot render " + path + ": " + failure).toStdString());
}

// The graph prerolls on its streaming threads; the bus tells when it stands
// ready (or failed), and SettleBegunRender finishes on the UI thread. A graph
// that tells nothing within the state timeout has failed.
void GstGraph::BeginRender(const QString& fileName, std::function<void()> ready) {
    const QString path = StartRender(fileName);
    if (stream_) {
        PostToUi(std::move(ready));
        return;
    }
    const int number = ++renderNumber_;
    begunRender_ = BegunRender{path, std::move(ready), number};
    rendering_.store(true, std::memory_order_release);
    PostToUi([this, number] { SettleBegunRender(number, false); });
    PostToUi([this, number] { SettleBegunRender(number, true); }, int(kStateTimeout / GST_MSECOND));
}

// Drops the file before and starts the preroll of the new one. Fails when the
// name cannot be a file's.
QString GstGraph::StartRender(const QString& fileName) {
    DropFile();
    if (IsStreamUrl(QUrl(fileName))) return StartStream(fileName);
    // Made absolute as text: the name's bytes must stay as they are.
    const QString path = QDir::isAbsolutePath(fileName)
                             ? fileName
                             : QDir::cleanPath(QDir::current().absoluteFilePath(fileName));
    const QByteArray uri = FileUri(path);
    if (uri.isEmpty()) throw PlatformError(("not a file name: " + fileName).toStdString());
    RefuseHostileTags(path);
    g_object_set(pipeline_.get(), "uri", uri.constData(), nullptr);
    const QString sidecar = SubtitleFileBeside(path);
    const QByteArray subtitles = sidecar.isEmpty() ? QByteArray() : FileUri(sidecar);
    g_object_set(pipeline_.get(), "suburi", subtitles.isEmpty() ? nullptr : subtitles.constData(),
                 nullptr);
    renderedAs_ = fileName;  // the questions name it so
    {
        std::lock_guard lock(askMutex_);
        lastRead_ = renderedAs_;
    }
    if (overlaySink_) PrepareSurface();
    startResult_ = gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
    return path;
}

// A stream plays from its address as given: no tags to check beforehand, no
// subtitles beside it, no picture. The graph holds it at once and stands
// stopped; its session connects in the background and the bus tells the rest
// (see HandleStreamMessage). The UI thread never waits for the server.
QString GstGraph::StartStream(const QString& address) {
    const QUrl url(address);
    renderedAs_ = address;
    {
        std::lock_guard lock(askMutex_);
        lastRead_ = renderedAs_;
    }
    g_object_set(pipeline_.get(), "suburi", nullptr, nullptr);
    g_object_set(pipeline_.get(), "flags", kStreamPlayFlags, nullptr);
    stream_ = std::make_unique<StreamSession>(
        StreamSession::Hands{
            [this](const QUrl& to) { ConnectStream(to); },
            [this] { DisconnectStream(); },
            [this](int ms) { streamTimer_.start(ms); },
            [this] { streamTimer_.stop(); },
        },
        StreamSession::Reports{
            [this](StreamSession::State state) { TellStreamState(state); },
            [this](const QString& title) {
                if (const auto notice = streamNotices_.title) notice(title);
            },
            [this](const QString& reason) {
                Complete(kEventErrorAbort, reason);
                if (const auto notice = streamNotices_.failed) notice(reason);
            },
        },
        streamRules_);
    streaming_.store(true, std::memory_order_release);
    fileName_ = address;
    stopped_ = true;
    streamWantsPlay_ = false;
    DropPicture();
    stream_->Start(url);
    return address;
}

// A connection afresh: whatever the one before left in the pipeline goes first.
void GstGraph::ConnectStream(const QUrl& url) {
    DisconnectStream();
    ResetCompletion();
    ++streamConnections_;
    streamBytes_.store(0, std::memory_order_release);
    streamSource_.store(nullptr);
    const QByteArray uri = url.toEncoded();
    g_object_set(pipeline_.get(), "uri", uri.constData(), nullptr);
    streamConnected_ = true;
    gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);  // not waited for
}

// NULL closes the connection at once: the source's pending read is cancelled.
void GstGraph::DisconnectStream() {
    streamConnection_.fetch_add(1, std::memory_order_acq_rel);  // what it still tells is stale
    streamConnected_ = false;
    GoDown(GST_STATE_NULL);
}

void GstGraph::TellStreamState(StreamSession::State state) {
    ApplyStreamState();
    std::optional<IStreamSource::Condition> condition;
    switch (state) {
        case StreamSession::State::Connecting:
            condition = IStreamSource::Condition::Connecting;
            break;
        case StreamSession::State::Buffering:
            condition = IStreamSource::Condition::Buffering;
            break;
        case StreamSession::State::Playing:
            condition = IStreamSource::Condition::Playing;
            break;
        case StreamSession::State::Retrying:
            condition = IStreamSource::Condition::Retrying;
            break;
        case StreamSession::State::Idle:
        case StreamSession::State::Failed:
        case StreamSession::State::Stopped:
            break;
    }
    if (const auto notice = streamNotices_.condition; notice && condition) notice(*condition);
}

// The pipeline plays only while the engine wants it to and the buffer is
// full; while it buffers it waits paused, still reading from the server.
void GstGraph::ApplyStreamState() {
    if (!stream_ || !streamConnected_) return;
    const bool play = streamWantsPlay_ && stream_->CurrentState() == StreamSession::State::Playing;
    gst_element_set_state(pipeline_.get(), play ? GST_STATE_PLAYING : GST_STATE_PAUSED);
}

// News from a streaming thread reaches the session on the UI thread, as long
// as the connection that brought it is still the current one.
void GstGraph::PostToStream(std::function<void(StreamSession&)> news) {
    const int connection = streamConnection_.load(std::memory_order_acquire);
    PostToUi([this, connection, news = std::move(news)] {
        if (stream_ && streamConnection_.load(std::memory_order_acquire) == connection)
            news(*stream_);
    });
}

namespace {

// A stream that can never play is given up at once: no such stream, or bytes
// that are no sound; anything else (a lost connection, a read that failed, a
// server that went away) is tried again.
bool NeverPlays(const GError* error, bool fromSource) {
    if (!error) return false;
    if (fromSource)
        return error->domain == GST_RESOURCE_ERROR &&
               (error->code == GST_RESOURCE_ERROR_NOT_FOUND ||
                error->code == GST_RESOURCE_ERROR_NOT_AUTHORIZED);
    if (error->domain == GST_CORE_ERROR) return error->code == GST_CORE_ERROR_MISSING_PLUGIN;
    if (error->domain == GST_STREAM_ERROR)
        return error->code == GST_STREAM_ERROR_TYPE_NOT_FOUND ||
               error->code == GST_STREAM_ERROR_WRONG_TYPE ||
               error->code == GST_STREAM_ERROR_CODEC_NOT_FOUND ||
               error->code == GST_STREAM_ERROR_NOT_IMPLEMENTED;
    return error->domain == GST_RESOURCE_ERROR &&
           (error->code == GST_RESOURCE_ERROR_NOT_FOUND ||
            error->code == GST_RESOURCE_ERROR_NOT_AUTHORIZED);
}

// The title a stream's tags give (its ICY StreamTitle, or "Artist - Title"
// from its own tags), read without copying more than a caption can show.
std::optional<QString> StreamTitleOfTags(const GstTagList* tags) {
    const auto text = [&](const char* tag) {
        const gchar* value = nullptr;
        if (!tags || !gst_tag_list_peek_string_index(tags, tag, 0, &value) || !value)
            return QString();
        const std::size_t bytes = strnlen(value, std::size_t(kMostTitleCharacters) * 4);
        return QString::fromUtf8(value, qsizetype(bytes));
    };
    const QString title = text(GST_TAG_TITLE);
    if (title.trimmed().isEmpty()) return std::nullopt;
    const QString artist = text(GST_TAG_ARTIST);
    return artist.trimmed().isEmpty() || title.contains(artist)
               ? title
               : artist + QStringLiteral(" - ") + title;
}

}  // namespace

// A stream's bus: its buffer's fill, its title, and its end or error, which
// are breaks to retry rather than the end of a file. Runs on whichever thread
// posted the message.
void GstGraph::HandleStreamMessage(GstMessage* message) {
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_BUFFERING: {
            // The buffer tells of itself also before any byte came (0 % as it
            // starts, 100 % as it ends): only bytes are an answer.
            if (streamBytes_.load(std::memory_order_acquire) == 0) break;
            gint percent = 0;
            gst_message_parse_buffering(message, &percent);
            PostToStream([percent](StreamSession& stream) { stream.BufferFilled(percent); });
            break;
        }
        case GST_MESSAGE_TAG: {
            GstTagList* tags = nullptr;
            gst_message_parse_tag(message, &tags);
            const std::optional<QString> title = StreamTitleOfTags(tags);
            if (tags) gst_tag_list_unref(tags);
            if (title)
                PostToStream(
                    [title = *title](StreamSession& stream) { stream.TitleReceived(title); });
            break;
        }
        case GST_MESSAGE_EOS:
            PostToStream([](StreamSession& stream) {
                stream.Broke(QStringLiteral("the server ended the stream"));
            });
            break;
        case GST_MESSAGE_ERROR: {
            // Before any byte came, what fails after the source only follows
            // from the source's own failure, which tells why (or the session
            // finds the server silent).
            const bool fromSource =
                GST_MESSAGE_SRC(message) == GST_OBJECT_CAST(streamSource_.load());
            const bool bytes = streamBytes_.load(std::memory_order_acquire) > 0;
            if (!fromSource && !bytes) break;
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            const QString text = QString::fromUtf8(error ? error->message : "unknown error");
            const bool never = NeverPlays(error, fromSource);
            if (error) g_error_free(error);
            PostToStream([text, never](StreamSession& stream) {
                never ? stream.Refused(text) : stream.Broke(text);
            });
            break;
        }
        case GST_MESSAGE_STATE_CHANGED:
            if (GST_MESSAGE_SRC(message) == GST_OBJECT_CAST(pipeline_.get()))
                NoteStateChange(message);
            break;
        default:
            break;
    }
}

// The network source of a stream: the session does the waiting and the
// retrying, so the source does not reconnect behind its back, and gives up
// on a silent server only a little after the session would (whose words say
// what happened).
void GstGraph::OnSourceSetup(GstElement*, GstElement* source, gpointer self) {
    auto* graph = static_cast<GstGraph*>(self);
    if (!graph->streaming_.load(std::memory_order_acquire)) return;
    GObjectClass* kind = G_OBJECT_GET_CLASS(source);
    if (g_object_class_find_property(kind, "timeout"))
        g_object_set(
            source, "timeout",
            guint(std::max(1, graph->streamRules_.answerWithinMs / 1000) + kSourceTimeoutMargin),
            nullptr);
    if (g_object_class_find_property(kind, "retries")) g_object_set(source, "retries", 0, nullptr);
    if (g_object_class_find_property(kind, "user-agent"))
        g_object_set(source, "user-agent", "Zel_Player", nullptr);
    graph->streamSource_.store(source);
    if (PadPtr out{gst_element_get_static_pad(source, "src")})
        gst_pad_add_probe(out.get(), GST_PAD_PROBE_TYPE_BUFFER, &GstGraph::OnStreamBytes, graph,
                          nullptr);
}

GstPadProbeReturn GstGraph::OnStreamBytes(GstPad*, GstPadProbeInfo* info, gpointer self) {
    if (GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info))
        static_cast<GstGraph*>(self)->streamBytes_.fetch_add(qint64(gst_buffer_get_size(buffer)),
                                                             std::memory_order_acq_rel);
    return GST_PAD_PROBE_OK;
}

// GStreamer's tag demuxer asserts on some tag sizes that do not fit the file,
// and an assertion ends the whole process: such a file never reaches playbin.
// Checked before the graph is built rather than by keeping the demuxer out of
// it: without the demuxer no element takes the file's tagged stream anyway,
// and the check costs a few small reads of bytes the graph reads first.
void GstGraph::RefuseHostileTags(const QString& path) {
    const TagSizeFault fault = FindTagSizeFaultInFile(path);
    if (fault != TagSizeFault::None)
        throw PlatformError(
            ("cannot play " + path + ": " + DescribeTagSizeFault(fault)).toStdString());
}

// Once the preroll has settled (or a failure arrived first, or the time is
// up): the render ends as RenderFile's would, and the caller hears of it last.
void GstGraph::SettleBegunRender(int number, bool timedOut) {
    if (!begunRender_ || begunRender_->number != number) return;
    GstStateChangeReturn result = startResult_;
    if (result != GST_STATE_CHANGE_FAILURE)
        result = gst_element_get_state(pipeline_.get(), nullptr, nullptr, 0);
    if (result == GST_STATE_CHANGE_ASYNC && !timedOut && CompletionState().error.isEmpty())
        return;  // still on its way: the bus tells again
    BegunRender render = std::move(*begunRender_);
    begunRender_.reset();
    rendering_.store(false, std::memory_order_release);
    SettleRender(render.path, result);
    if (render.ready) render.ready();
}

// The end of every render: the graph holds the file, or stands empty again
// and tells why (an empty text when it holds the file).
QString GstGraph::SettleRender(const QString& path, GstStateChangeReturn result) {
    const QString failure = CompletionState().error;
    const bool hasStreams =
        StreamCount(pipeline_.get(), "n-audio") + StreamCount(pipeline_.get(), "n-video") > 0;
    if (result == GST_STATE_CHANGE_FAILURE || result == GST_STATE_CHANGE_ASYNC ||
        !failure.isEmpty() || !hasStreams) {
        ForgetNext();
        GoDown(GST_STATE_NULL);
        ResetCompletion();
        DropPicture();
        if (!failure.isEmpty()) return failure;
        return result == GST_STATE_CHANGE_ASYNC ? QStringLiteral("timed out")
                                                : QStringLiteral("no playable stream");
    }
    ResetCompletion();
    fileName_ = path;
    settledAt_ = StatePacer::Clock::now();
    stopped_ = true;  // a graph just built stands stopped at the start
    hasVideo_ = StreamCount(pipeline_.get(), "n-video") > 0;
    if (!hasVideo_) countedDuration_ = CountedMpegAudioSeconds(path);
    LearnDuration();
    if (hasVideo_) {
        PlacePicture();
        FitOverlayToSurface();
        WatchPictureFormat();
    } else {
        DropPicture();
    }
    return {};
}

// Work for the UI thread, from its event loop (after `delayMs`), dropped when
// this graph is gone by then. The work may let the graph go as its last step.
// Qt's event queue orders what the posting thread wrote before the work runs.
void GstGraph::PostToUi(std::function<void()> work, int delayMs) {
    QObject* context = QCoreApplication::instance();
    if (!context) return;
    auto run = [context, alive = std::weak_ptr<void>(alive_), work = std::move(work)] {
        TakeHandOver(context);
        if (!alive.expired()) work();
    };
    PostHandingOver(context, [&] {
        if (delayMs > 0) {
            QTimer::singleShot(delayMs, context, std::move(run));
        } else {
            QMetaObject::invokeMethod(context, std::move(run), Qt::QueuedConnection);
        }
    });
}

// Forgets the rendered file: the graph is empty again.
void GstGraph::DropFile() {
    const bool heldStream = stream_ != nullptr;
    streaming_.store(false, std::memory_order_release);
    streamTimer_.stop();
    stream_.reset();
    streamConnected_ = false;
    streamWantsPlay_ = false;
    streamConnection_.fetch_add(1, std::memory_order_acq_rel);
    resettle_.reset();
    ForgetNext();
    ++fileNumber_;         // what was told of the file before is stale
    begunRender_.reset();  // a render on its way is forgotten
    rendering_.store(false, std::memory_order_release);
    GoDown(GST_STATE_NULL);
    if (heldStream) g_object_set(pipeline_.get(), "flags", kPlayFlags, nullptr);
    FreeSinkFormat();
    pacerTimer_.stop();
    pacer_.Forget();
    stallTimer_.stop();
    stallGuard_.Reset();
    soundClockWatch_.Reset();
    hasPlayed_.store(false, std::memory_order_release);
    StopWatchingPictureFormat();
    fileName_.clear();
    hasVideo_ = false;
    stopped_ = false;
    resting_ = false;
    inContainer_.store(false);
    asleep_ = false;
    asleepFilters_.clear();
    asleepVideoCaps_.reset();
    duration_ = 0;
    countedDuration_ = 0;
    lastPosition_ = 0;
    durationKnown_ = false;
    positionKnown_ = false;
    rate_ = 1.0;
    fittedPixels_ = {};
    frames_->Offer(nullptr);
    ResetCompletion();
}

void GstGraph::RequireFile() const {
    if (fileName_.isEmpty()) throw PlatformError("the graph holds no media");
}

void GstGraph::RequireVideo() const {
    RequireFile();
    if (!hasVideo_) throw PlatformError("the graph holds no video");
}

GstStateChangeReturn GstGraph::ChangeState(StatePacer::Target target) {
    const GstState state =
        target == StatePacer::Target::Playing ? GST_STATE_PLAYING : GST_STATE_PAUSED;
    // Asking again for the state the pipeline is going to changes nothing for
    // the sink (a pause after opening, a stop after a pause).
    if (!pacer_.Held() && GST_STATE_TARGET(pipeline_.get()) == state)
        return gst_element_set_state(pipeline_.get(), state);
    const auto now = StatePacer::Clock::now();
    if (const auto wait = pacer_.Want(target, now)) {
        ArmPacerTimer(*wait);
        return GST_STATE_CHANGE_ASYNC;
    }
    pacer_.Applied(target, now);
    FollowStalls(target);
    return gst_element_set_state(pipeline_.get(), state);
}

void GstGraph::ArmPacerTimer(StatePacer::Clock::duration wait) {
    if (pacerTimer_.isActive()) return;
    pacerTimer_.start(std::chrono::ceil<std::chrono::milliseconds>(std::max(wait, wait.zero())));
}

void GstGraph::FollowStalls(StatePacer::Target target) {
    stallGuard_.Reset();
    soundClockWatch_.Reset();
    if (target == StatePacer::Target::Playing) {
        stallTimer_.start();
    } else {
        stallTimer_.stop();
    }
}

// Only a file that has played before is kicked (whether it now stands in
// PLAYING or hangs on its way back there): one that is still starting may
// take its time.
void GstGraph::LookForStall() {
    // Around a switch to the following file the position (and the sink's
    // clock) may stand still a moment, and a seek then would lose the
    // following file: no kick.
    if (nextPending_.load(std::memory_order_acquire) ||
        nextFailing_.load(std::memory_order_acquire)) {
        stallGuard_.Reset();
        soundClockWatch_.Reset();
        return;
    }
    if (fileName_.isEmpty() || asleep_ || Ended()) {
        stallTimer_.stop();
        return;
    }
    WatchSoundClock();
    gint64 nanoseconds = 0;
    if (!hasPlayed_.load(std::memory_order_acquire) ||
        GST_STATE_TARGET(pipeline_.get()) != GST_STATE_PLAYING ||
        !gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME, &nanoseconds)) {
        stallGuard_.Reset();
        return;
    }
    // Not waited for: the kick must never hold the window up.
    if (stallGuard_.Stalled(nanoseconds)) FlushTo(rate_, nanoseconds);
}

// The sound sink's own clock is looked at only while the whole graph stands
// in PLAYING (it rests while paused and restarts on every change).
void GstGraph::WatchSoundClock() {
    GstState current = GST_STATE_VOID_PENDING;
    if (gst_element_get_state(pipeline_.get(), &current, nullptr, 0) != GST_STATE_CHANGE_SUCCESS ||
        current != GST_STATE_PLAYING) {
        soundClockWatch_.Reset();
        return;
    }
    GstElement* sinkFound = nullptr;
    g_object_get(pipeline_.get(), "audio-sink", &sinkFound, nullptr);
    const ElementPtr sink(sinkFound);
    GstClock* clock = sink ? gst_element_provide_clock(sink.get()) : nullptr;
    if (!clock || !GST_IS_AUDIO_CLOCK(clock)) {
        if (clock) gst_object_unref(clock);
        soundClockWatch_.Reset();
        return;
    }
    const GstClockTime sinkTime = gst_clock_get_internal_time(clock);
    gst_object_unref(clock);
    if (soundClockWatch_.Broken(sinkTime, SoundClockWatch::Clock::now()))
        RestartSoundSink(sink.get());
}

// A new stream to the sound server: the sink is taken down to READY on its
// own (which ends its stream) and brought back to the graph's state, and a flushing seek to where
// the graph stands feeds it again. Not waited for.
void GstGraph::RestartSoundSink(GstElement* sink) {
    gint64 position = 0;
    if (!gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME, &position)) return;
    gst_element_set_locked_state(sink, TRUE);
    gst_element_set_state(sink, GST_STATE_READY);
    gst_element_set_locked_state(sink, FALSE);
    gst_element_sync_state_with_parent(sink);
    stallGuard_.Reset();
    FlushTo(rate_, position);
}

// A sound stream that stood waiting since the preroll for longer than a
// moment (a graph built ahead of its file's turn) keeps counting its time
// meanwhile, and the sink would place the first sound that far ahead: as
// much silence first. Such a stream is opened afresh before the first run.
// Not while a following file is handed over: the seek that feeds the new
// stream would lose it.
void GstGraph::FreshSoundBeforeFirstRun() {
    if (hasPlayed_.load(std::memory_order_acquire) || pacer_.Held() ||
        nextPending_.load(std::memory_order_acquire) ||
        nextFailing_.load(std::memory_order_acquire) ||
        StatePacer::Clock::now() - settledAt_ < kLongestFreshPreroll)
        return;
    GstElement* sinkFound = nullptr;
    g_object_get(pipeline_.get(), "audio-sink", &sinkFound, nullptr);
    const ElementPtr sink(sinkFound);
    if (sink && StreamCount(pipeline_.get(), "n-audio") > 0) RestartSoundSink(sink.get());
}

// A failure of a held change shows on the bus as any other error does.
void GstGraph::ApplyHeldState() {
    const auto now = StatePacer::Clock::now();
    const auto due = pacer_.Due(now);
    if (!due && pacer_.Held()) return ArmPacerTimer(pacer_.Remaining(now));  // woken early
    if (!due || fileName_.isEmpty() || asleep_) return;
    PositionMayMove();
    pacer_.Applied(*due, StatePacer::Clock::now());
    FollowStalls(*due);
    gst_element_set_state(pipeline_.get(), *due == StatePacer::Target::Playing ? GST_STATE_PLAYING
                                                                               : GST_STATE_PAUSED);
    PositionMayMove();
}

// Running a graph that stands at its end (without a seek back) finds its end
// at once again and rests there.
void GstGraph::Run() {
    RequireFile();
    stopped_ = false;
    if (stream_) {  // a stream stopped or given up connects again
        streamWantsPlay_ = true;
        const StreamSession::State state = stream_->CurrentState();
        if (state == StreamSession::State::Stopped || state == StreamSession::State::Failed)
            stream_->Start(QUrl(fileName_));
        ApplyStreamState();
        return;
    }
    if (asleep_) {  // still at its end: it would find the end again at once
        resting_ = true;
        return;
    }
    resting_ = false;
    if (resettle_) {  // runs once the graph has settled at its new place
        resettle_->then = StatePacer::Target::Playing;
        return;
    }
    FreshSoundBeforeFirstRun();
    PositionMayMove();
    const GstStateChangeReturn result = ChangeState(StatePacer::Target::Playing);
    PositionMayMove();  // a PAUSED that settled while the change began is no longer true
    if (result == GST_STATE_CHANGE_FAILURE) throw PlatformError("the graph cannot run");
    if (Ended()) {
        QMetaObject::invokeMethod(
            events_.get(), [this] { RestAtEnd(); }, Qt::QueuedConnection);
    }
}

void GstGraph::Pause() {
    RequireFile();
    stopped_ = false;
    resting_ = false;
    if (stream_) {
        streamWantsPlay_ = false;
        ApplyStreamState();
        return;
    }
    if (asleep_) return;  // stands for a graph paused at its end
    if (resettle_) {
        resettle_->then = StatePacer::Target::Paused;
        return;
    }
    PositionMayMove();
    if (ChangeState(StatePacer::Target::Paused) == GST_STATE_CHANGE_FAILURE)
        throw PlatformError("the graph cannot pause");
}

// Stopping keeps the graph built and the position where it is (NULL would
// tear the graph down); GetState reports it as stopped.
void GstGraph::Stop() {
    if (fileName_.isEmpty()) return;
    if (stream_) {  // the connection ends at once
        stopped_ = true;
        streamWantsPlay_ = false;
        stream_->Stop();
        return;
    }
    if (asleep_) {
        stopped_ = true;
        resting_ = false;
        return;
    }
    if (resettle_) {
        resettle_->then = StatePacer::Target::Paused;
        stopped_ = true;
        resting_ = false;
        return;
    }
    PositionMayMove();
    if (ChangeState(StatePacer::Target::Paused) == GST_STATE_CHANGE_FAILURE)
        throw PlatformError("the graph cannot stop");
    stopped_ = true;
    resting_ = false;
}

// Waits at most kUiStateWait, whatever the caller asks for.
long GstGraph::GetState(long msTimeout) {
    if (stream_) return stopped_ ? 0 : streamWantsPlay_ ? 2 : 1;
    if (asleep_) return stopped_ ? 0 : resting_ ? 2 : 1;
    if (resettle_) {
        if (resettle_->then == StatePacer::Target::Playing) return 2;
        return stopped_ ? 0 : 1;
    }
    if (const auto held = pacer_.Held()) {
        if (*held == StatePacer::Target::Playing) return 2;
        return stopped_ ? 0 : resting_ ? 2 : 1;
    }
    const GstClockTime timeout =
        msTimeout < 0 ? kUiStateWait
                      : std::min(GstClockTime(msTimeout) * GST_MSECOND, kUiStateWait);
    GstState current = GST_STATE_NULL;
    GstState pending = GST_STATE_VOID_PENDING;
    const GstStateChangeReturn result =
        gst_element_get_state(pipeline_.get(), &current, &pending, timeout);
    const GstState state =
        result == GST_STATE_CHANGE_ASYNC && pending != GST_STATE_VOID_PENDING ? pending : current;
    switch (state) {
        case GST_STATE_PLAYING:
            return 2;
        case GST_STATE_PAUSED:
            return stopped_ ? 0 : resting_ ? 2 : 1;
        default:
            return 0;
    }
}

std::vector<std::shared_ptr<IFilterInfo>> GstGraph::FilterCollection() {
    if (fileName_.isEmpty()) return {};
    if (asleep_) return asleepFilters_;
    return FiltersInGraphOrder(pipeline_.get(), fileName_);
}

// ---- IMediaEvent -------------------------------------------------------------

// A negative timeout waits for as long as the graph runs: a paused or
// stopped graph cannot complete, so the wait never hangs.
long GstGraph::WaitForCompletion(long msTimeout) {
    if (fileName_.isEmpty()) return 0;
    auto hasCompleted = [this] { return completion_.eventCode != 0; };
    if (msTimeout == 0) {  // a look, without the cost of a wait
        std::lock_guard lock(mutex_);
        return completion_.eventCode;
    }
    // A caller that waits for the end waits for a held run to start, too.
    if (pacer_.Held()) {
        std::this_thread::sleep_for(pacer_.Remaining(StatePacer::Clock::now()));
        ApplyHeldState();
    }
    if (msTimeout > 0) {
        std::unique_lock lock(mutex_);
        completed_.wait_for(lock, std::chrono::milliseconds(msTimeout), hasCompleted);
        return completion_.eventCode;
    }
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (completed_.wait_for(lock, std::chrono::milliseconds(100), hasCompleted))
                return completion_.eventCode;
        }
        if (GetState(0) != 2) return 0;
    }
}

void GstGraph::NotifyCompletion(std::function<void(long eventCode)> notice) {
    completionNotice_ = std::move(notice);
}

// ---- IMediaPosition ----------------------------------------------------------

// Asked of GStreamer once, and again only when a stream announces a new
// length (or while no query has told it yet). MPEG audio reports the length
// its frames make, whatever GStreamer announces.
double GstGraph::Duration() {
    RequireFile();
    if (stream_) return 0;  // a stream has no length
    const bool changed = durationChanged_.exchange(false, std::memory_order_acq_rel);
    if (countedDuration_ > 0) return duration_ = countedDuration_;
    if (durationKnown_ && !changed) return duration_;
    gint64 nanoseconds = 0;
    durationKnown_ = gst_element_query_duration(pipeline_.get(), GST_FORMAT_TIME, &nanoseconds) &&
                     nanoseconds > 0;
    if (durationKnown_) duration_ = Seconds(nanoseconds);
    if (duration_ <= 0) duration_ = EstimatedDuration();
    return duration_;
}

// Some files state their length only once data flows; until then it is
// estimated from the stream's bit rate (MPEG audio has its counted length).
void GstGraph::LearnDuration() {
    Duration();
}

double GstGraph::EstimatedDuration() const {
    const guint bitRate = TagBitRate(pipeline_.get(), "get-audio-tags") +
                          TagBitRate(pipeline_.get(), "get-video-tags");
    if (bitRate == 0) return 0;
    return double(FactsOfName(fileName_).size) * 8.0 / bitRate;
}

// The position stays inside [0, duration]: MPEG program streams start
// counting at a few tenths of a second. Once the media has ended (also on a
// decoder error) it stands at its end.
double GstGraph::CurrentPosition() {
    RequireFile();
    if (stream_) {  // how long it has played
        gint64 nanoseconds = 0;
        if (streamConnected_ &&
            gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME, &nanoseconds))
            lastPosition_ = std::max(0.0, Seconds(nanoseconds));
        return lastPosition_;
    }
    const double duration = Duration();
    if (Ended()) return lastPosition_ = duration;
    if (resettle_)  // on its way to a new place: it stands there
        return lastPosition_ =
                   std::clamp(Seconds(resettle_->positionNs), 0.0, std::max(duration, 0.0));
    const bool settled = settledPaused_.load(std::memory_order_acquire);
    if (settled && positionKnown_) return lastPosition_;
    gint64 nanoseconds = 0;
    if (gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME, &nanoseconds)) {
        lastPosition_ = std::clamp(Seconds(nanoseconds), 0.0, std::max(duration, 0.0));
        positionKnown_ = settled;
    }
    return lastPosition_;
}

void GstGraph::SetCurrentPosition(double seconds) {
    RequireFile();
    if (stream_) throw PlatformError("a stream cannot seek");
    const double target = std::clamp(seconds, 0.0, std::max(Duration(), 0.0));
    if (!SeekTo(rate_, Nanoseconds(target))) throw PlatformError("the graph cannot seek");
    lastPosition_ = target;
}

double GstGraph::Rate() {
    RequireFile();
    return rate_;
}

void GstGraph::SetRate(double rate) {
    RequireFile();
    if (!(rate > 0) || !std::isfinite(rate)) throw PlatformError("invalid rate");
    if (rate == rate_) return;
    if (stream_) throw PlatformError("a stream plays at its own speed");
    const gint64 position = Nanoseconds(CurrentPosition());
    if (!SeekTo(rate, position)) throw PlatformError("the graph cannot change its rate");
    rate_ = rate;
}

// A flushing, accurate seek to `positionNs` at `rate`, not waited for.
bool GstGraph::FlushTo(double rate, gint64 positionNs) {
    return gst_element_seek(pipeline_.get(), rate, GST_FORMAT_TIME,
                            GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                            GST_SEEK_TYPE_SET, positionNs, GST_SEEK_TYPE_NONE,
                            gint64(GST_CLOCK_TIME_NONE));
}

// A flushing, accurate seek; waits (bounded) until the graph has settled at
// the new place.
bool GstGraph::SeekTo(double rate, gint64 positionNs) {
    if (ForgetNext()) return ReloadAt(rate, positionNs);
    // A graph that ran to its end runs on from its new place.
    const std::optional<StatePacer::Target> then =
        resting_ ? std::optional(StatePacer::Target::Playing) : std::nullopt;
    const bool settling = WakeFromRest() || resettle_;
    const Completion before = CompletionState();
    ResetCompletion();
    positionKnown_ = false;
    if (!settling && !FlushTo(rate, positionNs)) {
        std::lock_guard lock(mutex_);
        completion_ = before;
        return false;
    }
    resting_ = false;
    BeginResettle({rate, positionNs, !settling, false, then});
    return true;
}

// ---- IBasicAudio -------------------------------------------------------------

long GstGraph::Volume() {
    RequireFile();
    return volume_;
}

// Hundredths of a decibel, -10000 (silence) to 0 (full volume), as a linear
// gain on the sound chain's own gain element.
void GstGraph::SetVolume(long hundredthsOfDecibel) {
    if (hundredthsOfDecibel > 0 || hundredthsOfDecibel < -10000)
        throw PlatformError("volume out of range");
    RequireFile();
    volumeFactor_ =
        hundredthsOfDecibel <= -10000 ? 0.0 : std::pow(10.0, hundredthsOfDecibel / 2000.0);
    volume_ = hundredthsOfDecibel;
    ApplyGain();
}

// The volume and the equalizer's pre-amp in one gain.
void GstGraph::ApplyGain() {
    g_object_set(gain_.get(), "amplification", float(volumeFactor_ * eqPreampFactor_), nullptr);
}

long GstGraph::Balance() {
    RequireFile();
    return balance_;
}

void GstGraph::SetBalance(long balance) {
    if (balance > 10000 || balance < -10000) throw PlatformError("balance out of range");
    RequireFile();
    g_object_set(panorama_.get(), "panorama", float(balance) / 10000.0f, nullptr);
    balance_ = balance;
}

// ---- ISoundShaping ---------------------------------------------------------------

void GstGraph::SetReplayGain(const ReplayGainSettings& settings) {
    {
        std::lock_guard lock(soundShapingMutex_);
        replayGainSettings_ = settings;
    }
    ApplyReplayGain();
}

// The bands change on the fly, without a gap; off or flat, every band stands
// at 0 dB and the element lets the sound pass untouched.
void GstGraph::SetEqualizer(const EqualizerSettings& settings) {
    const bool flat = settings.Flat();
    for (int i = 0; i < kEqualizerBands; ++i) {
        GObject* band =
            gst_child_proxy_get_child_by_index(GST_CHILD_PROXY(equalizer_.get()), guint(i));
        if (!band) continue;
        g_object_set(band, "gain", flat ? 0.0 : settings.bandsDb[std::size_t(i)], nullptr);
        g_object_unref(band);
    }
    eqPreampFactor_ = flat ? 1.0 : std::pow(10.0, settings.preampDb / 20.0);
    ApplyGain();
}

// Each file's sound starts with a stream start and its tags, on the thread
// that then brings its samples: the gain set here holds from its first sample.
GstPadProbeReturn GstGraph::OnChainEvent(GstPad*, GstPadProbeInfo* info, gpointer self) {
    auto* graph = static_cast<GstGraph*>(self);
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (!event) return GST_PAD_PROBE_OK;
    if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS) {
        graph->FixSinkFormat(event);
    } else if (GST_EVENT_TYPE(event) == GST_EVENT_STREAM_START) {
        graph->ForgetFileGains();
    } else if (GST_EVENT_TYPE(event) == GST_EVENT_TAG) {
        GstTagList* tags = nullptr;
        gst_event_parse_tag(event, &tags);
        graph->TakeFileGains(tags);
    }
    return GST_PAD_PROBE_OK;
}

// The first format that enters the chain fixes the sink's (see kLowestSinkRate).
void GstGraph::FixSinkFormat(GstEvent* event) {
    if (!sinkFormat_ || sinkFormatFixed_.exchange(true)) return;
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    const GstStructure* format = caps ? gst_caps_get_structure(caps, 0) : nullptr;
    gint rate = 0;
    gint channels = 0;
    if (!format || !gst_structure_get_int(format, "rate", &rate) ||
        !gst_structure_get_int(format, "channels", &channels)) {
        sinkFormatFixed_.store(false);
        return;
    }
    CapsPtr fixed(gst_caps_new_simple("audio/x-raw", "rate", G_TYPE_INT,
                                      std::max(rate, kLowestSinkRate), "channels", G_TYPE_INT,
                                      std::max(channels, kFewestSinkChannels), nullptr));
    g_object_set(sinkFormat_.get(), "caps", fixed.get(), nullptr);
}

// A file opened afresh sets the format again.
void GstGraph::FreeSinkFormat() {
    if (!sinkFormat_) return;
    CapsPtr any(gst_caps_new_any());
    g_object_set(sinkFormat_.get(), "caps", any.get(), nullptr);
    sinkFormatFixed_.store(false);
}

void GstGraph::ForgetFileGains() {
    {
        std::lock_guard lock(soundShapingMutex_);
        fileGains_ = {};
    }
    ApplyReplayGain();
}

// Tags may come in several lists (the container's, the stream's): each gain
// found is kept until the next file.
void GstGraph::TakeFileGains(const GstTagList* tags) {
    if (!tags) return;
    const auto value = [&](const char* tag) -> std::optional<double> {
        double number = 0;
        if (!gst_tag_list_get_double(tags, tag, &number)) return std::nullopt;
        return number;
    };
    bool found = false;
    {
        std::lock_guard lock(soundShapingMutex_);
        const auto take = [&](std::optional<double>& into, std::optional<double> number,
                              std::optional<double> (*plausible)(double)) {
            if (!number) return;
            found = true;
            into = plausible(*number);
        };
        take(fileGains_.trackGainDb, value(GST_TAG_TRACK_GAIN), &PlausibleGain);
        take(fileGains_.trackPeak, value(GST_TAG_TRACK_PEAK), &PlausiblePeak);
        take(fileGains_.albumGainDb, value(GST_TAG_ALBUM_GAIN), &PlausibleGain);
        take(fileGains_.albumPeak, value(GST_TAG_ALBUM_PEAK), &PlausiblePeak);
    }
    if (found) ApplyReplayGain();
}

// The chain's own elements: setting them never waits for the sound sink.
void GstGraph::ApplyReplayGain() {
    double factor = 1;
    {
        std::lock_guard lock(soundShapingMutex_);
        factor = ReplayGainFactor(fileGains_, replayGainSettings_);
    }
    if (replayGain_) g_object_set(replayGain_.get(), "amplification", float(factor), nullptr);
}

// ---- IMediaQueue ---------------------------------------------------------------

void GstGraph::FollowWith(std::function<QString(const QString& after)> next,
                          std::function<void(const QString& path, bool video)> switched) {
    nextQuestion_ = std::move(next);
    switchNotice_ = std::move(switched);
    following_.store(bool(nextQuestion_), std::memory_order_release);
    if (!following_.load()) CancelAsk();
}

void GstGraph::OnAboutToFinish(GstElement*, gpointer self) {
    TakeHandOver(self);
    static_cast<GstGraph*>(self)->AskForNext();
}

// On the streaming thread that has read the current file to its end: playbin
// takes the following file's address only before this returns, so the
// question waits here (bounded) for the UI thread's answer.
void GstGraph::AskForNext() {
    if (!following_.load(std::memory_order_acquire)) return;
    if (streaming_.load(std::memory_order_acquire)) return;  // a stream is never joined onto
    // A picture needs its window placed for the next file: a fresh open does.
    if (StreamCount(pipeline_.get(), "n-video") > 0) return;
    std::unique_lock lock(askMutex_);
    if (holding_) return;
    ++askersInside_;
    const int number = ++askNumber_;
    askOpen_ = true;
    answer_.reset();
    const QString after = lastRead_;
    lock.unlock();
    PostToUi([this, number, after] { AnswerNext(number, after); });
    lock.lock();
    askAnswered_.wait_for(lock, kNextAnswerWait, [&] {
        return askNumber_ != number || !askOpen_ || answer_.has_value() || holding_;
    });
    const bool answered =
        askNumber_ == number && askOpen_ && !holding_ && answer_ && !answer_->isEmpty();
    askOpen_ = false;
    const QByteArray uri = answered ? FileUri(*answer_) : QByteArray();
    if (!uri.isEmpty()) {
        handed_.push_back(*answer_);
        lastRead_ = *answer_;
        nextPending_.store(true, std::memory_order_release);
        setUpAfter_ = decodersTakenIn_;
        lock.unlock();
        g_object_set(pipeline_.get(), "uri", uri.constData(), nullptr);
        lock.lock();
    }
    --askersInside_;
    lock.unlock();
    askAnswered_.notify_all();
}

// On the UI thread, while the streaming thread waits.
void GstGraph::AnswerNext(int number, const QString& after) {
    {
        std::lock_guard lock(askMutex_);
        if (askNumber_ != number || !askOpen_) return;
    }
    // A file read to its end while it still opens is followed only once it has
    // opened: until then playbin would count the following file's streams as
    // the current one's, and that file's failure as the open's.
    if (begunRender_) {
        PostToUi([this, number, after] { AnswerNext(number, after); }, kAnswerRetryMs);
        return;
    }
    QString path;
    if (nextQuestion_) {
        try {
            path = nextQuestion_(after);
        } catch (...) {
            path.clear();  // no answer: the current file ends as usual
        }
    }
    // A file the graph would refuse is not handed over: the current file
    // ends as usual, and the usual open of the next entry reports it.
    if (!path.isEmpty() && FindTagSizeFaultInFile(path) != TagSizeFault::None) path.clear();
    {
        std::lock_guard lock(askMutex_);
        if (askNumber_ == number && askOpen_) answer_ = path;
    }
    askAnswered_.notify_all();
}

// Ends a question on its way: its streaming thread goes on without an answer.
// Called before the UI thread changes the pipeline's state.
void GstGraph::CancelAsk() {
    {
        std::lock_guard lock(askMutex_);
        ++askNumber_;
        askOpen_ = false;
    }
    askAnswered_.notify_all();
}

// Takes the pipeline down to READY or NULL from the UI thread, with the
// following file held off meanwhile.
GstStateChangeReturn GstGraph::GoDown(GstState state) {
    HoldFollowing();
    const GstStateChangeReturn result = gst_element_set_state(pipeline_.get(), state);
    ReleaseFollowing();
    return result;
}

// playbin sets a file handed over up on the streaming thread, after the
// question has returned, and does not look whether the pipeline is going down
// meanwhile: a file set up then streams on outside the pipeline, and playbin's
// next state change deadlocks on it. So before the pipeline goes down, no
// question is asked or answered any more, a question on its way ends, and a
// file already handed over is waited for until playbin has set it up.
void GstGraph::HoldFollowing() {
    {
        std::lock_guard lock(askMutex_);
        holding_ = true;
    }
    CancelAsk();
    std::unique_lock lock(askMutex_);
    askAnswered_.wait_for(lock, kHandOverSetUpWait, [&] { return askersInside_ == 0; });
    WaitForHandOverSetUp(lock);
}

void GstGraph::ReleaseFollowing() {
    std::lock_guard lock(askMutex_);
    holding_ = false;
}

// playbin takes the new decoder in and starts it while it holds its own lock;
// reading a property that takes the same lock returns once that is done.
void GstGraph::WaitForHandOverSetUp(std::unique_lock<std::mutex>& lock) {
    if (!setUpAfter_) return;
    const int before = *setUpAfter_;
    setUpAfter_.reset();
    askAnswered_.wait_for(lock, kHandOverSetUpWait, [&] { return decodersTakenIn_ > before; });
    lock.unlock();
    gchar* uri = nullptr;
    g_object_get(pipeline_.get(), "uri", &uri, nullptr);
    g_free(uri);
    lock.lock();
}

// A decoder for a file taken into playbin (on whatever thread sets it up).
void GstGraph::OnChildAdded(GstBin*, GstElement* element, gpointer self) {
    GstElementFactory* factory = gst_element_get_factory(element);
    if (!factory || std::strcmp(GST_OBJECT_NAME(factory), "uridecodebin") != 0) return;
    auto* graph = static_cast<GstGraph*>(self);
    {
        std::lock_guard lock(graph->askMutex_);
        ++graph->decodersTakenIn_;
    }
    graph->askAnswered_.notify_all();
}

// Forgets a following file that was asked for, handed over or failed; true
// when playbin had been given one (it then holds it until it is loaded afresh).
bool GstGraph::ForgetNext() {
    CancelAsk();
    bool handed = false;
    {
        std::lock_guard lock(askMutex_);
        handed = !handed_.empty() || switching_.exchange(false);
        handed_.clear();
        switchingTo_.clear();
    }
    nextPending_.store(false, std::memory_order_release);
    handed = nextFailing_.exchange(false) || handed;
    if (handed) ++fileNumber_;  // what was told of it is stale
    return handed;
}

// A stream started at the sink: when a following file had been handed over,
// the sink has played the current one out and now takes the new one. Its first
// sound that passes tells the switch (by then the sink counts the position in
// the new file).
void GstGraph::NoteStreamStart() {
    std::lock_guard lock(askMutex_);
    if (handed_.empty()) return;
    switchingTo_ = handed_.front();
    handed_.pop_front();
    switching_.store(true, std::memory_order_release);
}

// The following file's first sound continues the sound before it: without
// its discontinuity mark the sink writes it right after the last sample,
// instead of placing it anew by the clock (a few samples off).
GstPadProbeReturn GstGraph::OnSoundBuffer(GstPad*, GstPadProbeInfo* info, gpointer self) {
    auto* graph = static_cast<GstGraph*>(self);
    if (!graph->switching_.load(std::memory_order_acquire)) return GST_PAD_PROBE_OK;
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (buffer && GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_DISCONT)) {
        buffer = gst_buffer_make_writable(buffer);
        GST_BUFFER_FLAG_UNSET(buffer, GST_BUFFER_FLAG_DISCONT);
        GST_PAD_PROBE_INFO_DATA(info) = buffer;
    }
    graph->TellSwitch();
    return GST_PAD_PROBE_OK;
}

void GstGraph::TellSwitch() {
    QString path;
    {
        std::lock_guard lock(askMutex_);
        if (!switching_.exchange(false)) return;
        path = std::exchange(switchingTo_, QString());
        nextPending_.store(!handed_.empty(), std::memory_order_release);
    }
    // Several short files may switch before the UI thread hears of the
    // first: each is told, in turn.
    const int number = fileNumber_.load();
    PostToUi([this, path, number] { TakeSwitch(path, number); });
}

// The graph now holds the following file: what it knew of the one before is
// learnt afresh, then the engine hears of it (last: it may let the graph go).
void GstGraph::TakeSwitch(const QString& path, int number) {
    if (fileNumber_.load() != number || fileName_.isEmpty()) return;
    fileName_ = path;
    renderedAs_ = path;
    hasVideo_ = StreamCount(pipeline_.get(), "n-video") > 0;
    countedDuration_ = hasVideo_ ? 0 : CountedMpegAudioSeconds(path);
    duration_ = 0;
    durationKnown_ = false;
    durationChanged_.store(true, std::memory_order_release);
    lastPosition_ = 0;
    positionKnown_ = false;
    rate_ = 1.0;  // the new stream plays at normal speed
    stallGuard_.Reset();
    LearnDuration();
    if (const auto notice = switchNotice_) notice(path, hasVideo_);
}

// The following file failed: the current one plays out what lies in the
// queues (playbin tells no end of its own then), and its end is told after.
void GstGraph::NextFailed() {
    {
        std::lock_guard lock(askMutex_);
        handed_.clear();
    }
    nextPending_.store(false, std::memory_order_release);
    if (nextFailing_.exchange(true)) return;  // its further errors say nothing new
    const int number = fileNumber_.load();
    PostToUi([this, number] { CompleteAfterPlayOut(number, -1.0); });
}

// After a following file failed, playbin may never tell the current file's
// end, so it is told once the file has played out. The wall clock alone is
// not enough: on a busy machine the sink falls behind it, and an end told
// early would cut the file's last moments. The position (what the sink has
// taken) is looked at again until it stands at the end or stops moving.
void GstGraph::CompleteAfterPlayOut(int number, double lastSeen) {
    if (fileNumber_.load() != number || fileName_.isEmpty()) return;
    constexpr int kPausedRecheckMs = 250;
    if (GST_STATE_TARGET(pipeline_.get()) != GST_STATE_PLAYING) {
        PostToUi([this, number, lastSeen] { CompleteAfterPlayOut(number, lastSeen); },
                 kPausedRecheckMs);
        return;
    }
    const double position = CurrentPosition();
    const double left = std::max(0.0, Duration() - position) / std::max(rate_, 0.1);
    const bool moving = position > lastSeen + 0.001;
    if (left <= 0.01 || !moving) {
        if (lastSeen < 0)  // at the end already: the queues still play out
            PostToUi(
                [this, number] {
                    if (fileNumber_.load() == number) Complete(kEventComplete, {});
                },
                kPlayOutMarginMs);
        else
            Complete(kEventComplete, {});
        return;
    }
    PostToUi([this, number, position] { CompleteAfterPlayOut(number, position); },
             int(std::ceil(left * 1000.0)) + kPlayOutMarginMs);
}

// playbin keeps a following file it was given, and a seek in the current one
// meanwhile is lost: the current file is loaded afresh at the new place, which
// drops the following one (it is asked for again near the new end). The
// following file stays held off until the new place is reached: handed over
// before the seek, it would make playbin lose the seek again.
bool GstGraph::ReloadAt(double rate, gint64 positionNs) {
    HoldFollowing();
    const bool begun = LoadAfreshAt(rate, positionNs);
    if (!begun) ReleaseFollowing();
    return begun;
}

// NULL lets go of both files' decoders, so the reload starts from fresh ones.
// The seek and the state before it follow once the file has prerolled; the
// following file stays held off until then.
bool GstGraph::LoadAfreshAt(double rate, gint64 positionNs) {
    const bool playing = resettle_ ? resettle_->then == StatePacer::Target::Playing
                                   : GST_STATE_TARGET(pipeline_.get()) == GST_STATE_PLAYING;
    resettle_.reset();
    gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
    const QByteArray uri = FileUri(fileName_);
    if (uri.isEmpty()) return false;
    g_object_set(pipeline_.get(), "uri", uri.constData(), nullptr);
    {
        std::lock_guard lock(askMutex_);
        lastRead_ = renderedAs_;
    }
    ResetCompletion();
    positionKnown_ = false;
    PositionMayMove();
    pacer_.Forget();
    if (gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        return false;
    BeginResettle({rate, positionNs, false, true,
                   playing ? std::optional(StatePacer::Target::Playing) : std::nullopt});
    return true;
}

}  // namespace zel::media::gst

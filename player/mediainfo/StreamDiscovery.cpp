/*
 * Asks GStreamer's discoverer about one file and copies the answer into plain StreamFacts, so no
 * GStreamer object leaves this code. DiscoverStreams turns the path into a URI, runs the discovery
 * and takes the length from its result; TakeAudio and TakeVideo then fill in the first stream of
 * their kind, or leave the defaults when there is none. The deleters tie the GStreamer references
 * to a scope, so the early returns release what was obtained.
 */
#include "player/mediainfo/StreamDiscovery.h"

#include <gst/pbutils/pbutils.h>

#include <memory>

#include "player/core/FileNames.h"
#include "player/engine/gst/GstSupport.h"

namespace zel {
namespace {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using DiscovererPtr = std::unique_ptr<GstDiscoverer, GObjectUnref>;
using InfoPtr = std::unique_ptr<GstDiscovererInfo, GObjectUnref>;

// Frees the list along with its references to the stream infos, so a pointer taken from
// streams->data is good for as long as the StreamListPtr lives.
struct StreamListFree {
    void operator()(GList* list) const { gst_discoverer_stream_info_list_free(list); }
};
using StreamListPtr = std::unique_ptr<GList, StreamListFree>;

// "H.264 (High Profile)" becomes "H.264": the profile is more than a row holds.
QString CodecName(GstDiscovererStreamInfo* stream) {
    const media::gst::CapsPtr caps(gst_discoverer_stream_info_get_caps(stream));
    if (!caps) return {};
    QString name = media::gst::TakeGString(gst_pb_utils_get_codec_description(caps.get()));
    // Above 0, not just found: a description that begins with the bracket is kept rather than cut
    // to nothing.
    const qsizetype bracket = name.indexOf(QLatin1String(" ("));
    if (bracket > 0) name.truncate(bracket);
    return name.left(kMaxFactTextLength);
}

void TakeAudio(GstDiscovererInfo* info, StreamFacts& facts) {
    const StreamListPtr streams(gst_discoverer_info_get_audio_streams(info));
    if (!streams) return;
    auto* audio = GST_DISCOVERER_AUDIO_INFO(streams->data);
    facts.audio.channels = int(gst_discoverer_audio_info_get_channels(audio));
    facts.audio.sampleRate = int(gst_discoverer_audio_info_get_sample_rate(audio));
    // The discoverer counts in bits per second: 192000 becomes 192.
    facts.audio.bitrateKbit = int(gst_discoverer_audio_info_get_bitrate(audio) / 1000);
    facts.audio.codec = CodecName(GST_DISCOVERER_STREAM_INFO(audio));
}

void TakeVideo(GstDiscovererInfo* info, StreamFacts& facts) {
    const StreamListPtr streams(gst_discoverer_info_get_video_streams(info));
    if (!streams) return;
    auto* video = GST_DISCOVERER_VIDEO_INFO(streams->data);
    facts.hasVideo = true;
    facts.width = int(gst_discoverer_video_info_get_width(video));
    facts.height = int(gst_discoverer_video_info_get_height(video));
    const guint num = gst_discoverer_video_info_get_framerate_num(video);
    const guint denom = gst_discoverer_video_info_get_framerate_denom(video);
    // A zero denominator and a still picture both leave the rate at its default of 0; 30000 over
    // 1001 gives about 29.97.
    if (denom > 0 && !gst_discoverer_video_info_is_image(video))
        facts.frameRate = double(num) / double(denom);
    facts.videoCodec = CodecName(GST_DISCOVERER_STREAM_INFO(video));
}

}  // namespace

std::optional<StreamFacts> DiscoverStreams(const QString& path, std::chrono::milliseconds timeout) {
    if (!FactsOfName(path).regularFile || !media::gst::EnsureGstInitialised()) return std::nullopt;
    const QString uri =
        media::gst::TakeGString(gst_filename_to_uri(NameToBytes(path).constData(), nullptr));
    if (uri.isEmpty()) return std::nullopt;

    const GstClockTime nanoseconds = GstClockTime(timeout.count()) * GST_MSECOND;
    const DiscovererPtr discoverer(gst_discoverer_new(nanoseconds, nullptr));
    if (!discoverer) return std::nullopt;
    GError* error = nullptr;
    const InfoPtr info(
        gst_discoverer_discover_uri(discoverer.get(), uri.toUtf8().constData(), &error));
    // The reason for a failure is not used, but the error is allocated and has to be freed; a null
    // one is left alone.
    g_clear_error(&error);
    if (!info) return std::nullopt;
    const GstDiscovererResult result = gst_discoverer_info_get_result(info.get());
    // With a missing decoder the discoverer can still describe the streams, so that result counts
    // as an answer too.
    if (result != GST_DISCOVERER_OK && result != GST_DISCOVERER_MISSING_PLUGINS)
        return std::nullopt;

    StreamFacts facts;
    const GstClockTime duration = gst_discoverer_info_get_duration(info.get());
    // A shorter duration would round down to 0 ms and the bit rate below would divide by zero.
    if (GST_CLOCK_TIME_IS_VALID(duration) && duration >= GST_MSECOND) {
        facts.audio.lengthMs = qint64(duration / GST_MSECOND);
        // Bits per millisecond are kilobits per second: 30,000,000 bytes over 60,000 ms give 4000.
        facts.fileBitrateKbit = int(FactsOfName(path).size * 8 / facts.audio.lengthMs);
    }
    TakeAudio(info.get(), facts);
    TakeVideo(info.get(), facts);
    return facts;
}

}  // namespace zel

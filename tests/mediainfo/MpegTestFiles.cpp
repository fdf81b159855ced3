/*
 * Describes test sound that changes from second to second, looks for VBR marks in a file's bytes,
 * and counts what GStreamer decodes from it. SteppedSoundPipeline only produces text, in the form
 * EncodeWithGStreamer takes. DecodedSamples builds its own graph, lets CountSamples add up the
 * buffers reaching the sink, and leaves running and releasing the graph to RunToEnd.
 */
#include "MpegTestFiles.h"

#include <gst/gst.h>

#include <QFile>
#include <QStringList>

#include "MediaFiles.h"

namespace zel::test {

QString SteppedSoundPipeline(int seconds, int noiseSeconds, const QString& encoder,
                             const QString& muxers) {
    // One segment for the encoder: each new segment would make it drain and
    // start afresh, adding silence between the parts.
    QStringList parts{QStringLiteral("concat name=parts ! identity single-segment=true ! "
                                     "audioconvert ! %1 ! %2 ! filesink location=%3")
                          .arg(encoder, muxers, QStringLiteral("%1"))};
    const QString format = QStringLiteral("audio/x-raw,rate=44100,channels=2");
    // 441 samples at 44100 Hz last 10 ms, so 100 buffers make a second. The sources are linked to
    // concat in playing order, noise first.
    parts << QStringLiteral(
                 "audiotestsrc wave=white-noise volume=0.8 samplesperbuffer=441 "
                 "num-buffers=%1 ! %2 ! parts.")
                 .arg(noiseSeconds * 100)
                 .arg(format);
    // Starts at the second where the noise stops, so second 5 sounds at 450 Hz wherever the noise
    // ended.
    for (int second = noiseSeconds; second < seconds; ++second)
        parts << QStringLiteral(
                     "audiotestsrc freq=%1 volume=0.3 samplesperbuffer=441 "
                     "num-buffers=100 ! %2 ! parts.")
                     .arg(StepToneHz(second))
                     .arg(format);
    return parts.join(QLatin1Char(' '));
}

// An unreadable file also gives false, the same answer as a file without a mark.
bool ContainsVbrHeaderTag(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    return bytes.contains("Xing") || bytes.contains("Info") || bytes.contains("VBRI");
}

namespace {

// Runs on the streaming thread for each buffer. Two channels of 2 bytes make 4 bytes per sample:
// 4608 bytes count as 1152.
GstPadProbeReturn CountSamples(GstPad*, GstPadProbeInfo* info, gpointer samples) {
    if (GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info))
        *static_cast<qint64*>(samples) += qint64(gst_buffer_get_size(buffer)) / 4;  // S16 stereo
    return GST_PAD_PROBE_OK;
}

}  // namespace

qint64 DecodedSamples(const QString& path) {
    gst_init(nullptr, nullptr);
    // The fixed output format is what makes the division by 4 in CountSamples right, for mono
    // files too. No sample rate is set, so nothing asks for resampling.
    const QByteArray description = QStringLiteral(
                                       "filesrc name=file ! decodebin ! audioconvert ! "
                                       "audio/x-raw,format=S16LE,channels=2 ! fakesink name=sink")
                                       .toUtf8();
    GstElement* graph = gst_parse_launch(description.constData(), nullptr);
    if (!graph) return -1;
    GstElement* file = gst_bin_get_by_name(GST_BIN(graph), "file");
    // Set as a property, so blanks or quotes in the path need no escaping as they would in the
    // description.
    g_object_set(file, "location", QFile::encodeName(path).constData(), nullptr);
    gst_object_unref(file);
    qint64 samples = 0;
    GstElement* sink = gst_bin_get_by_name(GST_BIN(graph), "sink");
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    // The probe must be in place before the graph plays, or the first buffers would be missed. It
    // writes to a local variable, which works because RunToEnd stops the graph before returning.
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &CountSamples, &samples, nullptr);
    gst_object_unref(pad);
    gst_object_unref(sink);
    const bool ok = RunToEnd(graph);
    return ok ? samples : -1;
}

}  // namespace zel::test

#pragma once
// The streams of a media file as GStreamer's discoverer sees them: for the
// files TagLib cannot describe (videos, Matroska, MIDI) and for the picture
// stream of those it can (MP4, ASF). It builds a graph and decodes the first
// frames, so it runs off the UI thread.

#include <QString>
#include <chrono>
#include <optional>

#include "player/mediainfo/FileFacts.h"

namespace zel {

struct StreamFacts {
    // Of the first sound stream; the length is the whole file's, and codec is
    // empty when there is no sound.
    AudioFacts audio;
    int fileBitrateKbit = 0;  // the file's size over its length; 0 when unknown
    bool hasVideo = false;
    int width = 0, height = 0;
    double frameRate = 0;  // 0 for a still picture or when unknown
    QString videoCodec;
};

// Discovers `path` (a regular file) within `timeout`; none when GStreamer
// cannot start, the file is not a plain file or nothing in it could be read.
// Blocks the calling thread.
std::optional<StreamFacts> DiscoverStreams(const QString& path, std::chrono::milliseconds timeout);

}  // namespace zel

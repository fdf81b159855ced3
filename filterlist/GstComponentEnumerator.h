#pragma once
// The component enumeration over the GStreamer registry. Categories map to
// element classes: Video Capture = Source/Video, Video Compressor =
// Codec/Encoder/Video, Audio Capture = Source/Audio, Audio Compressor =
// Codec/Encoder/Audio, Audio Render = Sink/Audio, Midi Render = elements that
// take audio/x-midi-event, GStreamer Elements = every element. A component's
// display name is its factory's long name.

#include "filterlist/ComponentEnumerator.h"

namespace filterlist {

class GstComponentEnumerator final : public IComponentEnumerator {
  public:
    // Initialises GStreamer when needed; throws std::runtime_error when it cannot.
    GstComponentEnumerator();
    // Throws std::invalid_argument for an identifier of no known category.
    std::vector<QString> Enumerate(const QString& categoryIdentifier) override;
};

}  // namespace filterlist

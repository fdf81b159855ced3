#pragma once
// What the graph tells the sound server of a stream. PulseAudio's sink makes
// the stream's properties from the tags that reach it; a title of megabytes
// (or a picture) makes the server refuse the stream, and the sink then locks up
// in its failure path. So the tags that reach the sound sink are cut down:
// texts to a short length, a few values each, and no pictures or other
// binary values. Whatever reads the file's tags elsewhere sees them whole.

#include <gst/gst.h>

#include <cstddef>

namespace zel::media::gst {

// The longest text passed on, in bytes (cut at a character's start).
inline constexpr std::size_t kLongestStreamText = 512;
// The most values of one tag passed on.
inline constexpr guint kMostStreamTagValues = 4;
// The most text bytes of all tags together.
inline constexpr std::size_t kMostStreamTagBytes = 4096;

// A new tag list with the cut-down tags (same scope), or nullptr when `tags`
// holds nothing to cut.
GstTagList* TagsForSoundServer(const GstTagList* tags);

}  // namespace zel::media::gst

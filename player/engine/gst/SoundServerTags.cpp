/*
 * Copies a tag list value by value into a smaller one, within limits on values per tag, bytes per
 * text and text bytes overall. TagsForSoundServer runs CutTag over each tag, and a shared Cut
 * carries the new list, the bytes used and whether anything was lost.
 */
#include "player/engine/gst/SoundServerTags.h"

#include <algorithm>
#include <cstring>

namespace zel::media::gst {
namespace {

// The length of `text` cut to at most `limit` bytes without splitting a
// UTF-8 character.
std::size_t CutLength(const char* text, std::size_t limit) {
    const std::size_t length = std::strlen(text);
    if (length <= limit) return length;
    // Steps back over continuation bytes: "abcé" is 5 bytes, so a limit of 4 lands inside the é
    // and the cut becomes 3.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

bool IsText(const GValue* value) {
    return G_VALUE_HOLDS_STRING(value);
}

// Plain values (numbers, dates, texts): anything else (pictures, buffers,
// samples) never goes to the sound server.
bool IsPassedOn(const GValue* value) {
    // Both date types are boxed, not fundamental, so they are named one by one.
    const GType type = G_VALUE_TYPE(value);
    return IsText(value) || G_TYPE_IS_FUNDAMENTAL(type) || type == G_TYPE_DATE ||
           type == GST_TYPE_DATE_TIME;
}

struct Cut {
    GstTagList* result;
    std::size_t textBytes = 0;
    bool changed = false;
};

void CutTag(const GstTagList* tags, const gchar* tag, gpointer data) {
    auto& cut = *static_cast<Cut*>(data);
    const guint count = gst_tag_list_get_tag_size(tags, tag);
    if (count > kMostStreamTagValues) cut.changed = true;
    for (guint i = 0; i < count && i < kMostStreamTagValues; ++i) {
        const GValue* value = gst_tag_list_get_value_index(tags, tag, i);
        if (!value || !IsPassedOn(value)) {
            cut.changed = true;
            continue;
        }
        if (!IsText(value)) {
            gst_tag_list_add_value(cut.result, GST_TAG_MERGE_APPEND, tag, value);
            continue;
        }
        const char* text = g_value_get_string(value);
        if (!text) continue;
        // The budget spans all tags, in the order they are visited: eight texts of 512 bytes use
        // up 4096, and a ninth gets room 0 and is dropped, while numbers and dates still pass.
        const std::size_t room =
            kMostStreamTagBytes > cut.textBytes ? kMostStreamTagBytes - cut.textBytes : 0;
        const std::size_t length = CutLength(text, std::min(kLongestStreamText, room));
        if (length < std::strlen(text)) cut.changed = true;
        if (length == 0) continue;
        cut.textBytes += length;
        gchar* kept = g_strndup(text, length);
        GValue keptValue = G_VALUE_INIT;
        g_value_init(&keptValue, G_TYPE_STRING);
        // The value now owns kept, and unsetting it frees the string once the list has its copy.
        g_value_take_string(&keptValue, kept);
        gst_tag_list_add_value(cut.result, GST_TAG_MERGE_APPEND, tag, &keptValue);
        g_value_unset(&keptValue);
    }
}

}  // namespace

// The caller owns a returned list; an uncut copy is released here.
GstTagList* TagsForSoundServer(const GstTagList* tags) {
    if (!tags) return nullptr;
    Cut cut{gst_tag_list_new_empty()};
    gst_tag_list_set_scope(cut.result, gst_tag_list_get_scope(tags));
    gst_tag_list_foreach(tags, &CutTag, &cut);
    if (cut.changed) return cut.result;
    gst_tag_list_unref(cut.result);
    return nullptr;
}

}  // namespace zel::media::gst

#pragma once
// Small ownership helpers for GStreamer objects.

#include <gst/gst.h>

#include <QString>
#include <memory>

namespace zel::media::gst {

struct ObjectUnref {
    void operator()(gpointer object) const { gst_object_unref(object); }
};
struct CapsUnref {
    void operator()(GstCaps* caps) const { gst_caps_unref(caps); }
};
struct TagListUnref {
    void operator()(GstTagList* tags) const { gst_tag_list_unref(tags); }
};
struct SampleUnref {
    void operator()(GstSample* sample) const { gst_sample_unref(sample); }
};

using ElementPtr = std::unique_ptr<GstElement, ObjectUnref>;
using PadPtr = std::unique_ptr<GstPad, ObjectUnref>;
using BusPtr = std::unique_ptr<GstBus, ObjectUnref>;
using CapsPtr = std::unique_ptr<GstCaps, CapsUnref>;
using TagListPtr = std::unique_ptr<GstTagList, TagListUnref>;
using SamplePtr = std::unique_ptr<GstSample, SampleUnref>;

// A C string owned by GLib as a QString (nullptr gives an empty text).
inline QString TakeGString(gchar* text) {
    QString result = QString::fromUtf8(text ? text : "");
    g_free(text);
    return result;
}

// Initialises GStreamer once per process, or waits for the start begun in the
// background; false when it cannot start.
bool EnsureGstInitialised();

}  // namespace zel::media::gst

#include "player/engine/gst/GstFilters.h"

#include <QSet>
#include <algorithm>
#include <deque>

namespace zel::media::gst {

QString ElementMetadata(GstElement* element, const char* key) {
    GstElementFactory* factory = gst_element_get_factory(element);
    if (!factory) return {};
    return QString::fromUtf8(gst_element_factory_get_metadata(factory, key));
}

GstFilterInfo::GstFilterInfo(GstElement* element, QString name)
    : name_(std::move(name)),
      splitter_(ElementMetadata(element, GST_ELEMENT_METADATA_KLASS).contains("Demuxer")) {
    g_weak_ref_init(&element_, element);
}

GstFilterInfo::~GstFilterInfo() {
    g_weak_ref_clear(&element_);
}

ElementPtr GstFilterInfo::Element() const {
    return ElementPtr(static_cast<GstElement*>(g_weak_ref_get(&element_)));
}

namespace {

// The element that receives the data arriving at `pad` (a sink pad), looking
// through the ghost pads at bin borders; nullptr when the data leaves nowhere.
GstElement* ReceivingElement(GstPad* pad) {
    PadPtr current(GST_PAD(gst_object_ref(pad)));
    for (int depth = 0; current && depth < 32; ++depth) {
        GstPad* raw = current.get();
        if (GST_IS_GHOST_PAD(raw)) {
            // A bin's sink pad: the data goes on to its target inside the bin.
            current.reset(gst_ghost_pad_get_target(GST_GHOST_PAD(raw)));
        } else if (GST_IS_PROXY_PAD(raw)) {
            // The inner side of a bin's source pad: the data leaves the bin.
            PadPtr ghost(GST_PAD(gst_proxy_pad_get_internal(GST_PROXY_PAD(raw))));
            current.reset(ghost ? gst_pad_get_peer(ghost.get()) : nullptr);
        } else {
            return gst_pad_get_parent_element(raw);
        }
    }
    return nullptr;
}

// The elements `element` sends data to, in the order of its source pads.
std::vector<ElementPtr> Downstream(GstElement* element) {
    std::vector<ElementPtr> next;
    GstIterator* pads = gst_element_iterate_src_pads(element);
    GValue item = G_VALUE_INIT;
    bool done = false;
    while (!done) {
        switch (gst_iterator_next(pads, &item)) {
            case GST_ITERATOR_OK: {
                PadPtr peer(gst_pad_get_peer(GST_PAD(g_value_get_object(&item))));
                if (peer)
                    if (GstElement* receiver = ReceivingElement(peer.get()))
                        next.emplace_back(receiver);
                g_value_reset(&item);
                break;
            }
            case GST_ITERATOR_RESYNC:
                next.clear();
                gst_iterator_resync(pads);
                break;
            default:
                done = true;
                break;
        }
    }
    g_value_unset(&item);
    gst_iterator_free(pads);
    return next;
}

// Every element inside `bin`, bins left out, in the bin's own order.
std::vector<ElementPtr> AllElements(GstElement* bin) {
    std::vector<ElementPtr> elements;
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(bin));
    GValue item = G_VALUE_INIT;
    bool done = false;
    while (!done) {
        switch (gst_iterator_next(it, &item)) {
            case GST_ITERATOR_OK: {
                auto* element = GST_ELEMENT(g_value_get_object(&item));
                if (!GST_IS_BIN(element))
                    elements.emplace_back(GST_ELEMENT(gst_object_ref(element)));
                g_value_reset(&item);
                break;
            }
            case GST_ITERATOR_RESYNC:
                elements.clear();
                gst_iterator_resync(it);
                break;
            default:
                done = true;
                break;
        }
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return elements;
}

}  // namespace

// Breadth first along the data flow from the source: each element comes after
// the one feeding it. Elements the walk does not reach follow, and the sinks
// come last.
std::vector<std::shared_ptr<IFilterInfo>> FiltersInGraphOrder(GstElement* pipeline,
                                                              const QString& sourceName) {
    GstElement* rawSource = nullptr;
    g_object_get(pipeline, "source", &rawSource, nullptr);
    ElementPtr source(rawSource);

    std::vector<ElementPtr> ordered;
    QSet<GstElement*> seen;
    std::deque<ElementPtr> queue;
    if (source) {
        seen.insert(source.get());
        queue.push_back(ElementPtr(GST_ELEMENT(gst_object_ref(source.get()))));
    }
    while (!queue.empty()) {
        ElementPtr element = std::move(queue.front());
        queue.pop_front();
        for (ElementPtr& next : Downstream(element.get())) {
            if (seen.contains(next.get())) continue;
            seen.insert(next.get());
            queue.push_back(std::move(next));
        }
        ordered.push_back(std::move(element));
    }
    for (ElementPtr& element : AllElements(pipeline))
        if (!seen.contains(element.get())) ordered.push_back(std::move(element));
    // Renderers close the graph, also where one branch is shorter than another.
    std::stable_partition(ordered.begin(), ordered.end(), [](const ElementPtr& element) {
        return !ElementMetadata(element.get(), GST_ELEMENT_METADATA_KLASS).contains("Sink");
    });

    std::vector<std::shared_ptr<IFilterInfo>> filters;
    filters.reserve(ordered.size());
    for (const ElementPtr& element : ordered) {
        const QString name = element.get() == source.get()
                                 ? sourceName
                                 : ElementMetadata(element.get(), GST_ELEMENT_METADATA_LONGNAME);
        filters.push_back(std::make_shared<GstFilterInfo>(element.get(), name));
    }
    return filters;
}

}  // namespace zel::media::gst

/*
 * Answers a category query by filtering the element factories of the GStreamer registry. Enumerate
 * looks up the rule for the identifier, Belongs tests each factory against it, and the long names
 * of those that pass are collected in the registry's order. The constructor initialises GStreamer,
 * which must happen before the registry is read.
 */
#include "filterlist/GstComponentEnumerator.h"

#include <gst/gst.h>

#include <QStringList>
#include <stdexcept>

namespace filterlist {
namespace {

// Which element factories belong to a category.
struct CategoryRule {
    const char* identifier;
    const char* classWords;  // every word must appear in the element's class; nullptr: no test
    const char* sinkCaps;    // a sink pad template must name this media type; nullptr: no test
};

// The identifiers must match those in kFilterCategories letter for letter, because RuleFor
// compares with regard to case and throws when no row fits.
constexpr CategoryRule kRules[] = {
    {"{860BB310-5D01-11d0-BD3B-00A0C911CE86}", "Source/Video", nullptr},
    {"{33D9A760-90C8-11d0-BD43-00A0C911CE86}", "Codec/Encoder/Video", nullptr},
    {"{33D9A762-90C8-11d0-BD43-00A0C911CE86}", "Source/Audio", nullptr},
    {"{33D9A761-90C8-11d0-BD43-00A0C911CE86}", "Codec/Encoder/Audio", nullptr},
    {"{E0F158E1-CB04-11d0-BD4E-00A0C911CE86}", "Sink/Audio", nullptr},
    {"{4EFE2452-168A-11d1-BC76-00C04FB9453B}", nullptr, "audio/x-midi-event"},
    {"{083863F1-70DE-11d0-BD40-00A0C911CE86}", nullptr, nullptr},
};

const CategoryRule& RuleFor(const QString& identifier) {
    for (const CategoryRule& rule : kRules) {
        if (identifier == QLatin1String(rule.identifier)) return rule;
    }
    throw std::invalid_argument("unknown component category");
}

QString Metadata(GstElementFactory* factory, const char* key) {
    return QString::fromUtf8(gst_element_factory_get_metadata(factory, key));
}

// Element classes are words joined by "/" in any order ("Sink/Audio", "Audio/Sink").
bool HasClassWords(GstElementFactory* factory, const char* words) {
    // Whole words are compared, and extra ones do no harm: "Codec/Encoder/Video/Hardware" passes
    // for "Codec/Encoder/Video", while "Codec/Decoder/Video" fails on "Encoder".
    const QStringList have = Metadata(factory, GST_ELEMENT_METADATA_KLASS).split(u'/');
    const QStringList want = QString::fromLatin1(words).split(u'/');
    for (const QString& word : want) {
        if (!have.contains(word)) return false;
    }
    return true;
}

// True when a sink pad template names `mediaType` itself; a template that
// takes anything does not count.
bool TakesMediaType(GstElementFactory* factory, const char* mediaType) {
    // The template list belongs to the factory and is not freed here; the caps fetched below are a
    // reference of our own and must be released on each pass.
    for (const GList* t = gst_element_factory_get_static_pad_templates(factory); t; t = t->next) {
        auto* pad = static_cast<GstStaticPadTemplate*>(t->data);
        if (pad->direction != GST_PAD_SINK) continue;
        GstCaps* caps = gst_static_caps_get(&pad->static_caps);
        bool named = false;
        if (caps && !gst_caps_is_any(caps)) {
            for (guint i = 0; i < gst_caps_get_size(caps) && !named; ++i)
                named = gst_structure_has_name(gst_caps_get_structure(caps, i), mediaType);
        }
        if (caps) gst_caps_unref(caps);
        if (named) return true;
    }
    return false;
}

// Both tests must pass, and a null field skips its test, so the last rule admits every element.
bool Belongs(GstElementFactory* factory, const CategoryRule& rule) {
    if (rule.classWords && !HasClassWords(factory, rule.classWords)) return false;
    if (rule.sinkCaps && !TakesMediaType(factory, rule.sinkCaps)) return false;
    return true;
}

}  // namespace

GstComponentEnumerator::GstComponentEnumerator() {
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        // The message is copied into a string first, since g_error_free releases the text it
        // points to.
        const std::string reason = error ? error->message : "GStreamer cannot be initialised";
        if (error) g_error_free(error);
        throw std::runtime_error(reason);
    }
}

std::vector<QString> GstComponentEnumerator::Enumerate(const QString& categoryIdentifier) {
    const CategoryRule& rule = RuleFor(categoryIdentifier);
    std::vector<QString> names;
    GList* features = gst_registry_get_feature_list(gst_registry_get(), GST_TYPE_ELEMENT_FACTORY);
    for (const GList* f = features; f; f = f->next) {
        auto* factory = GST_ELEMENT_FACTORY(f->data);
        if (Belongs(factory, rule))
            names.push_back(Metadata(factory, GST_ELEMENT_METADATA_LONGNAME));
    }
    // Frees the list and drops its reference on each factory; the names are already copies of
    // their own.
    gst_plugin_feature_list_free(features);
    return names;
}

}  // namespace filterlist

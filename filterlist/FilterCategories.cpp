/*
 * Builds the translated texts for the component categories and finds a category again from its
 * text. The functions share the constant table kFilterCategories and the "FilterList" translation
 * context.
 */
#include "filterlist/FilterCategories.h"

#include <QCoreApplication>

namespace filterlist {
namespace {

// The count lines ("%1" the count) as the catalogues translate them whole:
// the category's text followed by its ending.
[[maybe_unused]] constexpr const char* kCountLines[] = {
    QT_TRANSLATE_NOOP("FilterList", "%1 Video Capture components found."),
    QT_TRANSLATE_NOOP("FilterList", "%1 Video Compressors found."),
    QT_TRANSLATE_NOOP("FilterList", "%1 Audio Capture components found."),
    QT_TRANSLATE_NOOP("FilterList", "%1 Audio Compressors found."),
    QT_TRANSLATE_NOOP("FilterList", "%1 Audio Render components found."),
    QT_TRANSLATE_NOOP("FilterList", "%1 Midi Render components found."),
    QT_TRANSLATE_NOOP("FilterList", "%1 GStreamer Elements found."),
};

}  // namespace

QString CategoryCaption(const FilterCategory& category) {
    return QCoreApplication::translate("FilterList", category.text);
}

QString CountLine(const FilterCategory& category, qsizetype count) {
    // The joined line is the lookup key: "Video Compressor" and "s found." give "%1 Video
    // Compressors found.", shown as "12 Video Compressors found." for 12. It must match its
    // kCountLines entry exactly, or the English line appears.
    const QByteArray line = QByteArray("%1 ") + category.text + category.countEnding;
    return QCoreApplication::translate("FilterList", line.constData()).arg(count);
}

const FilterCategory* CategoryByText(const QString& text) {
    for (const FilterCategory& category : kFilterCategories) {
        // Compares the untranslated text, so a translated caption finds nothing.
        if (text == QLatin1String(category.text)) return &category;
    }
    return nullptr;
}

}  // namespace filterlist

#pragma once
// The component categories the tool lists, in the order the category box
// offers them: the text shown, the identifier handed to the enumeration, and
// how the count line ends.

#include <QCoreApplication>
#include <QString>
#include <array>

namespace filterlist {

struct FilterCategory {
    const char* text;
    const char* identifier;
    const char* countEnding;
};

inline constexpr std::array<FilterCategory, 7> kFilterCategories{{
    {QT_TRANSLATE_NOOP("FilterList", "Video Capture"), "{860BB310-5D01-11d0-BD3B-00A0C911CE86}",
     " components found."},
    {QT_TRANSLATE_NOOP("FilterList", "Video Compressor"), "{33D9A760-90C8-11d0-BD43-00A0C911CE86}",
     "s found."},
    {QT_TRANSLATE_NOOP("FilterList", "Audio Capture"), "{33D9A762-90C8-11d0-BD43-00A0C911CE86}",
     " components found."},
    {QT_TRANSLATE_NOOP("FilterList", "Audio Compressor"), "{33D9A761-90C8-11d0-BD43-00A0C911CE86}",
     "s found."},
    {QT_TRANSLATE_NOOP("FilterList", "Audio Render"), "{E0F158E1-CB04-11d0-BD4E-00A0C911CE86}",
     " components found."},
    {QT_TRANSLATE_NOOP("FilterList", "Midi Render"), "{4EFE2452-168A-11d1-BC76-00C04FB9453B}",
     " components found."},
    {QT_TRANSLATE_NOOP("FilterList", "GStreamer Elements"),
     "{083863F1-70DE-11d0-BD40-00A0C911CE86}", " found."},
}};

// The category's text in the user's language.
QString CategoryCaption(const FilterCategory& category);

// "<count> <text><ending>" ("12 Video Compressors found."), in the user's language.
QString CountLine(const FilterCategory& category, qsizetype count);

// The category whose text equals `text` exactly; nullptr when there is none.
const FilterCategory* CategoryByText(const QString& text);

}  // namespace filterlist

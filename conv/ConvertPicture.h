#pragma once
// The picture converter's work: splitting its one argument into source and
// target, and writing the target in the format its extension names.

#include <QString>
#include <optional>

namespace zel::conv {

struct ConversionRequest {
    QString source;
    QString target;
};

// Splits "source;target". A source path may itself hold ";", so the split is
// at the first ";" whose left part names an existing file; when there is none,
// at the first ";" (the conversion then reports the missing source). Nothing
// when the argument has no ";" at all.
std::optional<ConversionRequest> SplitArgument(const QString& argument);

// The image format written for `target`, from its extension ("bmp", "jpg",
// "png", "tif"); empty for an extension the converter does not write.
QByteArray TargetFormat(const QString& target);

// Converts; the empty text on success, else what went wrong, for the user.
// The target is written whole or not at all, and never over the source.
QString Convert(const ConversionRequest& request);

}  // namespace zel::conv

#pragma once
// The picture converter's work: splitting its one argument into source and
// target, and writing the target in the format its extension names.

#include <QString>
#include <QStringList>
#include <optional>

namespace zel::conv {

struct ConversionRequest {
    QString source;
    QString target;
};

// How the one argument "source;target" was read. A source or target may
// itself hold ";": of the places the argument can be split, the one whose
// source is an existing file and whose target lies in an existing folder is
// taken; failing that, the one whose source is an existing file; failing that,
// the first ";" (the conversion then reports the missing source). When two
// places fit equally, the argument is refused rather than guessed.
struct ArgumentSplit {
    std::optional<ConversionRequest> request;  // nothing: refused
    QString problem;                           // why it was refused, for the user
    QString choice;  // how an argument that could be split more than one way was read
};

ArgumentSplit SplitArgument(const QString& argument);

// The image format written for `target`, from its extension ("bmp", "jpg",
// "png", "tif"); empty for an extension the converter does not write.
QByteArray TargetFormat(const QString& target);

// Converts; the empty text on success, else what went wrong, for the user.
// The target is written whole or not at all, and never over the source.
QString Convert(const ConversionRequest& request);

}  // namespace zel::conv

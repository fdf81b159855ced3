#pragma once
// The manual shown by the help window: reading "man.dat" and finding its topics.

#include <QString>
#include <QStringList>
#include <optional>

namespace zel {

// The topics of the manual, in the order of the help window's list. Each is the
// heading text as it stands in the manual.
QStringList HelpTopics();

// The shown text of the manual file at `path`: its lines (ended by CR LF in the
// file) one per line. Nothing when the file is missing, a folder, too large,
// binary or not UTF-8 text.
std::optional<QString> ReadManual(const QString& path);

// The one line shown instead of the manual when it cannot be read.
QString ManualMissingNotice(const QString& path);

// Where the text cursor goes for `heading`: at its first occurrence (exact,
// case-sensitive), 0 when it does not occur.
int TopicCursorPosition(const QString& text, const QString& heading);

}  // namespace zel

#pragma once
// Small text and path helpers shared by the whole player. They keep no state,
// never fail, and split paths at the native separator '/'.

#include <QLocale>
#include <QString>

namespace zel {

inline constexpr QChar kPathSeparator = u'/';

// "00:SS", "MM:SS" or "HH:MM:SS", every number with at least two digits.
// Negative values keep their sign ("00:-05"); hours simply grow past 99.
QString SecondsToTime(int seconds);

// A file size in the unit it names, with the locale's digits: "512 bytes",
// "332 KB", "52.5 MB", "1.46 GB" (1 KB = 1024 bytes). Each unit is used while
// its rounded figure stays below 1024; a negative size reads as 0 bytes.
QString FileSizeText(qint64 bytes, const QLocale& locale = QLocale());

// The part after the last separator; empty when there is none.
QString FileNameFromPath(const QString& path);

// The part up to and including the last separator; empty when there is none.
QString FolderFromPath(const QString& path);

// The extension found in the last five characters (without its dot), or "Unknown".
QString ExtensionFromPath(const QString& path);

// A picture the player shows itself instead of handing it to the media engine:
// one whose extension (any case) the media table lists as a picture: JPEG,
// GIF, BMP, PNG, WebP and the others there.
bool IsPictureName(const QString& fileName);

// True for a name that exists but is no regular file: a folder, pipe, socket
// or device. Reading one can block for ever (a pipe without a writer) or
// never end (a device), so nothing that plays or shows a file opens it. Looks
// at the file system without opening anything; a missing name is false.
bool NamesSpecialFile(const QString& path);

}  // namespace zel

#pragma once
// File names on Linux are bytes. Most are UTF-8, but not all: a name copied
// from an old disk or archive may hold Latin-1 or other bytes that are no
// UTF-8. The player keeps every such byte in the name's text as one of
// U+DC80..U+DCFF (a lone low surrogate, which no decoded text holds), so a
// name read from a folder, the command line or a playlist opens by exactly the
// bytes it was listed by, and is saved with them. Everything that hands a
// name to the system goes through these helpers, never through the toolkit's
// own decoding, which replaces such bytes with U+FFFD for good.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>

namespace zel {

// A name's text from its bytes: UTF-8 where the bytes are UTF-8, each other
// byte kept as U+DC00 + byte.
QString NameFromBytes(QByteArrayView bytes);

// The bytes a name's text stands for; the exact inverse of NameFromBytes.
QByteArray NameToBytes(const QString& name);

// True when the character at `at` keeps a byte that is no UTF-8 (and is not
// the second half of a real character); `byte` gets that byte.
bool KeptByteAt(QStringView name, qsizetype at, unsigned char& byte);

// True when the name holds a kept byte.
bool HoldsKeptBytes(const QString& name);

// The local path a file:// URL names, kept bytes included; empty for any
// other URL. The host is not looked at.
QString LocalPathFromUrl(const QUrl& url);

// A file:// URL for a local path, every byte of the name kept.
QUrl UrlFromLocalPath(const QString& path);

// The absolute name with every link, "." and ".." resolved; empty when the
// name does not exist.
QString CanonicalName(const QString& path);

// What the system says of a name, links followed. Never opens the file.
struct NameFacts {
    bool exists = false;
    bool regularFile = false;
    bool folder = false;
    qint64 size = 0;
};
NameFacts FactsOfName(const QString& path);

// Opens `path` for reading when it is a regular file; -1 otherwise. It is
// checked before opening and again on the opened descriptor, and opened
// without waiting: a pipe without a writer would block the open for ever.
// The caller owns the descriptor.
int OpenRegularFileForReading(const QString& path);

}  // namespace zel

#pragma once
// Helpers of the desktop tests: the private XDG folders and entry files.

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include "player/desktop/FileAssociation.h"

namespace zel::test {

inline QString ConfigFolder() {
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

// Empties the private data folder and the desktop's defaults file.
inline void ClearAssociations() {
    QDir(UserDataFolder() + QStringLiteral("/applications")).removeRecursively();
    QDir(UserDataFolder() + QStringLiteral("/mime")).removeRecursively();
    QFile::remove(ConfigFolder() + QStringLiteral("/mimeapps.list"));
}

// The value of `key` in a desktop entry file (first occurrence).
inline QString EntryValue(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(key + u'=')) return text.mid(key.size() + 1);
    }
    return {};
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace zel::test

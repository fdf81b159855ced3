#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QStandardPaths>

#include "player/core/PlayerState.h"
#include "player/core/Settings.h"

namespace zel::test {

namespace {

// The system's MIME database (what a file's name and content make it), from
// the data folders the tests were started with.
QString SystemMimeDatabase() {
    QString inherited = qEnvironmentVariable("XDG_DATA_DIRS");
    if (inherited.isEmpty()) inherited = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& folder : inherited.split(u':', Qt::SkipEmptyParts)) {
        const QString mime = folder + QStringLiteral("/mime");
        if (QFile::exists(mime + QStringLiteral("/mime.cache"))) return mime;
    }
    return {};
}

// System folders of the tests' own: the system's MIME database, but none of
// the applications installed on the machine and none of its default
// applications (mimeapps.list in a system folder), so that tests of the
// associations read back only what they wrote.
void UsePrivateSystemFolders(const QString& root) {
    const QString data = root + QStringLiteral("/system-data");
    const QString config = root + QStringLiteral("/system-config");
    QDir().mkpath(data);
    QDir().mkpath(config);
    if (const QString mime = SystemMimeDatabase(); !mime.isEmpty())
        QFile::link(mime, data + QStringLiteral("/mime"));
    qputenv("XDG_DATA_DIRS", data.toUtf8());
    qputenv("XDG_CONFIG_DIRS", config.toUtf8());
}

}  // namespace

void UsePrivateFolders(const QString& root) {
    const QString config = root + QStringLiteral("/config");
    const QString runtime = root + QStringLiteral("/runtime");
    const QString data = root + QStringLiteral("/data");
    const QString cache = root + QStringLiteral("/cache");
    QDir().mkpath(config);
    QDir().mkpath(cache);
    QDir().mkpath(data);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qputenv("XDG_DATA_HOME", data.toUtf8());    // desktop entries and MIME types
    qputenv("XDG_CACHE_HOME", cache.toUtf8());  // cover pictures
    UsePrivateSystemFolders(root);
}

QString SettingsFilePath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") +
           QStringLiteral("/Zel_MediaPlayer/Zel_MediaPlayer.conf");
}

void ClearSettings() {
    ReloadSettings();
    QFile::remove(SettingsFilePath());
    ReloadSettings();
}

void WriteSettingsFile(const QByteArray& contents) {
    ReloadSettings();
    QDir().mkpath(QFileInfo(SettingsFilePath()).path());
    QFile file(SettingsFilePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(contents);
    file.close();
    ReloadSettings();
}

void ResetPlayerState() {
    playerState() = PlayerState{};
}

void DrainEvents() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace zel::test

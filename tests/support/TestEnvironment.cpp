#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QStandardPaths>

#include "player/core/PlayerState.h"
#include "player/core/Settings.h"

namespace zel::test {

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

/*
 * Gives a test process, or a player it starts, folders of its own below a root the caller picks,
 * and puts shared state back between tests. The folder functions first build what they need on
 * disk and then hand out the paths in XDG variables, so they belong before the code that reads
 * those variables. The settings helpers find their file through XDG_CONFIG_HOME and therefore act
 * on whatever folder was set last. Mirrored system folders consist of links, with real folders
 * only where two sources have to be merged.
 */
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>

#include "player/core/PlayerState.h"
#include "player/core/Settings.h"
#include "player/playlist/PlaylistAutosave.h"

namespace zel::test {

namespace {

QStringList InheritedFolders(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    return (value.isEmpty() ? fallback : value).split(u':', Qt::SkipEmptyParts);
}

void LinkEntries(const QString& folder, const QString& target);

// Makes `target` show `source`: a link, or, where an earlier folder has an
// entry of the same name and both are folders, a real folder showing both
// (the earlier one's entries winning).
void LinkEntry(const QString& source, const QString& target) {
    const QFileInfo existing(target);
    // exists() follows links and is false for a dangling one, so isSymLink() is asked too: a
    // dangling link still occupies the name.
    if (!existing.exists() && !existing.isSymLink()) {
        QFile::link(source, target);
        return;
    }
    if (!existing.isDir() || !QFileInfo(source).isDir()) return;
    // The link must give way to a real folder before anything is added, or the new links would
    // land in the system folder it points to. The earlier folder is linked in first, so its
    // entries win: with a.xml in both and b.xml only in the later one, a.xml comes from the
    // earlier.
    if (existing.isSymLink()) {
        const QString earlier = existing.symLinkTarget();
        QFile::remove(target);
        QDir().mkpath(target);
        LinkEntries(earlier, target);
    }
    LinkEntries(source, target);
}

void LinkEntries(const QString& folder, const QString& target) {
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        LinkEntry(dir.filePath(name), target + u'/' + name);
}

// Makes `mirror` show what the system folders hold, in their search order,
// except the entries `leftOut` names.
void MirrorSystemFolders(const QStringList& folders, const QString& mirror,
                         const std::function<bool(const QString&)>& leftOut) {
    QDir().mkpath(mirror);
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name :
             dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            // Only names at the top of each folder are tested; entries further down are merged
            // without asking `leftOut`.
            if (!leftOut(name)) LinkEntry(dir.filePath(name), mirror + u'/' + name);
        }
    }
}

}  // namespace

void UsePrivateSystemFolders(const QString& root) {
    const QString data = root + QStringLiteral("/system-data");
    const QString config = root + QStringLiteral("/system-config");
    // Both mirrors are built before the variables change, because InheritedFolders reads the same
    // variables.
    MirrorSystemFolders(
        InheritedFolders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")), data,
        [](const QString& name) { return name == QLatin1String("applications"); });
    MirrorSystemFolders(
        InheritedFolders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")), config,
        [](const QString& name) { return name.endsWith(QLatin1String("mimeapps.list")); });
    qputenv("XDG_DATA_DIRS", data.toUtf8());
    qputenv("XDG_CONFIG_DIRS", config.toUtf8());
}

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

// Changes only the returned copy, not this process's variables. Data and cache folders stay as
// inherited unless the caller inserts its own, as PlayerOnTheDesktop does.
QProcessEnvironment PlayerProcessFolders(const QString& root) {
    const QString runtime = root + QStringLiteral("/run");
    QDir().mkpath(root + QStringLiteral("/config/Zel_MediaPlayer"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}

QString SettingsFilePath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") +
           QStringLiteral("/Zel_MediaPlayer/Zel_MediaPlayer.conf");
}

void ClearSettings() {
    ReloadSettings();
    QFile::remove(SettingsFilePath());
    ReloadSettings();
    // The playlist kept from the last run belongs with the settings.
    QFile::remove(SavedPlaylistPath());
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
    // Assigns into the shared object, so references taken earlier stay valid.
    playerState() = PlayerState{};
}

void DrainEvents() {
    // Outside a running event loop processEvents() can leave deferred deletes waiting, so they are
    // sent explicitly; the second round catches those requested while events were handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace zel::test

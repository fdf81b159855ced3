#include "player/core/Settings.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "player/core/Failure.h"

namespace zel {
namespace {

// One store per application name for the whole run: the settings file, or, when
// that file cannot be used, values kept in memory for this run only.
struct Store {
    std::unique_ptr<QSettings> file;
    std::map<QString, QString> memory;
};

std::map<QString, Store>& stores() {
    static std::map<QString, Store> all;
    return all;
}

// What is wrong with the store, for the one message of this run.
struct Problem {
    QString text;
    bool reported = false;
};

Problem& problem() {
    static Problem p;
    return p;
}

void noteProblem(const QString& text) {
    if (problem().text.isEmpty()) problem().text = text;
}

// Whether the settings file can be written (or created), and if not, why.
QString writeProblem(const QString& path) {
    const QFileInfo file(path);
    if (file.exists()) {
        if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
            return QCoreApplication::translate("Settings", "the file is read-only");
        return QString();
    }
    // The nearest folder that exists must let the file (and its folder) be made.
    QFileInfo folder(file.absolutePath());
    while (!folder.exists() && !folder.isRoot()) folder.setFile(folder.absolutePath());
    if (::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        return QCoreApplication::translate("Settings", "the folder %1 is read-only")
            .arg(folder.absoluteFilePath());
    return QString();
}

Store openStore(const QString& application) {
    Store store;
    const QString path = SettingsFilePath(application);
    const QString unusable = UnusableStoreReason(path);
    if (!unusable.isEmpty()) {
        noteProblem(
            QCoreApplication::translate("Settings",
                                        "The settings file %1 cannot be used: %2.\n\n"
                                        "The player starts with its default settings and saves "
                                        "no settings in this session.")
                .arg(path, unusable));
        return store;
    }
    store.file = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             application, application);
    // A writable file in a read-only folder is still written, in place.
    store.file->setAtomicSyncRequired(false);
    store.file->sync();  // pick up what another process wrote since Qt cached the file
    const QString unwritable = writeProblem(path);
    if (!unwritable.isEmpty()) {
        noteProblem(
            QCoreApplication::translate("Settings",
                                        "The settings cannot be saved to %1: %2.\n\n"
                                        "The player uses the settings it could read; changes made "
                                        "in this session will be lost.")
                .arg(path, unwritable));
    }
    return store;
}

Store& storeFor(const QString& application) {
    auto found = stores().find(application);
    if (found == stores().end())
        found = stores().emplace(application, openStore(application)).first;
    return found->second;
}

QString keyPath(const QString& section, const QString& key) {
    return section + '/' + key;
}

// A hand-edited INI value with an unquoted comma reads back as a list; the
// store holds texts only, so join it again.
QString asText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',');
    return value.toString();
}

}  // namespace

QString SettingsFilePath(const QString& application) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           application + u'/' + application + QStringLiteral(".conf");
}

QString UnusableStoreReason(const QString& path) {
    struct stat info = {};
    // stat follows symbolic links: a link to a regular file is used through it.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return QString();
    if (S_ISREG(info.st_mode)) return QString();
    if (S_ISDIR(info.st_mode))
        return QCoreApplication::translate("Settings", "it is a folder, not a file");
    if (S_ISFIFO(info.st_mode))
        return QCoreApplication::translate("Settings", "it is a named pipe, not a file");
    if (S_ISSOCK(info.st_mode))
        return QCoreApplication::translate("Settings", "it is a socket, not a file");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QCoreApplication::translate("Settings", "it is a device, not a file");
    return QCoreApplication::translate("Settings", "it is not a regular file");
}

QString TakeSettingsProblemToReport() {
    Problem& p = problem();
    if (p.reported) return QString();
    if (!p.text.isEmpty()) p.reported = true;
    return p.text;
}

bool SettingsCanBeKept() {
    storeFor(kSettingsApp);
    return problem().text.isEmpty();
}

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultText) {
    Store& store = storeFor(application);
    if (!store.file) {
        const auto kept = store.memory.find(keyPath(section, key));
        return kept == store.memory.end() ? defaultText : kept->second;
    }
    const QVariant value = store.file->value(keyPath(section, key));
    if (!value.isValid()) return defaultText;
    return asText(value);
}

void SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& text) {
    Store& store = storeFor(application);
    if (!store.file) {
        store.memory[keyPath(section, key)] = text;
        return;
    }
    store.file->setValue(keyPath(section, key), text);
    store.file->sync();
    // A format error only says the file held lines that are no settings; the
    // write itself went through. Only a file that cannot be written fails.
    if (store.file->status() == QSettings::AccessError) {
        noteProblem(QCoreApplication::translate("Settings",
                                                "The settings cannot be saved to %1.\n\n"
                                                "Changes made in this session will be lost.")
                        .arg(SettingsFilePath(application)));
        throw PlatformError("settings store cannot be written: " + key.toStdString());
    }
}

void ReloadSettings() {
    stores().clear();
    problem() = Problem{};
}

QString BooleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool ToBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return ToNumber(t) != 0.0;
}

double ToNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        throw PlatformError("not a number: " + text.toStdString());
    }
    return value;
}

long ToLong(const QString& text) {
    const double rounded = std::nearbyint(ToNumber(text));  // default mode: half to even
    if (rounded < static_cast<double>(std::numeric_limits<int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<int>::max())) {
        throw PlatformError("number out of range: " + text.toStdString());
    }
    return static_cast<long>(rounded);
}

QString ReadSetting(const QString& section, const QString& key, const QString& defaultText) {
    return GetSetting(kSettingsApp, section, key, defaultText);
}

bool ReadBoolSetting(const QString& section, const QString& key, bool defaultValue) {
    return ToBoolean(ReadSetting(section, key, BooleanText(defaultValue)));
}

long ReadLongSetting(const QString& section, const QString& key, long defaultValue) {
    return ToLong(ReadSetting(section, key, QString::number(defaultValue)));
}

long AddToCount(long count, long more) {
    const long long sum = static_cast<long long>(count) + more;
    return static_cast<long>(std::clamp<long long>(sum, 0, kMaxCount));
}

long ReadCountSetting(const QString& key) {
    double value = 0;
    try {
        value = std::nearbyint(ToNumber(ReadSetting(kSectionStatistics, key, QStringLiteral("0"))));
    } catch (const PlatformError&) {
        return 0;  // letters, or a value the store cannot give
    }
    return static_cast<long>(std::clamp<double>(value, 0, kMaxCount));
}

void WriteSetting(const QString& section, const QString& key, const QString& text) {
    SaveSetting(kSettingsApp, section, key, text);
}

}  // namespace zel

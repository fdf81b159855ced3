#include "player/shell/Settings.h"

#include <QSettings>
#include <QStringList>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "player/shell/Failure.h"

namespace zel {
namespace {

// One QSettings object per application name for the whole run.
std::map<QString, std::unique_ptr<QSettings>>& stores() {
    static std::map<QString, std::unique_ptr<QSettings>> all;
    return all;
}

std::unique_ptr<QSettings> openStore(const QString& application) {
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             application, application);
    store->sync();  // pick up what another process wrote since Qt cached the file
    return store;
}

QSettings& storeFor(const QString& application) {
    auto& slot = stores()[application];
    if (!slot) slot = openStore(application);
    return *slot;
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

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultText) {
    QSettings& store = storeFor(application);
    const QVariant value = store.value(keyPath(section, key));
    if (!value.isValid()) return defaultText;
    return asText(value);
}

void SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& text) {
    QSettings& store = storeFor(application);
    store.setValue(keyPath(section, key), text);
    store.sync();
    // A format error only says the file held lines that are no settings; the
    // write itself went through. Only a file that cannot be written fails.
    if (store.status() == QSettings::AccessError) {
        throw PlatformError("settings store cannot be written: " + key.toStdString());
    }
}

void ReloadSettings() {
    stores().clear();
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

void WriteSetting(const QString& section, const QString& key, const QString& text) {
    SaveSetting(kSettingsApp, section, key, text);
}

}  // namespace zel

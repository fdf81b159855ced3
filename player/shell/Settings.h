#pragma once
// The per-user settings store: text values addressed by application, section and
// key, kept in $XDG_CONFIG_HOME/<application>/<application>.conf. Every write
// goes to disk at once; no key is ever deleted.

#include <QString>

namespace zel {

inline const QString kSettingsApp = QStringLiteral("Zel_MediaPlayer");
inline const QString kSectionSettings = QStringLiteral("Settings");
inline const QString kSectionStatistics = QStringLiteral("Statistics");

// Returns the stored text, or `defaultText` when the key does not exist or the
// store cannot be read.
QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultText);

// Creates or overwrites the value and writes the store to disk. Throws
// PlatformError when the store cannot be written.
void SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& text);

// Forgets what the process has cached of every store, so the next access reads
// the file again (used when another process may have written it).
void ReloadSettings();

// Text forms of the store. The To* readers throw PlatformError on a text that
// cannot be converted, so the caller's step fails and its target keeps its value.
QString BooleanText(bool value);       // "True" / "False"
bool ToBoolean(const QString& text);   // True/False in any case, or a number
long ToLong(const QString& text);      // decimal, rounded half to even
double ToNumber(const QString& text);  // decimal number

// Typed shortcuts for the player's own application name.
QString ReadSetting(const QString& section, const QString& key, const QString& defaultText);
bool ReadBoolSetting(const QString& section, const QString& key, bool defaultValue);
long ReadLongSetting(const QString& section, const QString& key, long defaultValue);
void WriteSetting(const QString& section, const QString& key, const QString& text);

}  // namespace zel

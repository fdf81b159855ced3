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
// PlatformError when the store cannot be written. A store that cannot be used
// at all keeps the value in memory for this run.
void SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& text);

// The settings file of an application's store.
QString SettingsFilePath(const QString& application = kSettingsApp);

// Why the store cannot be kept at `path` (after following symbolic links): a
// folder, named pipe, device or socket there. Empty for a regular file or a
// path where nothing exists yet. Such a store is never opened: it would hang on
// a pipe or overwrite a device. The player then runs on its defaults, keeping
// changes in memory for this run only.
QString UnusableStoreReason(const QString& path);

// The message telling the user that the settings cannot be used or kept (which
// file, and why), once per run: empty when all is well or when it was taken.
QString TakeSettingsProblemToReport();

// Whether what is saved now will still be there at the next start.
bool SettingsCanBeKept();

// Forgets what the process has cached of every store, so the next access reads
// the file again (used when another process may have written it), and what was
// found wrong with it.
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

// The usage counters (section "Statistics") are whole numbers from 0 to the
// largest 32-bit integer. A stored counter is always read as one: a text that
// is no number, or a negative one, as 0; one beyond the largest as the
// largest. Counting stops at the largest rather than wrapping round.
inline constexpr long kMaxCount = 2147483647;
long ReadCountSetting(const QString& key);
long AddToCount(long count, long more);

}  // namespace zel

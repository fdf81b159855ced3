#pragma once
// Helpers that give each test a clean player: empty settings store, fresh
// shared state, no windows left over.

#include <QString>

namespace zel::test {

// Points XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR
// below `root`, and XDG_DATA_DIRS and XDG_CONFIG_DIRS to system folders there
// that show what the system's folders hold except their applications and
// default applications: those installed on the machine stay out of every test.
void UsePrivateFolders(const QString& root);

// The settings file of the player's store.
QString SettingsFilePath();

// Empties the store (deletes the file) and forgets cached values.
void ClearSettings();

// Replaces the settings file with `contents` (INI text) and forgets cached values.
void WriteSettingsFile(const QByteArray& contents);

// Shared player state back to its start values.
void ResetPlayerState();

// Processes pending events (deferred deletes included).
void DrainEvents();

}  // namespace zel::test

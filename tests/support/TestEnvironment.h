#pragma once
// Helpers that give each test a clean player: empty settings store, fresh
// shared state, no windows left over.

#include <QProcessEnvironment>
#include <QString>

namespace zel::test {

// Points XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR
// below `root`.
void UsePrivateFolders(const QString& root);

// For a player started as a process of its own: makes its settings folder
// (`root`/config/Zel_MediaPlayer) and a private runtime folder (`root`/run),
// and returns this process's environment with XDG_CONFIG_HOME and
// XDG_RUNTIME_DIR pointed at them.
QProcessEnvironment PlayerProcessFolders(const QString& root);

// Points XDG_DATA_DIRS and XDG_CONFIG_DIRS to folders below `root` that show
// what the system's folders hold (MIME database, sound fonts, themes ...)
// except the applications installed on the machine and their default
// applications, so that tests of the associations read back only what they
// wrote. Call before GIO is first used.
void UsePrivateSystemFolders(const QString& root);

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

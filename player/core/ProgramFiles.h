#pragma once
// Where the player finds its companion files: the filter list tool
// "Zel_FilterList", the picture converter "Conv", the manual "man.dat" and the
// icon files "audio.ico", "video.ico", "playlist.ico".
//
// In the build folder they all lie next to the player's executable. Installed
// (cmake --install, GNU layout under a prefix) they are spread the usual way:
//   <prefix>/bin/zel_mediaplayer, <prefix>/bin/Zel_FilterList
//   <prefix>/libexec/zel_player/Conv        (a helper, not a command for PATH)
//   <prefix>/share/zel_player/man.dat, audio.ico, video.ico, playlist.ico
// The places are found from the executable's own folder: no environment
// variable and no configuration.

#include <QString>

namespace zel {

// The full path of the companion `name` for the running player. When it is
// found nowhere, the path next to the executable (so a caller's failure
// names a sensible place).
QString CompanionPath(const QString& name);

// The same for an executable living in `programFolder`.
QString CompanionPathIn(const QString& programFolder, const QString& name);

}  // namespace zel

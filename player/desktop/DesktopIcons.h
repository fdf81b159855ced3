#pragma once
// The pictures of the player's file kinds and of the player itself, drawn as
// vectors in the style of the main panel. The build writes them next to the
// executable as audio.ico, video.ico and playlist.ico (with a PNG beside
// each, which desktops prefer) for the desktop entries.

#include <QIcon>
#include <QImage>
#include <QString>
#include <vector>

namespace zel {

enum class KindIcon { Audio, Video, Playlist };

// The icon's picture at `size` x `size` pixels (transparent background).
QImage DrawKindIcon(KindIcon kind, int size);

// The icon file's base name ("audio", "video", "playlist").
QString KindIconName(KindIcon kind);

// The bytes of a Windows icon file holding `pictures` (32-bit pictures, each
// at most 256 pixels square).
QByteArray IcoFileBytes(const std::vector<QImage>& pictures);

// The player's own icon (the audio kind's picture at the usual sizes).
QIcon PlayerIcon();

}  // namespace zel

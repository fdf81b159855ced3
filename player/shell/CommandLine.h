#pragma once
// The paths the player's command line names. A file manager passes each chosen
// file as an argument of its own ("Open with" on several files); an older
// launcher may pass one name with blanks as several arguments. A path relative
// to the folder the player was started in is made absolute before anything
// uses it, so a name typed in a terminal plays, shows and is remembered like
// any other.

#include <QString>
#include <QStringList>

namespace zel {

// No arguments: no path. Arguments that together, joined by blanks, name an
// existing file: that one path. Otherwise every argument is a path of its
// own, in the given order. Double quotes around a path are dropped, and
// every path is made absolute against `workingFolder` and cleaned of "."
// and "..".
QStringList StartPathsFrom(const QStringList& arguments, const QString& workingFolder);

// "--add" before the paths: they go to the playlist and nothing starts to
// play (the desktop entry's "Add to Playlist").
inline const QString kAddSwitch = QStringLiteral("--add");

struct StartRequest {
    QStringList paths;
    bool addOnly = false;
};
// The switch (when it comes first) and then the paths as StartPathsFrom
// finds them.
StartRequest StartRequestFrom(const QStringList& arguments, const QString& workingFolder);

}  // namespace zel

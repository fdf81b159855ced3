#pragma once
// Makes the player the program that file managers and "Open with" use for a
// kind of file. A ProgID ("Zel_MediaPlayer.audio") is the desktop entry
// <ProgID>.desktop in $XDG_DATA_HOME/applications; an extension key (".Mp3")
// stands for the MIME type of that extension; the key's value is the desktop's
// default application for the type. Nothing is written outside
// $XDG_DATA_HOME and $XDG_CONFIG_HOME.

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace zel {

inline const QString kAssociationPrefix = QStringLiteral("Zel_MediaPlayer");
inline const QString kPlaylistMimeType = QStringLiteral("application/x-zel-playlist");

// One kind of file the player can be associated with.
struct FileKind {
    const char* entry;        // list text and extension, e.g. "Mp3"
    const char* progId;       // e.g. "Zel_MediaPlayer.audio"
    const char* description;  // the entry's Name
    const char* iconFile;     // a companion file of the program (KindIconPath)
};

// The kinds of the file-type list, in its order: the twelve the player has
// always offered, then the newer ones (the listed rows of MediaKinds.def).
const std::vector<FileKind>& FileKinds();

// Where the player's executable lives.
struct ProgramLocation {
    QString folder;          // as the system reports it (no trailing "/" except for "/")
    QString executableName;  // file name, no folder
    // The running program.
    static ProgramLocation Current();
    // The folder, a separator unless the folder ends in one, and the name.
    QString ExecutablePath() const;
};

// The icon file of a kind for the player at `program`: in the program folder
// in the build, under <prefix>/share/zel_player once installed.
QString KindIconPath(const FileKind& kind, const ProgramLocation& program);

// $XDG_DATA_HOME (or its default below the home folder).
QString UserDataFolder();
QString DesktopEntryPath(const QString& progId);
QString PlaylistMimePackagePath();

// The association test: the value starts with "Zel_MediaPlayer", exact case.
bool IsPlayerAssociation(const QString& value);

// The MIME type an extension key (".Mp3", any case) stands for: the desktop's
// when it is sure of it, the table's otherwise (".ogg" may be any Ogg file by
// its name alone); empty when neither knows it.
QString MimeTypeOfExtensionKey(const QString& extensionKey);

// The value of an extension key: the desktop id of the default application of
// its MIME type. Empty when there is none or it cannot be read.
QString ReadRegistryString(const QString& extensionKey);

// Writes one association: the ProgID's desktop entry (description, command,
// icon, MIME types), the playlist MIME type when the extension is the
// player's own, and the default application of the extension's type; then the
// association-changed notification. A failing write does not stop the
// others; the first failure's reason is returned (empty when all went well),
// so the caller can tell the user. Non-empty command arguments take the place
// of the file argument (they are passed as one literal argument).
QString RegisterFileType(const QString& progId, const QString& extensionKey,
                         const QString& description, const QString& iconPath,
                         const QString& commandArguments,
                         const ProgramLocation& program = ProgramLocation::Current());

// Undoes the association of one extension key: the player gives its MIME type
// up, the default it took over comes back (or none, when there was none), and
// the ProgID's entry no longer names the type (an entry left with no type
// goes). A default the user has since given to another program stays. The
// first failure's reason is returned, empty when all went well.
QString UnregisterFileType(const QString& progId, const QString& extensionKey);

// Brings the player's entries written by an earlier release up to date: an
// Exec line ending in the single-file code "%f" gets the list code "%F", so
// the desktop hands several files to one player. Reads the four small entry
// files and writes only those that change; returns how many it rewrote.
int UpdateEarlierDesktopEntries();

// The Exec value (already escaped for the entry file) that starts `executable`
// with the opened files, whatever characters the path holds.
QString DesktopExecLine(const QString& executable, const QString& commandArguments);

// The default each MIME type had before the player took it (empty: none),
// kept in the player's own entry, beside the types it names: it lives and goes
// with the association itself.
using PreviousDefaults = QMap<QString, QString>;

// The text of a ProgID's desktop entry.
QString DesktopEntryText(const QString& progId, const QString& description, const QString& execLine,
                         const QString& iconPath, const QStringList& mimeTypes,
                         const PreviousDefaults& previousDefaults = {});

// While one exists, association-changed notifications are gathered and sent
// once when the last one ends (saving twelve kinds refreshes the desktop's
// databases once).
class AssociationBatch {
  public:
    AssociationBatch();
    ~AssociationBatch();
    AssociationBatch(const AssociationBatch&) = delete;
    AssociationBatch& operator=(const AssociationBatch&) = delete;
};

// Tells the desktop that associations changed (refreshes its databases).
void NotifyAssociationsChanged(bool mimeTypesChanged);

}  // namespace zel

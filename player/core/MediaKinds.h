#pragma once
// The kinds of file the player knows (MediaKinds.def): which extensions are
// sound, video, pictures or playlists, and their MIME types. The dialogs'
// filters, the folder scan, the file-type list, the remote control and the
// installed desktop entry all take them from here.

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace zel {

enum class MediaKind { Audio, Video, Picture, Playlist };

struct MediaType {
    const char* extension;  // lower case, without the dot: "mp3"
    const char* mimeType;   // as the freedesktop database names it
    MediaKind kind;
    const char* listName;  // its entry in "File Type handling"; "" when another row stands for it
};

// Every row, in the table's order.
std::span<const MediaType> MediaTypes();

// The row of a file name's extension (any case); nullptr when the player does
// not know it.
const MediaType* MediaTypeOfFile(const QString& fileName);
// The row of an extension (without the dot, any case).
const MediaType* MediaTypeOfExtension(const QString& extension);

// Every MIME type of the table once, in the table's order.
QStringList KnownMimeTypes();

// The file dialog's filter text for the media the player plays: all of them,
// then sound, video and pictures alone, then every file.
QString MediaFilesDialogFilter();

// What a folder scan adds of one folder's files (their names, in the order
// given, which stays). With the Filetype Filter on, the sound, video and
// pictures the player plays; with it off, every file but what is plainly not
// media: text and other documents, archives, playlists and CUE sheets. Either
// way pictures in a folder that holds sound or video (cover.jpg beside an
// album) are left out; a folder of pictures only keeps them. Returns how many
// files were left out.
qsizetype LeaveOutNonMedia(std::vector<QString>& fileNames, bool filetypeFilter);

}  // namespace zel

#pragma once
// What a media file holds, as File Info and the playlist show it: the tags of
// the file's own kind (ID3 version 2, Vorbis comments, MP4, APE, ASF) with
// the ID3 version 1 tag filling what they leave blank, and the facts of its
// audio stream, read with TagLib.

#include <QString>

namespace zel {

// Longer texts are cut here (a 10 MB title is garbage, not a title).
inline constexpr qsizetype kMaxFactTextLength = 1024;

struct FileTagTexts {
    QString title, artist, album, year, genre, comment;
    int track = 0;  // 0 when unknown
};

struct AudioFacts {
    qint64 lengthMs = -1;  // -1 when unknown
    int bitrateKbit = 0;   // 0 when unknown, as the next three
    int sampleRate = 0;
    int channels = 0;
    QString codec;  // "FLAC", "Vorbis", "MP3"; empty when unknown

    bool Known() const { return lengthMs > 0 || sampleRate > 0; }
};

struct FileFacts {
    FileTagTexts tags;
    AudioFacts audio;
    // The file may hold a picture stream as well (MP4, ASF), or TagLib does
    // not know it: only the media framework can tell.
    bool mayHoldVideo = true;
};

// Fast takes the length from the headers alone; Accurate may read more of a
// file without a frame count (a VBR MP3 without a Xing header).
enum class LengthReading { Fast, Accurate };

// Reads `path`. Anything but a plain file (folder, FIFO, device, socket) is
// never opened and gives empty facts, as does a file that cannot be read.
// Texts are trimmed, valid Unicode and at most kMaxFactTextLength long.
FileFacts ReadFileFacts(const QString& path, LengthReading reading);

}  // namespace zel

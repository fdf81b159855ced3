#pragma once
// Reading a picture file whole, for the video window and the picture
// converter alike: one size rule and one set of messages for both.

#include <QImage>
#include <QString>

namespace zel {

struct PictureReading {
    QImage picture;   // null when it could not be read
    QString problem;  // what went wrong, for the user; empty on success
    bool tooLarge = false;
};

// Reads the picture at `path`. A picture whose pixels would take more memory
// than a picture may (Qt's image reader limit) is refused from its header,
// before anything is decoded, and so is anything that is no ordinary file (a
// pipe, a device).
PictureReading ReadPictureFile(const QString& path);

// For a file handed to the media engine: when its first bytes show a still
// picture (PNG, JPEG, GIF, BMP, WebP, TIFF) too large for memory, the refusal
// (`tooLarge` and `problem`), read from its header alone; otherwise nothing.
PictureReading CheckStillPictureSize(const QString& path);

}  // namespace zel

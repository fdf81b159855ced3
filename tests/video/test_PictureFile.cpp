// Reading a picture file whole: what is read, and what is refused before a
// single pixel is decoded.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "player/video/PictureFile.h"
#include "support/PictureFiles.h"

namespace zel {
namespace {

TEST(PictureFile, ReadsPicturesAndRefusesWhatIsNoneOrTooLarge) {
    QTemporaryDir dir;
    const QString small = dir.filePath("small.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(small, "PNG"));
    const QString huge = dir.filePath("huge.png");
    // Even at one byte a pixel, 30000 x 30000 needs 900,000,000 bytes, about 858 MB, while the
    // file itself takes only about 60 KB.
    ASSERT_TRUE(test::WriteTallPngHeader(huge, {30000, 30000}));
    const QString garbage = dir.filePath("garbage.jpg");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();
    const QString pipe = dir.filePath("pipe.bmp");
    // Opening a pipe for reading blocks until somebody writes, so a reader that opened it before
    // checking its kind would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    // Asked from Qt, so the expected message follows the limit in force.
    const QString limit = QString::number(QImageReader::allocationLimit());
    const struct {
        QString path;
        QSize size;  // empty: refused
        bool tooLarge;
        // The start of the expected message; empty means there must be no message.
        QString problem;
    } cases[] = {
        {small, {40, 30}, false, ""},
        {huge,
         {},
         true,
         "Cannot read the picture " + huge + ": at 30000 x 30000 pixels it is larger than the " +
             limit + " MB a picture may take."},
        {garbage, {}, false, "Cannot read the picture " + garbage + ": "},
        {pipe, {}, false, "Cannot read the picture " + pipe + ": it is not an ordinary file."},
        {dir.filePath("missing.png"), {}, false, "Cannot read the picture "},
    };
    for (const auto& c : cases) {
        const PictureReading reading = ReadPictureFile(c.path);
        // A null QImage has size 0 x 0, but the table's {} is QSize(), which is -1 x -1, hence the
        // mapping.
        EXPECT_EQ(reading.picture.isNull() ? QSize() : reading.picture.size(), c.size)
            << qPrintable(c.path);
        EXPECT_EQ(reading.tooLarge, c.tooLarge) << qPrintable(c.path);
        if (!c.problem.isEmpty()) {
            EXPECT_TRUE(reading.problem.startsWith(c.problem)) << qPrintable(reading.problem);
        }
        // Catches a message given for a good picture, which the prefix check above skips.
        EXPECT_EQ(reading.problem.isEmpty(), c.problem.isEmpty()) << qPrintable(c.path);
    }
}

}  // namespace
}  // namespace zel

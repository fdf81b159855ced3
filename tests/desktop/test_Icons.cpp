// The file-kind icons: drawn pictures, icon files the desktop can read, and
// the files the build put next to the executable.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include "player/desktop/DesktopIcons.h"

namespace zel::test {
namespace {

const zel::KindIcon kKinds[] = {KindIcon::Audio, KindIcon::Video, KindIcon::Playlist};

// Alpha 0 in the corner means the background is transparent, and 255 in the middle means the
// drawing covers it fully.
TEST(KindIcons, ArePicturesWithAClearCornerAndADrawnMiddle) {
    for (KindIcon kind : kKinds) {
        const QImage picture = DrawKindIcon(kind, 48);
        EXPECT_EQ(picture.size(), QSize(48, 48));
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(24, 24)), 255);
    }
    // Image comparison looks at size and pixels. Both sides have the same size, so a difference
    // has to come from the drawing.
    EXPECT_NE(DrawKindIcon(KindIcon::Audio, 32), DrawKindIcon(KindIcon::Video, 32));
    EXPECT_NE(DrawKindIcon(KindIcon::Video, 32), DrawKindIcon(KindIcon::Playlist, 32));
}

TEST(KindIcons, TheIconFileReadsBackWithEverySize) {
    std::vector<QImage> pictures;
    // The order matters twice: index 2 is the 48 pixel picture compared below, and the sizes have
    // to come back in this sequence.
    for (int size : {16, 32, 48, 128}) pictures.push_back(DrawKindIcon(KindIcon::Audio, size));
    QByteArray bytes = IcoFileBytes(pictures);
    // The buffer works on the array itself, so the bytes have to outlive the reader.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ico");
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    std::vector<int> sizes;
    // The reader starts at the first picture, so it reads before it jumps. The jump fails after
    // the last one and ends the loop.
    do {
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        sizes.push_back(image.width());
        if (image.width() == 48) {
            // The decoder may choose another pixel format than the drawing code, so both sides are
            // converted before comparing.
            EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32).pixel(24, 24),
                      pictures[2].convertToFormat(QImage::Format_ARGB32).pixel(24, 24));
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        }
    } while (reader.jumpToNextImage());
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 128}));
}

TEST(KindIcons, TheBuildPutsThemNextToTheExecutable) {
    for (const char* name : {"audio", "video", "playlist"}) {
        // The folder comes from the build as a string literal and is joined with the slash at
        // compile time.
        const QString base = QStringLiteral(ZEL_ICON_DIR "/") + QLatin1String(name);
        QImageReader ico(base + QStringLiteral(".ico"));
        EXPECT_EQ(ico.imageCount(), 6) << name;
        EXPECT_EQ(QImage(base + QStringLiteral(".png")).size(), QSize(128, 128)) << name;
    }
}

TEST(KindIcons, ThePlayersOwnIconHasPictures) {
    EXPECT_FALSE(PlayerIcon().isNull());
    EXPECT_FALSE(PlayerIcon().availableSizes().isEmpty());
}

}  // namespace
}  // namespace zel::test

/*
 * Draws the file-kind icons as vector paths and packs pictures into the bytes of an icon file.
 * DrawKindIcon clears an image, paints the glass tile and lays one glyph over it; glyphs are
 * defined in a unit box and tile measures are fractions of the size, so one design serves
 * different sizes. IcoFileBytes works apart from the drawing: it encodes the pictures with
 * icoBitmap first, because the directory in front of them must state their lengths and offsets.
 * Nothing is cached, so each call draws or encodes afresh.
 */
#include "player/desktop/DesktopIcons.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>

namespace zel {
namespace {

const QColor kGlyph(210, 250, 255);
const QColor kAccent(0, 200, 210);

// The dark glass tile every icon sits on, like the main panel's buttons.
void paintTile(QPainter& p, double s) {
    // The inset leaves room for the border, which is centred on the tile's edge: at 64 pixels the
    // tile starts at 3.84 and the 3.2-wide pen reaches out 1.6 of that.
    const QRectF tile(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    QRadialGradient face(tile.center() - QPointF(s * 0.14, s * 0.18), s * 0.8);
    face.setColorAt(0, QColor(52, 70, 86));
    face.setColorAt(1, QColor(6, 10, 14));
    p.setBrush(face);
    p.setPen(QPen(kAccent, std::max(1.0, s / 20)));
    p.drawRoundedRect(tile, s * 0.18, s * 0.18);
    // A soft highlight over the upper half.
    QLinearGradient shine(0, tile.top(), 0, tile.center().y());
    shine.setColorAt(0, QColor(255, 255, 255, 60));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    // The bottom edge rises by half the tile's height, to 0.50 of the size, exactly where the
    // gradient has faded to nothing, so the highlight ends without a visible edge.
    p.drawRoundedRect(tile.adjusted(s * 0.05, s * 0.04, -s * 0.05, -tile.height() / 2), s * 0.14,
                      s * 0.14);
}

// A beamed pair of eighth notes in the unit box.
QPainterPath notes() {
    QPainterPath g;
    g.addEllipse(QPointF(0.33, 0.70), 0.10, 0.08);
    g.addEllipse(QPointF(0.65, 0.64), 0.10, 0.08);
    g.addRect(QRectF(0.40, 0.28, 0.05, 0.42));
    g.addRect(QRectF(0.72, 0.22, 0.05, 0.42));
    // The beam runs from the left stem's outer edge at 0.40 to the right stem's at 0.72 + 0.05 =
    // 0.77; moving a stem means moving these points too.
    QPainterPath beam(QPointF(0.40, 0.28));
    beam.lineTo(0.77, 0.22);
    beam.lineTo(0.77, 0.32);
    beam.lineTo(0.40, 0.38);
    beam.closeSubpath();
    return g.united(beam);
}

// A film frame with sprocket holes and a play triangle.
QPainterPath film() {
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0.22, 0.26, 0.56, 0.48), 0.05, 0.05);
    QPainterPath holes;
    // The last hole spans 0.66 to 0.73, leaving the same 0.05 margin to the frame's right edge at
    // 0.78 as the first has on the left.
    for (int i = 0; i < 4; ++i) {
        holes.addRect(QRectF(0.27 + i * 0.13, 0.30, 0.07, 0.05));
        holes.addRect(QRectF(0.27 + i * 0.13, 0.65, 0.07, 0.05));
    }
    QPainterPath play(QPointF(0.44, 0.41));
    play.lineTo(0.44, 0.59);
    play.lineTo(0.60, 0.50);
    play.closeSubpath();
    // Holes and triangle are cut out of the shape, not painted, so the tile shows through them.
    return frame.subtracted(holes).subtracted(play);
}

// Three list lines and a note.
QPainterPath list() {
    QPainterPath g;
    g.addRoundedRect(QRectF(0.22, 0.28, 0.36, 0.07), 0.03, 0.03);
    g.addRoundedRect(QRectF(0.22, 0.45, 0.36, 0.07), 0.03, 0.03);
    // This line is shorter than the other two because the note's head begins at 0.55; it stops at
    // 0.48, where a full line would reach 0.58.
    g.addRoundedRect(QRectF(0.22, 0.62, 0.26, 0.07), 0.03, 0.03);
    g.addEllipse(QPointF(0.64, 0.70), 0.09, 0.07);
    g.addRect(QRectF(0.68, 0.28, 0.05, 0.42));
    QPainterPath flag(QPointF(0.73, 0.28));
    flag.lineTo(0.82, 0.36);
    flag.lineTo(0.82, 0.42);
    flag.lineTo(0.73, 0.35);
    flag.closeSubpath();
    return g.united(flag);
}

void paintGlyph(QPainter& p, const QPainterPath& unitGlyph, double s) {
    QTransform toIcon;
    toIcon.scale(s, s);
    // The path is scaled instead of the painter, so pen widths and gradient positions below stay
    // in pixels and are not multiplied by the size.
    const QPainterPath glyph = toIcon.map(unitGlyph);
    // A faint glow under the glyph, then the glyph itself.
    p.setBrush(Qt::NoBrush);
    // The stroke straddles the outline; the fill drawn afterwards covers its inner half, leaving
    // the outer half as the glow.
    p.setPen(QPen(QColor(kAccent.red(), kAccent.green(), kAccent.blue(), 110),
                  std::max(1.0, s / 18), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(glyph);
    QLinearGradient fill(0, s * 0.2, 0, s * 0.8);
    fill.setColorAt(0, kGlyph);
    fill.setColorAt(1, kAccent);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(glyph);
}

// Written byte by byte in little-endian order whatever the host uses; values beyond 16 bits lose
// their upper part.
void putLE16(QByteArray& out, int v) {
    char b[2];
    qToLittleEndian<quint16>(static_cast<quint16>(v), b);
    out.append(b, 2);
}
void putLE32(QByteArray& out, qint64 v) {
    char b[4];
    qToLittleEndian<quint32>(static_cast<quint32>(v), b);
    out.append(b, 4);
}

// One picture as the icon format's bitmap: header, colours bottom-up, mask.
QByteArray icoBitmap(const QImage& picture) {
    // Icon files hold straight alpha, whereas DrawKindIcon returns premultiplied colours. The
    // conversion also lets the loops below read pixels as QRgb for other input formats.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    // Mask rows hold one bit per pixel, padded to a multiple of four bytes: 16 pixels take 4
    // bytes, 48 take 8.
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    putLE32(out, 40);
    putLE32(out, w);
    putLE32(out, h * 2);  // colours and mask
    putLE16(out, 1);
    putLE16(out, 32);
    putLE32(out, 0);
    // The byte count covers both parts: 16 x 16 gives 1024 for colours plus 64 for the mask, 1088
    // in all.
    putLE32(out, qint64(w) * h * 4 + qint64(maskStride) * h);
    for (int i = 0; i < 4; ++i) putLE32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = row[x];
            const char bgra[4] = {static_cast<char>(qBlue(c)), static_cast<char>(qGreen(c)),
                                  static_cast<char>(qRed(c)), static_cast<char>(qAlpha(c))};
            out.append(bgra, 4);
        }
    }
    // The alpha channel decides transparency; the mask marks fully clear pixels.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray maskRow(maskStride, '\0');
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Padding bits stay
            // zero.
            if (qAlpha(row[x]) == 0)
                maskRow[x / 8] = static_cast<char>(maskRow[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(maskRow);
    }
    return out;
}

}  // namespace

QImage DrawKindIcon(KindIcon kind, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without this the corners outside the tile would show
    // garbage.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    paintTile(p, s);
    switch (kind) {
        case KindIcon::Audio:
            paintGlyph(p, notes(), s);
            break;
        case KindIcon::Video:
            paintGlyph(p, film(), s);
            break;
        case KindIcon::Playlist:
            paintGlyph(p, list(), s);
            break;
    }
    return image;
}

QString KindIconName(KindIcon kind) {
    switch (kind) {
        case KindIcon::Audio:
            return QStringLiteral("audio");
        case KindIcon::Video:
            return QStringLiteral("video");
        case KindIcon::Playlist:
            return QStringLiteral("playlist");
    }
    return {};
}

QByteArray IcoFileBytes(const std::vector<QImage>& pictures) {
    QByteArray header;
    putLE16(header, 0);
    putLE16(header, 1);  // an icon
    putLE16(header, static_cast<int>(pictures.size()));
    std::vector<QByteArray> bitmaps;
    for (const QImage& picture : pictures) bitmaps.push_back(icoBitmap(picture));
    // Offsets count from the start of the file, past the 6-byte header and 16 bytes per entry.
    // With two 16 x 16 pictures the first bitmap starts at 38 and, being 40 + 1088 = 1128 bytes
    // long, puts the second at 1166.
    qint64 offset = 6 + 16 * static_cast<qint64>(pictures.size());
    QByteArray directory;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int w = pictures[i].width();
        const int h = pictures[i].height();
        // The field is a single byte, so the format writes 256 as 0.
        directory.append(static_cast<char>(w >= 256 ? 0 : w));
        directory.append(static_cast<char>(h >= 256 ? 0 : h));
        directory.append('\0');  // no palette
        directory.append('\0');
        putLE16(directory, 1);
        putLE16(directory, 32);
        putLE32(directory, bitmaps[i].size());
        putLE32(directory, offset);
        offset += bitmaps[i].size();
    }
    QByteArray file = header + directory;
    // The bitmaps must follow in the order of the directory, since the offsets were summed in that
    // order.
    for (const QByteArray& b : bitmaps) file += b;
    return file;
}

QIcon PlayerIcon() {
    QIcon icon;
    // Drawing at each size keeps the outlines sharp where scaling one picture would blur them.
    // QPixmap needs a running QGuiApplication, so this cannot be called before one exists.
    for (int size : {16, 22, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(DrawKindIcon(KindIcon::Audio, size)));
    return icon;
}

}  // namespace zel

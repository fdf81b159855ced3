/*
 * Paints the player's buttons and the main window's background with QPainter calls alone, without
 * image files. PaintArt centres a square face in the given area and asks glyph() for a filled
 * shape; if that comes back empty, paintStrokeGlyph draws the symbol instead. Both describe their
 * shapes in coordinates from 0 to 1, relative to the side of the face. The two public functions
 * save the painter's state first and restore it at the end, so the caller's pen, brush and
 * transform survive.
 */
#include "player/shell/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace zel {
namespace {

const QColor kGlyph(210, 250, 255);
const QColor kAccent(0, 200, 210);

// Round glassy face every button sits on.
void paintFace(QPainter& p, const QRectF& r, bool small) {
    // The gradient's centre lies above and to the left of the middle, so the face looks lit from
    // that side.
    QRadialGradient face(r.center() - QPointF(r.width() * 0.15, r.height() * 0.2),
                         r.width() * 0.75);
    face.setColorAt(0, small ? QColor(70, 78, 86) : QColor(48, 64, 78));
    face.setColorAt(1, QColor(8, 12, 16));
    p.setBrush(face);
    // The rim grows with the button but never gets thinner than one pixel: a face 48 wide gets a
    // rim of 2, one 12 wide a rim of 1.
    p.setPen(QPen(QColor(0, 120, 130), std::max(1.0, r.width() / 24)));
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

QPainterPath triangle(const QPointF& a, const QPointF& b, const QPointF& c) {
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

// Glyphs are drawn in a 0..1 unit box mapped onto the button face.
QPainterPath glyph(Art art) {
    QPainterPath g;
    switch (art) {
        case Art::Play:
            g = triangle({0.36, 0.27}, {0.36, 0.73}, {0.74, 0.5});
            break;
        case Art::Pause:
            g.addRect(QRectF(0.33, 0.29, 0.12, 0.42));
            g.addRect(QRectF(0.55, 0.29, 0.12, 0.42));
            break;
        case Art::Stop:
            g.addRect(QRectF(0.32, 0.32, 0.36, 0.36));
            break;
        case Art::Next:
            g = triangle({0.28, 0.3}, {0.28, 0.7}, {0.52, 0.5});
            g.addPath(triangle({0.5, 0.3}, {0.5, 0.7}, {0.7, 0.5}));
            g.addRect(QRectF(0.7, 0.3, 0.07, 0.4));
            break;
        case Art::Previous:
            g = triangle({0.72, 0.3}, {0.72, 0.7}, {0.48, 0.5});
            g.addPath(triangle({0.5, 0.3}, {0.5, 0.7}, {0.3, 0.5}));
            g.addRect(QRectF(0.23, 0.3, 0.07, 0.4));
            break;
        case Art::Open:  // eject-style: arrow over a bar
            g = triangle({0.5, 0.26}, {0.73, 0.53}, {0.27, 0.53});
            g.addRect(QRectF(0.27, 0.62, 0.46, 0.1));
            break;
        case Art::PlayList:  // three lines of a list with a note head
            g.addRect(QRectF(0.26, 0.3, 0.3, 0.07));
            g.addRect(QRectF(0.26, 0.46, 0.3, 0.07));
            g.addRect(QRectF(0.26, 0.62, 0.22, 0.07));
            g.addEllipse(QPointF(0.62, 0.68), 0.08, 0.065);
            g.addRect(QRectF(0.66, 0.3, 0.05, 0.38));
            break;
        case Art::Minimize:
            g.addRect(QRectF(0.28, 0.6, 0.44, 0.1));
            break;
        // The empty path is a signal to PaintArt that the symbol belongs to paintStrokeGlyph. A
        // new symbol needs a case in one of the two switches, or only the bare face appears.
        default:
            break;
    }
    return g;
}

void paintStrokeGlyph(QPainter& p, Art art, double unit, const QColor& colour) {
    QPen pen(colour, unit * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (art) {
        case Art::Close:
            p.drawLine(QPointF(0.33, 0.33) * unit, QPointF(0.67, 0.67) * unit);
            p.drawLine(QPointF(0.67, 0.33) * unit, QPointF(0.33, 0.67) * unit);
            break;
        case Art::RepeatOn:
        case Art::RepeatOff: {
            // Two arrows chasing each other round a loop.
            const QRectF loop(0.27 * unit, 0.3 * unit, 0.46 * unit, 0.4 * unit);
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // The arcs cover 30 to 180 and 210 to 360 degrees, leaving a gap near each arrowhead.
            p.drawArc(loop, 30 * 16, 150 * 16);
            p.drawArc(loop, 210 * 16, 150 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawPath(triangle(QPointF(0.68, 0.24) * unit, QPointF(0.78, 0.42) * unit,
                                QPointF(0.6, 0.42) * unit));
            p.drawPath(triangle(QPointF(0.32, 0.76) * unit, QPointF(0.22, 0.58) * unit,
                                QPointF(0.4, 0.58) * unit));
            if (art == Art::RepeatOff) {
                // The bar comes last so that it lies over the arrows. Its red is fixed and stays
                // even when the button is disabled.
                p.setPen(QPen(QColor(230, 70, 60), unit * 0.08, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(0.25, 0.75) * unit, QPointF(0.75, 0.25) * unit);
            }
            break;
        }
        case Art::Settings: {
            // A gear: toothed ring around a hole.
            const QPointF c(0.5 * unit, 0.5 * unit);
            QPainterPath gear;
            const int teeth = 8;
            // Sixteen points, 22.5 degrees apart, alternate between the radii 0.27 and 0.2, which
            // makes eight teeth.
            for (int i = 0; i < teeth * 2; ++i) {
                const double a = i * M_PI / teeth;
                const double r = (i % 2 ? 0.2 : 0.27) * unit;
                const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
                i == 0 ? gear.moveTo(pt) : gear.lineTo(pt);
            }
            gear.closeSubpath();
            gear.addEllipse(c, 0.08 * unit, 0.08 * unit);
            // Under this rule the circle inside the outline counts as outside, which leaves the
            // hole in the gear.
            gear.setFillRule(Qt::OddEvenFill);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawPath(gear);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void PaintArt(QPainter& p, Art art, const QRectF& area, bool enabled) {
    if (art == Art::None || area.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(area.width(), area.height());
    // An area of 40 by 24 gives a side of 24, so the face starts 8 pixels in from the left edge.
    const QRectF face(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    const bool small = art == Art::Minimize || art == Art::Close;
    paintFace(p, face, small);

    const QColor colour =
        enabled ? (art == Art::Close ? QColor(255, 190, 180) : kGlyph) : QColor(110, 120, 128);
    // Both kinds of symbol are drawn from the origin, so the origin moves to the face's corner
    // first.
    p.translate(face.topLeft());
    const QPainterPath path = glyph(art);
    if (!path.isEmpty()) {
        p.scale(side, side);
        // No outline here: a pen would be scaled along with the path and swell to the size of the
        // face.
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(path);
    } else {
        paintStrokeGlyph(p, art, side, colour);
    }
    p.restore();
}

void PaintMainBackground(QPainter& p, const QRectF& area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The rounded body leaves the corners uncovered, so the whole area is filled first.
    p.fillRect(area, Qt::black);
    QLinearGradient body(area.topLeft(), area.bottomLeft());
    body.setColorAt(0, QColor(30, 38, 46));
    body.setColorAt(0.45, QColor(12, 16, 20));
    body.setColorAt(1, QColor(4, 6, 8));
    p.setBrush(body);
    p.setPen(QPen(QColor(0, 110, 120), 1));
    p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    // The display strip behind the track caption and the time.
    const QRectF display(area.left() + 6, area.top() + 5, area.width() - 50, 21);
    p.setBrush(QColor(0, 0, 0));
    p.setPen(QPen(QColor(0, 70, 78), 1));
    p.drawRoundedRect(display, 3, 3);

    // Small captions beside the balance, volume and speed sliders.
    QFont caption(QStringLiteral("Verdana"));
    caption.setPixelSize(7);
    p.setFont(caption);
    p.setPen(QColor(0, 150, 160));
    // The caption boxes have fixed offsets and sizes, so moving a slider means adjusting them here
    // too. Only the body, the display strip and the accent line follow the area's width.
    p.drawText(QRectF(area.left() + 6, area.top() + 67, 51, 9), Qt::AlignCenter,
               QStringLiteral("L   BAL   R"));
    p.drawText(QRectF(area.left() + 76, area.top() + 67, 79, 9), Qt::AlignCenter,
               QStringLiteral("VOL"));
    p.drawText(QRectF(area.left() + 30, area.top() + 80, 42, 10), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("SPEED"));

    // A faint accent line under the position slider.
    p.setPen(QPen(QColor(kAccent.red(), kAccent.green(), kAccent.blue(), 60), 1));
    p.drawLine(QPointF(area.left() + 8, area.top() + 50),
               QPointF(area.right() - 8, area.top() + 50));
    p.restore();
}

}  // namespace zel

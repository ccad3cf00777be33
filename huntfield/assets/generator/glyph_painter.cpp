/*
 * Turns vector drawings in fixed design coordinates into the game's button strips, glyphs and
 * application icon. A public function passes a painting function and the side of its design square
 * to RenderSupersampled, so the drawing code never deals with the output scale. The button
 * pictures go through Strip, which flattens them over WindowColour and sets four frames side by
 * side; two glyphs are flattened on a key colour, and the icon is not flattened at all. StopGlyph
 * bypasses this path and sets its pixels one by one. The painting functions share no changing
 * state, and they leave the pen and brush altered, so each sets its own before it draws.
 */
#include "glyph_painter.h"

#include "chest_painter.h"
#include "raster.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace huntfield::assets {

namespace {

// Side of a button frame in design units, and in pixels at scale 1. The button drawings are laid
// out for it (the star's centre 19.5 is 39 / 2), so a new value needs new coordinates too.
constexpr int Frame = 39;

// The colours of one glossy shape: a light-to-dark body, an outline and how
// strong the white highlight on its upper part is.
struct Finish {
    QColor Light, Base, Dark, Outline;
    // Alpha of the white at the top of the highlight, 0 to 255; it fades to 0 at half the shape's
    // height.
    int Gloss;
};

const Finish GreyFinish{QColor(0xF4, 0xF4, 0xF4), QColor(0xD2, 0xD2, 0xD2),
                        QColor(0xA8, 0xA8, 0xA8), QColor(0x84, 0x84, 0x84), 120};

// The outline of a line drawn with a round pen, as a path that can be filled. Simplifying merges
// the places where the stroke overlaps itself; otherwise a later outline would also run across the
// inside of the shape.
QPainterPath StrokeOf(const QPainterPath &centre, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(centre).simplified();
}

// Paints in three layers whose order matters: body, highlight, outline. The gradients are laid out
// from the shape's bounding box, so a shape of another size needs no new numbers.
void PaintGlossy(QPainter &p, const QPainterPath &shape, const Finish &finish)
{
    const QRectF box = shape.boundingRect();
    QLinearGradient body(box.topLeft(), box.bottomRight());
    body.setColorAt(0.0, finish.Light);
    body.setColorAt(0.45, finish.Base);
    body.setColorAt(1.0, finish.Dark);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(shape);

    // The highlight: a soft white cap over the upper half, as on glazed plastic.
    p.save();
    // Keeps the highlight, an ellipse wider than the shape's left part, from spilling over the
    // edge. The clip must be gone before the outline is drawn, since half of that pen's width lies
    // outside the shape.
    p.setClipPath(shape);
    QLinearGradient gloss(0, box.top(), 0, box.center().y());
    gloss.setColorAt(0.0, QColor(255, 255, 255, finish.Gloss));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    // The ellipse ends at -0.25 + 0.75 = 0.5 of the height, just where the gradient reaches alpha
    // 0, so its lower edge does not show.
    p.drawEllipse(QRectF(box.left() - box.width() * 0.2, box.top() - box.height() * 0.25,
                         box.width() * 1.1, box.height() * 0.75));
    p.restore();

    p.setPen(QPen(finish.Outline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// Renders one frame in colour and one greyed and lays them out as the four
// button states: normal, disabled, pressed, held down.
QImage Strip(const std::function<void(QPainter &, bool greyed)> &paint, int scale)
{
    const int side = Frame * scale;
    const auto frame = [&paint, side](bool greyed) {
        return FlattenOver(
            RenderSupersampled({side, side}, Frame, [&](QPainter &p) { paint(p, greyed); }),
            WindowColour);
    };
    // Both looks are rendered once and copied twice below: i / 2 is 0, 0, 1, 1, so the first two
    // frames are in colour and the last two greyed.
    const std::array<QImage, 2> looks{frame(false), frame(true)};
    // At scale 1 the strip is 156 x 39 pixels, at scale 2 it is 312 x 78. A new QImage holds
    // undefined pixels, so the four frames together have to cover it.
    QImage out(4 * side, side, QImage::Format_RGB32);
    QPainter p(&out);
    for (int i = 0; i < 4; ++i)
        p.drawImage(i * side, 0, looks[static_cast<std::size_t>(i / 2)]);
    return out;
}

void PaintStart(QPainter &p, bool greyed)
{
    const QPointF c(19.5, 19.5);
    QPolygonF star;
    // Sixteen points 22.5 degrees apart, alternating between the outer and inner radius, make
    // eight tips. Starting at -90 degrees puts the first tip at the top, (19.5, 1.9), because y
    // grows downwards.
    for (int i = 0; i < 16; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 8;
        const double r = i % 2 == 0 ? 17.6 : 10.2;
        star << c + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    QPainterPath starPath;
    starPath.addPolygon(star);
    starPath.closeSubpath();

    QRadialGradient fill(c, 17.6, c - QPointF(3, 3));
    if (greyed) {
        fill.setColorAt(0.0, QColor(0xEE, 0xF2, 0xF8));
        fill.setColorAt(0.55, QColor(0xC2, 0xCC, 0xDA));
        fill.setColorAt(1.0, QColor(0x96, 0xA4, 0xB6));
    } else {
        fill.setColorAt(0.0, QColor(0xFF, 0x9A, 0x3A));
        fill.setColorAt(0.5, QColor(0xF0, 0x20, 0x10));
        fill.setColorAt(1.0, QColor(0xA8, 0x00, 0x00));
    }
    p.setPen(QPen(greyed ? QColor(0x7C, 0x88, 0x9A) : QColor(0x60, 0x00, 0x00), 0.9, Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(starPath);

    // The smiling face.
    QRadialGradient face(c, 8.6, c - QPointF(2.5, 3));
    if (greyed) {
        face.setColorAt(0.0, QColor(0xF6, 0xF8, 0xFA));
        face.setColorAt(1.0, QColor(0xD4, 0xDA, 0xE2));
    } else {
        face.setColorAt(0.0, QColor(0xFF, 0xFA, 0xB0));
        face.setColorAt(0.6, QColor(0xFF, 0xD8, 0x00));
        face.setColorAt(1.0, QColor(0xE8, 0xA0, 0x00));
    }
    const QColor ink = greyed ? QColor(0xA8, 0xB0, 0xBC) : QColor(0x3A, 0x1E, 0x00);
    p.setPen(QPen(greyed ? QColor(0xA8, 0xB0, 0xBC) : QColor(0x90, 0x50, 0x00), 0.8));
    p.setBrush(face);
    // The radius stays below the star's inner 10.2, so a red ring is left between the face and the
    // notches.
    p.drawEllipse(c, 8.6, 8.6);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(16.6, 17.0), 1.15, 1.7);
    p.drawEllipse(QPointF(22.4, 17.0), 1.15, 1.7);
    QPainterPath smile;
    smile.moveTo(14.6, 21.0);
    // A quadratic curve goes only halfway to its control point: the mouth is lowest at y 23.8, not
    // 26.6.
    smile.quadTo(19.5, 26.6, 24.4, 21.0);
    p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(smile);
}

void PaintNewSize(QPainter &p, bool greyed)
{
    QPainterPath lines;
    lines.addRect(QRectF(6.5, 6.5, 19.0, 19.0));
    lines.moveTo(25.5, 25.5);
    lines.lineTo(31.0, 31.0);
    QPainterPath head;
    head.moveTo(35.0, 35.0);
    head.lineTo(26.5, 33.2);
    head.lineTo(33.2, 26.5);
    head.closeSubpath();
    QPainterPath shape = StrokeOf(lines, 2.6).united(head).simplified();
    // The shape grown by half the stroke width, 1.3 units, on both sides of its edges, the inside
    // of the square included. It is painted first and the shape on top, which leaves a border 1.3
    // wide.
    const QPainterPath rim = StrokeOf(shape, 2.6).united(shape).simplified();

    p.setPen(Qt::NoPen);
    p.setBrush(greyed ? QColor(0xDC, 0xDC, 0xDC) : QColor(0xFF, 0xE4, 0x20));
    p.drawPath(rim);
    if (greyed) {
        p.setBrush(QColor(0x10, 0x10, 0x10));
    } else {
        QLinearGradient red(6, 6, 35, 35);
        red.setColorAt(0.0, QColor(0xFF, 0x30, 0x20));
        red.setColorAt(1.0, QColor(0xC0, 0x00, 0x00));
        p.setBrush(red);
    }
    p.drawPath(shape);
}

void PaintHelp(QPainter &p, bool greyed)
{
    // The hook: an arc over the top, then a bend down into a short stem.
    QPainterPath hook;
    const QRectF arc(12.0, 5.0, 15.0, 14.0);
    hook.arcMoveTo(arc, 165);
    // Angles run counter-clockwise from three o'clock, so a negative sweep goes clockwise: from
    // 165 degrees over the top to -70, the lower right, at about (22.1, 18.6). The curve that
    // follows starts there.
    hook.arcTo(arc, 165, -235);
    hook.quadTo(QPointF(19.5, 20.5), QPointF(19.5, 24.0));
    hook.lineTo(19.5, 25.0);
    QPainterPath dot;
    dot.addEllipse(QPointF(19.5, 31.5), 3.4, 3.4);
    // The stem's round cap reaches 25.0 + 3.0 = 28.0 and the dot begins at 31.5 - 3.4 = 28.1, so
    // they stay two separate shapes. A wider stroke or a larger dot would fuse them.
    const QPainterPath shape = StrokeOf(hook, 6.0).united(dot).simplified();

    const Finish green{QColor(0x9C, 0xFF, 0x7C), QColor(0x22, 0xC0, 0x22), QColor(0x08, 0x6A, 0x10),
                       QColor(0x04, 0x3A, 0x06), 170};
    PaintGlossy(p, shape, greyed ? GreyFinish : green);
}

void PaintExit(QPainter &p, bool greyed)
{
    // A runner leaning forward, facing right: limbs as round-capped strokes.
    const auto limb = [](std::initializer_list<QPointF> points) {
        QPainterPath path;
        auto it = points.begin();
        path.moveTo(*it);
        for (++it; it != points.end(); ++it)
            path.lineTo(*it);
        return path;
    };
    QPainterPath shape;
    shape.addEllipse(QPointF(24.5, 7.0), 3.7, 3.7);
    // The parts are united before painting so that one gradient and one outline cover the whole
    // figure. They have to overlap for that: head and trunk centres are about 6.05 apart, less
    // than their radii 3.7 + 2.8 = 6.5.
    shape = shape.united(StrokeOf(limb({{22.2, 12.6}, {17.8, 21.5}}), 5.6));
    shape = shape.united(StrokeOf(limb({{21.6, 13.6}, {27.0, 17.8}, {31.5, 14.2}}), 3.0));
    shape = shape.united(StrokeOf(limb({{20.8, 14.2}, {15.0, 17.0}, {11.0, 13.0}}), 3.0));
    shape =
        shape.united(StrokeOf(limb({{18.0, 21.5}, {25.0, 25.5}, {23.0, 33.5}, {26.8, 33.8}}), 3.6));
    shape = shape.united(StrokeOf(limb({{17.5, 22.0}, {13.5, 28.5}, {6.8, 29.8}}), 3.6));
    shape = shape.simplified();

    const Finish red{QColor(0xFF, 0x8A, 0x78), QColor(0xE8, 0x14, 0x10), QColor(0x8A, 0x00, 0x00),
                     QColor(0x48, 0x00, 0x00), 160};
    PaintGlossy(p, shape, greyed ? GreyFinish : red);
}

// 5 x 7 letters for the stop sign, drawn pixel by pixel for a crisp 16-colour look.
struct Letter {
    int Width;
    // Top to bottom, '#' for a set pixel. StopGlyph reads Width characters of each row, so no row
    // may be shorter than that.
    std::array<const char *, 7> Rows;
};

// With a one-pixel gap after each letter the word is 5 + 6 + 5 + 5 + 3 = 24 pixels wide, which
// leaves 4 on either side of the 32.
const std::array<Letter, 4> StopLetters{{
    {5, {".####", "##...", "##...", ".###.", "...##", "...##", "####."}},
    {6, {"######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."}},
    {5, {".###.", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."}},
    {5, {"####.", "##.##", "##.##", "####.", "##...", "##...", "##..."}},
}};

// Whether the centre of pixel (x, y) of a picture `scale` times the 32 x 32
// design lies inside the sign's octagon shrunk by `inset` design pixels.
bool InOctagon(int x, int y, double inset, int scale)
{
    const double dx = std::abs((x + 0.5) / scale - 16.0);
    const double dy = std::abs((y + 0.5) / scale - 16.0);
    const double half = 16.0 - inset;
    const double corner = 32.0 / (2.0 + std::numbers::sqrt2);  // cut that makes all sides equal
    // The slanted sides obey dx + dy <= 32 - corner, about 22.63; moving them inwards by inset
    // lowers that sum by inset times the root of 2, so the border is equally thick on all eight
    // sides. At scale 1 pixel (0, 0) gives 15.5 + 15.5 = 31 and falls outside.
    return dx <= half && dy <= half && dx + dy <= 32.0 - corner - inset * std::numbers::sqrt2;
}

void PaintBulb(QPainter &p)
{
    QPainterPath glass;
    glass.addEllipse(QPointF(16.0, 11.5), 9.6, 9.6);
    QPainterPath neck;
    neck.moveTo(9.6, 15.5);
    neck.cubicTo(11.0, 18.0, 11.8, 19.0, 11.8, 21.8);
    neck.lineTo(20.2, 21.8);
    neck.cubicTo(20.2, 19.0, 21.0, 18.0, 22.4, 15.5);
    neck.closeSubpath();
    // The neck's upper corners lie inside the circle, about 7.5 from its centre against a radius
    // of 9.6, so the union has no seam and the later outline follows glass and neck as one.
    glass = glass.united(neck).simplified();

    const QColor violet(0x4E, 0x3C, 0xD2);
    QRadialGradient light(QPointF(16.0, 11.5), 10.5, QPointF(13.0, 8.0));
    light.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    light.setColorAt(0.55, QColor(0xF2, 0xEE, 0xFF));
    light.setColorAt(1.0, QColor(0xD4, 0xCA, 0xF4));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPath(glass);

    // Filament on its two wires.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x8A, 0x7C, 0xE4), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The list type is spelled out because two bare points in braces could also be read as the
    // corners of a QRectF.
    p.drawPolyline(QPolygonF(QList<QPointF>{{14.2, 21.5}, {13.6, 13.5}}));
    p.drawPolyline(QPolygonF(QList<QPointF>{{17.8, 21.5}, {18.4, 13.5}}));
    p.setPen(QPen(violet, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF(
        {{13.6, 13.5}, {14.6, 11.8}, {15.5, 13.5}, {16.5, 11.8}, {17.4, 13.5}, {18.4, 11.8}}));

    // A glint on the upper left of the glass.
    p.setPen(QPen(QColor(255, 255, 255, 230), 1.3, Qt::SolidLine, Qt::RoundCap));
    // QPainter counts arcs in sixteenths of a degree, unlike QPainterPath: this one runs from 110
    // to 165 degrees, on a circle of radius 6.8 about the bulb's own centre.
    p.drawArc(QRectF(9.2, 4.7, 13.6, 13.6), 110 * 16, 55 * 16);

    p.setPen(QPen(violet, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(glass);

    // Screw base with its threads and the contact underneath.
    const QRectF base(11.4, 21.6, 9.2, 6.2);
    QLinearGradient metal(base.left(), 0, base.right(), 0);
    metal.setColorAt(0.0, QColor(0x1A, 0x22, 0x70));
    metal.setColorAt(0.35, QColor(0x3A, 0x48, 0xA8));
    metal.setColorAt(1.0, QColor(0x10, 0x16, 0x50));
    p.setPen(QPen(QColor(0x0A, 0x0E, 0x38), 0.8));
    p.setBrush(metal);
    // Drawn after the glass and starting at 21.6, just above the glass's lower edge at 21.8, so it
    // overlaps the joint and leaves no gap.
    p.drawRoundedRect(base, 1.2, 1.2);
    p.setPen(QPen(QColor(0x0A, 0x0E, 0x38), 0.9));
    for (double y : {23.6, 25.7})
        p.drawLine(QPointF(11.6, y + 0.5), QPointF(20.4, y - 0.3));
    p.setPen(QPen(QColor(0x0A, 0x0E, 0x38), 0.6));
    p.setBrush(QColor(0x14, 0x1A, 0x5A));
    p.drawRoundedRect(QRectF(13.8, 27.6, 4.4, 2.4), 1.2, 1.2);
}

// Works in a 64 x 64 design square. It changes the painter's transform without restoring it, so
// anything drawn after it would be shifted and enlarged.
void PaintIcon(QPainter &p)
{
    // A corner of the board: dark green tile with closed and opened cells.
    const QRectF tile(2.0, 2.0, 60.0, 60.0);
    QLinearGradient green(tile.topLeft(), tile.bottomRight());
    green.setColorAt(0.0, QColor(0x34, 0x84, 0x52));
    green.setColorAt(1.0, QColor(0x18, 0x48, 0x28));
    p.setPen(QPen(QColor(0x0C, 0x28, 0x16), 1.5));
    p.setBrush(green);
    p.drawRoundedRect(tile, 10.0, 10.0);

    const char *cells[4] = {"SSGS", "SGGS", "GGSS", "SSSG"};
    p.save();
    QPainterPath inside;
    inside.addRoundedRect(tile.adjusted(1, 1, -1, -1), 9.0, 9.0);
    // Cuts the corner cells to the tile's rounding, one unit inside its edge; the restore below
    // lifts the clip before the chest is drawn.
    p.setClipPath(inside);
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            p.setBrush(cells[r][c] == 'S' ? QColor(0xCE, 0xAD, 0x73) : QColor(0x00, 0xDF, 0x4A));
            // A pitch of 13.5 and a side of 12.5 leave lines of 1 unit between cells. The last
            // cell ends at 5.5 + 40.5 + 12.5 = 58.5, so the margin to the tile's edge is 3.5 on
            // all sides.
            p.drawRect(QRectF(5.5 + 13.5 * c, 5.5 + 13.5 * r, 12.5, 12.5));
        }
    p.restore();

    // The calls apply to a point in reverse order: shift by (-0.5, -4), enlarge by 58 / 48, shift
    // by (3, 5). The centre of the chest's square, (24, 24), lands at about (31.4, 29.2).
    p.translate(3.0, 5.0);
    p.scale(58.0 / 48.0, 58.0 / 48.0);
    p.translate(-0.5, -4.0);
    PaintChest(p);
}

}  // namespace

QImage StartStrip(int scale)
{
    return Strip(PaintStart, scale);
}
QImage NewSizeStrip(int scale)
{
    return Strip(PaintNewSize, scale);
}
QImage HelpStrip(int scale)
{
    return Strip(PaintHelp, scale);
}
QImage ExitStrip(int scale)
{
    return Strip(PaintExit, scale);
}

QImage NumTreasuresGlyph(int scale)
{
    // PaintChest draws in a 48-unit square, so that is the side passed here, although the picture
    // is as large as a button frame: one design unit is 39 / 48 of a pixel at scale 1.
    const QImage chest = RenderSupersampled({Frame * scale, Frame * scale}, 48.0,
                                            [](QPainter &p) { PaintChest(p, false); });
    return FlattenOnKey(chest, QColor(0xFF, 0x00, 0xFF), WindowColour);
}

QImage StopGlyph(int scale)
{
    const QColor black(0, 0, 0), maroon(0x80, 0, 0), red(0xFF, 0, 0), white(0xFF, 0xFF, 0xFF);
    const int side = 32 * scale;
    QImage out(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            QColor c = black;
            // The octagons are nested, so the smallest has to be tested first; the other way round
            // the whole sign would be maroon. At scale 1, halfway down the left side, column 0 is
            // maroon, column 1 white and column 2 red.
            if (InOctagon(x, y, 2.0, scale))
                c = red;
            else if (InOctagon(x, y, 1.0, scale))
                c = white;
            else if (InOctagon(x, y, 0.0, scale))
                c = maroon;
            out.setPixel(x, y, c.rgb());
        }
    // The word, with a one-pixel dark shadow to the lower right.
    const auto stamp = [&out, scale](int dx, int dy, QColor colour) {
        int left = 4;
        for (const Letter &letter : StopLetters) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < letter.Width; ++col)
                    if (letter.Rows[static_cast<std::size_t>(row)][col] == '#')
                        for (int by = 0; by < scale; ++by)
                            for (int bx = 0; bx < scale; ++bx)
                                out.setPixel((left + col + dx) * scale + bx,
                                             (12 + row + dy) * scale + by, colour.rgb());
            left += letter.Width + 1;
        }
    };
    // The shadow goes first so that the white letters cover it where the two overlap.
    stamp(1, 1, maroon);
    stamp(0, 0, white);
    return out;
}

QImage HintGlyph(int scale)
{
    return FlattenOnKey(RenderSupersampled({32 * scale, 32 * scale}, 32.0, PaintBulb),
                        QColor(0xCC, 0xCC, 0xCC), WindowColour);
}

// Takes the side in pixels, not a scale. The result is not flattened, so it keeps its alpha
// channel; ARGB32 stores colours not multiplied by alpha.
QImage ApplicationIcon(int size)
{
    return RenderSupersampled({size, size}, 64.0, PaintIcon).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace huntfield::assets

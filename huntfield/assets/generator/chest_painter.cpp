#include "chest_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace huntfield::assets {

namespace {

const QColor NearBlack(0x1A, 0x0E, 0x06);
const QColor BandDark(0x26, 0x18, 0x0E);
const QColor BandLight(0x5E, 0x46, 0x32);

// Lid outline: the back edge is narrower than the front one, which gives the
// view from above; the bowed sides make the lid read as a barrel top.
constexpr double LidBackY = 8.5, LidFrontY = 24.5;
constexpr double LidBackL = 10.5, LidBackR = 37.5;
constexpr double LidFrontL = 6.0, LidFrontR = 42.0;
constexpr double BodyL = 7.0, BodyR = 41.0, BodyTop = 24.5, BodyBottom = 41.5;

// Band edges as fractions of the chest's width; the same fractions on the lid's
// back edge, its front edge and the body keep the bands straight in perspective.
constexpr double Bands[2][2] = {{0.20, 0.31}, {0.69, 0.80}};

double Lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

QPainterPath LidPath()
{
    QPainterPath path;
    path.moveTo(LidFrontL, LidFrontY);
    path.cubicTo(LidFrontL - 0.6, 18.0, LidBackL - 3.0, 11.0, LidBackL, LidBackY);
    path.cubicTo(18.0, 7.6, 30.0, 7.6, LidBackR, LidBackY);
    path.cubicTo(LidBackR + 3.0, 11.0, LidFrontR + 0.6, 18.0, LidFrontR, LidFrontY);
    path.closeSubpath();
    return path;
}

void PaintShadow(QPainter &p)
{
    // Several widening, faint layers make a soft shadow falling down-right.
    p.setPen(Qt::NoPen);
    // It stays clear of the cell's rim, so the gaps between cells stay sharp.
    for (int i = 0; i < 3; ++i) {
        const double grow = 0.6 * i;
        p.setBrush(QColor(40, 22, 6, 60));
        p.drawRoundedRect(QRectF(BodyL + 1.8 - grow, BodyTop + 3.0 - grow, BodyR - BodyL + 2 * grow,
                                 BodyBottom - BodyTop - 1.0 + 2 * grow),
                          1.5 + grow, 1.5 + grow);
    }
}

void PaintBody(QPainter &p)
{
    const QRectF body(BodyL, BodyTop, BodyR - BodyL, BodyBottom - BodyTop);
    QLinearGradient wood(0, BodyTop, 0, BodyBottom);
    wood.setColorAt(0.0, QColor(0xA8, 0x68, 0x2E));
    wood.setColorAt(0.55, QColor(0x8A, 0x52, 0x22));
    wood.setColorAt(1.0, QColor(0x5C, 0x34, 0x14));
    p.setPen(Qt::NoPen);
    p.setBrush(wood);
    p.drawRect(body);

    // Side light: the left end catches the light, the right end turns away.
    QLinearGradient side(BodyL, 0, BodyR, 0);
    side.setColorAt(0.0, QColor(255, 220, 160, 40));
    side.setColorAt(0.25, QColor(255, 220, 160, 0));
    side.setColorAt(0.8, QColor(0, 0, 0, 0));
    side.setColorAt(1.0, QColor(0, 0, 0, 70));
    p.setBrush(side);
    p.drawRect(body);

    // Planks and a little grain.
    p.setPen(QPen(QColor(0x3A, 0x1E, 0x0A, 200), 0.7));
    for (double y : {30.2, 35.9})
        p.drawLine(QPointF(BodyL, y), QPointF(BodyR, y));
    p.setPen(QPen(QColor(0xC8, 0x8A, 0x48, 110), 0.5));
    for (double y : {30.9, 36.6})
        p.drawLine(QPointF(BodyL, y), QPointF(BodyR, y));
    p.setPen(QPen(QColor(0x4A, 0x28, 0x0E, 90), 0.4));
    const double grain[][3] = {
        {9.0, 27.4, 14.0}, {22.0, 33.0, 27.5}, {33.5, 27.6, 39.0}, {10.5, 38.6, 15.0}};
    for (const auto &g : grain)
        p.drawLine(QPointF(g[0], g[1]), QPointF(g[2], g[1] + 0.3));

    // The lid throws a shadow on the top of the body.
    QLinearGradient lip(0, BodyTop, 0, BodyTop + 3.5);
    lip.setColorAt(0.0, QColor(0, 0, 0, 150));
    lip.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(lip);
    p.drawRect(QRectF(BodyL, BodyTop, BodyR - BodyL, 3.5));

    // Dark foot along the bottom.
    p.setBrush(QColor(0x34, 0x1C, 0x0A));
    p.drawRect(QRectF(BodyL, BodyBottom - 1.6, BodyR - BodyL, 1.6));
}

void PaintLid(QPainter &p)
{
    const QPainterPath lid = LidPath();
    // A barrel top: brightest where it faces the viewer, dark towards both ends.
    QLinearGradient wood(0, LidBackY, 0, LidFrontY);
    wood.setColorAt(0.0, QColor(0x6A, 0x3E, 0x18));
    wood.setColorAt(0.22, QColor(0xB0, 0x72, 0x36));
    wood.setColorAt(0.38, QColor(0xC4, 0x84, 0x44));
    wood.setColorAt(0.7, QColor(0x94, 0x58, 0x26));
    wood.setColorAt(1.0, QColor(0x62, 0x38, 0x16));
    p.setPen(Qt::NoPen);
    p.setBrush(wood);
    p.drawPath(lid);

    p.save();
    p.setClipPath(lid);
    QLinearGradient side(LidFrontL, 0, LidFrontR, 0);
    side.setColorAt(0.0, QColor(0, 0, 0, 60));
    side.setColorAt(0.2, QColor(0, 0, 0, 0));
    side.setColorAt(0.8, QColor(0, 0, 0, 0));
    side.setColorAt(1.0, QColor(0, 0, 0, 90));
    p.setBrush(side);
    p.drawRect(QRectF(0, 0, 48, 48));

    // Staves of the barrel top, closer together where the lid curves away.
    p.setPen(QPen(QColor(0x3C, 0x20, 0x0A, 190), 0.6));
    for (double y : {11.4, 15.6, 20.4})
        p.drawLine(QPointF(0, y), QPointF(48, y));
    p.setPen(QPen(QColor(0xE0, 0xA8, 0x68, 120), 0.45));
    for (double y : {12.0, 16.2})
        p.drawLine(QPointF(0, y), QPointF(48, y));

    // The lid's lower rim.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4A, 0x2A, 0x10));
    p.drawRect(QRectF(0, LidFrontY - 1.4, 48, 1.4));
    p.restore();
}

QPolygonF LidBand(double f0, double f1)
{
    return QPolygonF({QPointF(Lerp(LidBackL, LidBackR, f0), LidBackY - 1.0),
                      QPointF(Lerp(LidBackL, LidBackR, f1), LidBackY - 1.0),
                      QPointF(Lerp(LidFrontL, LidFrontR, f1), LidFrontY),
                      QPointF(Lerp(LidFrontL, LidFrontR, f0), LidFrontY)});
}

void PaintBands(QPainter &p)
{
    for (const auto &band : Bands) {
        const QPolygonF onLid = LidBand(band[0], band[1]);
        const QRectF onBody(QPointF(Lerp(BodyL, BodyR, band[0]), BodyTop),
                            QPointF(Lerp(BodyL, BodyR, band[1]), BodyBottom));
        p.save();
        p.setClipPath(LidPath());
        QLinearGradient metal(0, LidBackY, 0, LidFrontY);
        metal.setColorAt(0.0, BandDark);
        metal.setColorAt(0.35, QColor(0x46, 0x32, 0x22));
        metal.setColorAt(1.0, BandDark);
        p.setPen(Qt::NoPen);
        p.setBrush(metal);
        p.drawPolygon(onLid);
        p.setPen(QPen(BandLight, 0.5));
        p.drawLine(onLid[0] + QPointF(0.4, 0), onLid[3] + QPointF(0.4, 0));
        p.restore();

        QLinearGradient metalBody(0, BodyTop, 0, BodyBottom);
        metalBody.setColorAt(0.0, QColor(0x10, 0x08, 0x04));
        metalBody.setColorAt(0.2, QColor(0x3A, 0x28, 0x1A));
        metalBody.setColorAt(1.0, BandDark);
        p.setPen(Qt::NoPen);
        p.setBrush(metalBody);
        p.drawRect(onBody);
        p.setPen(QPen(BandLight, 0.5));
        p.drawLine(onBody.topLeft() + QPointF(0.4, 1.0), onBody.bottomLeft() + QPointF(0.4, -1.0));

        // Rivets: a dull brass dot with a dark lower edge.
        const double cx = onBody.center().x();
        for (double y : {28.0, 38.0}) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x12, 0x0A, 0x04));
            p.drawEllipse(QPointF(cx + 0.2, y + 0.25), 0.95, 0.95);
            p.setBrush(QColor(0xB8, 0x8E, 0x52));
            p.drawEllipse(QPointF(cx, y), 0.8, 0.8);
        }
    }
}

void PaintLock(QPainter &p)
{
    const QRectF plate(20.5, 21.5, 7.0, 8.5);
    QLinearGradient brass(plate.topLeft(), plate.bottomRight());
    brass.setColorAt(0.0, QColor(0xD6, 0xA8, 0x5A));
    brass.setColorAt(0.5, QColor(0x9C, 0x6E, 0x2C));
    brass.setColorAt(1.0, QColor(0x5A, 0x3A, 0x12));
    p.setPen(QPen(NearBlack, 0.7));
    p.setBrush(brass);
    p.drawRoundedRect(plate, 1.0, 1.0);
    QPainterPath hole;
    hole.addEllipse(QPointF(24.0, 24.6), 1.3, 1.3);
    hole.moveTo(23.4, 25.2);
    hole.lineTo(24.6, 25.2);
    hole.lineTo(25.1, 28.3);
    hole.lineTo(22.9, 28.3);
    hole.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(NearBlack);
    p.drawPath(hole.simplified());
}

void PaintOutline(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(NearBlack, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(LidPath());
    p.drawRect(QRectF(BodyL, BodyTop, BodyR - BodyL, BodyBottom - BodyTop));
    // The seam under the lid.
    p.setPen(QPen(NearBlack, 1.1));
    p.drawLine(QPointF(LidFrontL, LidFrontY), QPointF(LidFrontR, LidFrontY));
}

}  // namespace

void PaintChest(QPainter &p, bool withShadow)
{
    p.save();
    if (withShadow)
        PaintShadow(p);
    PaintBody(p);
    PaintLid(p);
    PaintBands(p);
    PaintOutline(p);
    PaintLock(p);
    p.restore();
}

}  // namespace huntfield::assets

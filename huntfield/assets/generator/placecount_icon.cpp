#include "placecount_icon.h"

#include "raster.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace huntfield::assets {

namespace {

// Free cells white and treasures black, as in the counter's grid, on cards of
// blue steel.
const QColor CardLight(0xE2, 0xEA, 0xF4);
const QColor CardDark(0x9C, 0xB0, 0xC8);
const QColor Free(0xFF, 0xFF, 0xFF);
const QColor Treasure(0x10, 0x10, 0x10);
const QColor Frame(0x2A, 0x40, 0x5E);
const QColor CellEdge(0x6A, 0x7E, 0x96);

constexpr int Side = 3;        // cells along a field
constexpr double Card = 36.0;  // a field's side in the 64 x 64 design square
constexpr double Step = 10.0;  // how far each field behind is moved up and right

// One field: a rounded card with a 3 x 3 grid, `marks` giving the
// treasures row by row ('T') among free cells ('.'). `shade` darkens the fields
// further back, so the stack reads front to back.
void PaintField(QPainter &p, QPointF at, const char *marks, int shade)
{
    const QRectF card(at, QSizeF(Card, Card));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawRoundedRect(card.translated(1.2, 1.8), 4.0, 4.0);

    QLinearGradient metal(card.topLeft(), card.bottomRight());
    metal.setColorAt(0.0, CardLight.darker(100 + shade));
    metal.setColorAt(1.0, CardDark.darker(100 + shade));
    p.setPen(QPen(Frame, 1.4));
    p.setBrush(metal);
    p.drawRoundedRect(card, 4.0, 4.0);

    const double margin = 4.5, gap = 2.0;
    const double cell = (Card - 2 * margin - (Side - 1) * gap) / Side;
    p.setPen(QPen(CellEdge.darker(100 + shade), 0.6));
    for (int row = 0; row < Side; ++row)
        for (int col = 0; col < Side; ++col) {
            const bool treasure = marks[row * Side + col] == 'T';
            p.setBrush(treasure ? Treasure : Free.darker(100 + shade));
            p.drawRoundedRect(QRectF(at.x() + margin + col * (cell + gap),
                                     at.y() + margin + row * (cell + gap), cell, cell),
                              1.2, 1.2);
        }
}

void PaintIcon(QPainter &p)
{
    // Back to front: three placements of two treasures on a 3 x 3 field.
    const char *placements[3] = {"TT.......", "T...T....", "..T...T.."};
    for (int i = 0; i < 3; ++i) {
        const double back = 2 - i;
        PaintField(p, QPointF(6.0 + Step * back, 22.0 - Step * back), placements[i],
                   12 * static_cast<int>(back));
    }
}

}  // namespace

QImage PlacecountIcon(int size)
{
    return RenderSupersampled({size, size}, 64.0, PaintIcon).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace huntfield::assets

#include "field_grid.h"

#include <QPainter>

namespace placecount {

FieldGrid::FieldGrid(const FieldMarks &field, QWidget *parent) : QFrame(parent), field_(field)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
}

QColor FieldGrid::MarkColour(std::int32_t mark)
{
    switch (mark) {
    case CellFree:
        return QColor(0xFF, 0xFF, 0xFF);
    case CellTreasure:
        return QColor(0x00, 0x00, 0x00);
    default:
        return QColor(0x97, 0xAF, 0xA0);
    }
}

QPoint FieldGrid::CellCentre(int column, int row)
{
    constexpr int pitch = CellSize + LineWidth;
    return {BorderWidth + column * pitch + CellSize / 2, BorderWidth + row * pitch + CellSize / 2};
}

void FieldGrid::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect();
    // The lines between cells are what shows of the background.
    painter.fillRect(inside, QColor(0xC0, 0xC0, 0xC0));
    constexpr int pitch = CellSize + LineWidth;
    for (int column = 0; column < MaxBoardSide; ++column) {
        for (int row = 0; row < MaxBoardSide; ++row) {
            const QRect cell(inside.left() + column * pitch, inside.top() + row * pitch, CellSize,
                             CellSize);
            painter.fillRect(cell, MarkColour(MarkAt(field_, column, row)));
        }
    }
}

}  // namespace placecount

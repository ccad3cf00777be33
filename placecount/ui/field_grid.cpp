/*
 * Draws the marks of a field it only refers to: ShowMarks schedules a repaint, and paintEvent
 * looks up each cell's mark afresh and fills the square that CellRect gives, so no copy of the
 * marks can go stale.
 */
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
    const QRect cell = CellRect(column, row);
    return {cell.left() + CellSize / 2, cell.top() + CellSize / 2};
}

// Cells lie 17 pixels apart: column 2 starts at 2 + 2 * 17 = 36 and covers 36 to 51, leaving pixel
// 52 for the line.
QRect FieldGrid::CellRect(int column, int row)
{
    constexpr int pitch = CellSize + LineWidth;
    return {BorderWidth + column * pitch, BorderWidth + row * pitch, CellSize, CellSize};
}

// Receivers connected directly run before the repaint, yet Mark already gives them the new marks.
void FieldGrid::ShowMarks()
{
    update();
    emit MarksShown();
}

void FieldGrid::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The lines between cells are what shows of the background.
    painter.fillRect(contentsRect(), QColor(0xC0, 0xC0, 0xC0));
    for (int column = 0; column < MaxBoardSide; ++column)
        for (int row = 0; row < MaxBoardSide; ++row)
            painter.fillRect(CellRect(column, row), MarkColour(Mark(column, row)));
}

}  // namespace placecount

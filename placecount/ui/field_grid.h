// The 12 x 12 grid of the counter's Field, each cell filled with the
// colour of its mark. It only draws; it takes focus in the tab order but handles
// no input. MarksShown tells a screen reader's interface that Field may hold
// other marks.
#pragma once

#include "counter_state.h"

#include <QColor>
#include <QFrame>
#include <QPoint>

namespace placecount {

class FieldGrid : public QFrame {
    Q_OBJECT
public:
    static constexpr int CellSize = 16;
    static constexpr int LineWidth = 1;
    static constexpr int BorderWidth = 2;

    // field must outlive the grid; the grid reads it on every paint.
    explicit FieldGrid(const FieldMarks &field, QWidget *parent = nullptr);

    // The colour of a mark (CellOutside, CellFree, CellTreasure).
    static QColor MarkColour(std::int32_t mark);
    // Centre of the cell (column, row) in the grid's own coordinates.
    static QPoint CellCentre(int column, int row);
    // The cell (column, row) in the grid's own coordinates.
    static QRect CellRect(int column, int row);

    // The mark of the cell (column, row) as the grid shows it.
    std::int32_t Mark(int column, int row) const { return MarkAt(field_, column, row); }
    // Field holds other marks: repaints later, not inside the call.
    void ShowMarks();

signals:
    void MarksShown();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const FieldMarks &field_;
};

}  // namespace placecount

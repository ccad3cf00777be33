// The 12 x 12 grid of the counter's Field, each cell filled with the
// colour of its mark. It only draws; it takes focus in the tab order but handles
// no input.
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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const FieldMarks &field_;
};

}  // namespace placecount

// The log as a list box. It keeps no state per row: it paints only
// the rows in sight, each rendered by the log on demand, and scrolls by rows, so
// any number of rows costs nothing beyond the log itself. Rows are numbered in
// 64 bits; the scroll bar maps them as scroll_rows.h says. Single selection by
// click and by keys; the view never scrolls by itself to follow new rows.
// ShownRowsChanged tells a screen reader's interface when the rows in sight,
// the current row, the row count or the focus may have changed.
#pragma once

#include "placement_log.h"

#include <QAbstractScrollArea>

#include <cstdint>

namespace placecount {

class LogView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int RowHeight = 14;
    static constexpr int TextMargin = 2;

    // log must outlive the view.
    explicit LogView(const PlacementLog &log, QWidget *parent = nullptr);

    // To be called after the log grew or was emptied: updates the scroll ranges,
    // drops a selection past the end, and repaints. Cheap; keeps the scroll position.
    void RowsChanged();
    // Makes the horizontal range cover lines of this many characters.
    void WidenTo(int columns);

    // The log's lines.
    std::int64_t RowCount() const;
    // Line `row` of the log; empty outside 0..RowCount() - 1.
    QString RowText(std::int64_t row) const;
    // The row at the top of the viewport.
    std::int64_t FirstVisibleRow() const;
    // Rows that fit whole in the viewport (at least 1).
    int RowsPerPage() const;
    // The selected row, -1 for none.
    std::int64_t CurrentRow() const { return current_; }
    // Selects row, clamped to the log's rows, and scrolls it into sight;
    // nothing in an empty log.
    void SetCurrentRow(std::int64_t row);
    // Makes row (clamped) the first one in sight and moves the thumb to match;
    // the selection stays.
    void ScrollToRow(std::int64_t row);
    // Where row is drawn in the viewport, whether in sight or not.
    QRect RowRect(std::int64_t row) const;

signals:
    void ShownRowsChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void UpdateRanges();
    void ScrollToShow(std::int64_t row);
    // The largest first visible row: the last page shows the last row.
    std::int64_t LastFirstRow() const;
    void OnBarAction(int action);

    const PlacementLog &log_;
    std::int64_t current_ = -1;
    std::int64_t firstRow_ = 0;
    // The bar's value that firstRow_ was set for by a step or by the program;
    // a move of the bar to another value (a drag) maps that value to a row.
    int keptBarValue_ = 0;
    int columns_ = 0;
};

}  // namespace placecount

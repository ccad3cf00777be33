// The log as a list box. It keeps no state per row: it paints only
// the rows in sight, each rendered by the log on demand, and scrolls by rows, so
// any number of rows costs nothing beyond the log itself. Rows are numbered in
// 64 bits; the scroll bar maps them as scroll_rows.h says. The selection is one
// range of rows (line_selection.h): a click or a plain key selects one row,
// Shift+click, a drag and Shift with the keys extend it, Ctrl+A selects all.
// Ctrl+C and the context menu's "Копировать" copy it: the rows' texts joined
// by "\n", without a newline after the last, as a list copies its items; more
// than LineSelection::MostCopied rows are refused whole (CopyRefused), leaving
// the clipboard as it was. The view never scrolls by itself to follow new rows.
// ShownRowsChanged tells a screen reader's interface when the rows in sight,
// the selection, the row count or the focus may have changed.
#pragma once

#include "line_selection.h"
#include "placement_log.h"

#include <QAbstractScrollArea>

#include <cstdint>

class QAction;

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
    // The current row, which the keys move, -1 for none.
    std::int64_t CurrentRow() const { return selection_.Current(); }
    const LineSelection &Selection() const { return selection_; }
    // Selects row alone, clamped to the log's rows, makes it current and
    // scrolls it into sight; nothing in an empty log.
    void SetCurrentRow(std::int64_t row);
    // Makes row (clamped) current and selects from the anchor to it, scrolling
    // it into sight; without an anchor, as SetCurrentRow.
    void ExtendToRow(std::int64_t row);
    // Selects every row; the current row and the view stay.
    void SelectAll();
    // Puts the selected rows' texts on the clipboard; a selection past the
    // limit emits CopyRefused instead, and an empty one does nothing.
    void CopySelection();
    // Makes row (clamped) the first one in sight and moves the thumb to match;
    // the selection stays.
    void ScrollToRow(std::int64_t row);
    // Where row is drawn in the viewport, whether in sight or not.
    QRect RowRect(std::int64_t row) const;

signals:
    void ShownRowsChanged();
    // A copy of selectedRows rows, more than LineSelection::MostCopied, was refused.
    void CopyRefused(std::int64_t selectedRows);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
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
    // SetCurrentRow, or ExtendToRow when extend.
    void MoveCurrentRow(std::int64_t row, bool extend);
    // After the selection changed: repaint, and tell the copy action and a
    // screen reader.
    void ShowSelection();
    // The row under a point of the viewport, which may be past the log's end.
    std::int64_t RowAt(QPoint point) const;

    const PlacementLog &log_;
    LineSelection selection_;
    // "Копировать": Ctrl+C on the log and the context menu's item.
    QAction *copyAction_;
    std::int64_t firstRow_ = 0;
    // The bar's value that firstRow_ was set for by a step or by the program;
    // a move of the bar to another value (a drag) maps that value to a row.
    int keptBarValue_ = 0;
    int columns_ = 0;
};

}  // namespace placecount

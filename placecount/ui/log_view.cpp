/*
 * Shows a window of rows onto the log and turns bar, wheel, mouse and key input into changes of
 * firstRow_, the exact top row, and selection_. The bar holds only an int image of firstRow_. Code
 * that moves firstRow_ therefore sets keptBarValue_ before the bar, and scrollContentsBy maps a
 * bar value back to a row only when it differs from keptBarValue_. Clicks, drags and moving keys
 * go through MoveCurrentRow, which changes the selection, scrolls if needed, then calls
 * ShowSelection. Nothing here watches the log, so RowsChanged must follow each change to it.
 */
#include "log_view.h"

#include "app_fonts.h"
#include "scroll_rows.h"
#include "translated_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <string>

namespace placecount {

LogView::LogView(const PlacementLog &log, QWidget *parent)
    : QAbstractScrollArea(parent), log_(log), copyAction_(new QAction(tr("Копировать"), this))
{
    setFont(AppFonts::LogFont());
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(colours);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    // actionTriggered arrives before the bar takes the new position as its value, so OnBarAction
    // can still replace that position with one counted in rows.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &LogView::OnBarAction);
    copyAction_->setObjectName(QStringLiteral("copy"));
    copyAction_->setShortcut(QKeySequence::Copy);
    copyAction_->setShortcutContext(Qt::WidgetShortcut);
    copyAction_->setEnabled(false);
    connect(copyAction_, &QAction::triggered, this, &LogView::CopySelection);
    // The shortcut works only through a widget that holds the action; without this Ctrl+C would do
    // nothing while no menu exists.
    addAction(copyAction_);
    UpdateRanges();
}

std::int64_t LogView::RowCount() const
{
    return log_.LineCount();
}

QString LogView::RowText(std::int64_t row) const
{
    return Translated(log_.Line(row));
}

std::int64_t LogView::FirstVisibleRow() const
{
    return firstRow_;
}

std::int64_t LogView::LastFirstRow() const
{
    return std::max<std::int64_t>(0, RowCount() - RowsPerPage());
}

void LogView::ScrollToRow(std::int64_t row)
{
    firstRow_ = std::clamp<std::int64_t>(row, 0, LastFirstRow());
    // Stored before the bar moves: setValue can call scrollContentsBy at once, which would
    // otherwise map the bar's coarser value back over the exact row.
    keptBarValue_ = BarValueOfRow(firstRow_, LastFirstRow());
    verticalScrollBar()->setValue(keptBarValue_);
    // Needed besides setValue: where several rows share a bar value, the value may stay the same
    // and scrollContentsBy is then not called.
    viewport()->update();
    emit ShownRowsChanged();
}

QRect LogView::RowRect(std::int64_t row) const
{
    // Rows far out of sight are placed just past the viewport's edge rather than
    // at a coordinate that overflows.
    const std::int64_t offset =
        std::clamp<std::int64_t>(row - FirstVisibleRow(), -1, RowsPerPage() + 1);
    return {0, static_cast<int>(offset) * RowHeight, viewport()->width(), RowHeight};
}

// Arrow and page steps of the bar move by rows, however many rows a position
// of the bar stands for.
void LogView::OnBarAction(int action)
{
    std::int64_t row = firstRow_;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        row += 1;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        row -= 1;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        row += RowsPerPage();
        break;
    case QAbstractSlider::SliderPageStepSub:
        row -= RowsPerPage();
        break;
    default:
        // A drag or a jump to an end: -1 is outside the bar's range, so scrollContentsBy will take
        // the new value as a move and map it to a row.
        keptBarValue_ = -1;
        return;
    }
    firstRow_ = std::clamp<std::int64_t>(row, 0, LastFirstRow());
    keptBarValue_ = BarValueOfRow(firstRow_, LastFirstRow());
    verticalScrollBar()->setSliderPosition(keptBarValue_);
    viewport()->update();
    emit ShownRowsChanged();
}

int LogView::RowsPerPage() const
{
    return std::max(1, viewport()->height() / RowHeight);
}

void LogView::RowsChanged()
{
    selection_.Clamp(RowCount());
    // WidenTo only raises columns_, so an emptied log is the one place where it goes back.
    if (RowCount() == 0)
        columns_ = 0;
    UpdateRanges();
    ShowSelection();
}

void LogView::WidenTo(int columns)
{
    if (columns <= columns_)
        return;
    columns_ = columns;
    UpdateRanges();
}

void LogView::SetCurrentRow(std::int64_t row)
{
    MoveCurrentRow(row, false);
}

void LogView::ExtendToRow(std::int64_t row)
{
    MoveCurrentRow(row, true);
}

void LogView::MoveCurrentRow(std::int64_t row, bool extend)
{
    if (RowCount() == 0)
        return;
    if (extend)
        selection_.ExtendTo(row, RowCount());
    else
        selection_.MoveTo(row, RowCount());
    // The selection changes first, so receivers told by the scrolling already see the new current
    // row. CurrentRow() is read back because row may lie outside the log, such as -1 after Up on
    // the first row.
    ScrollToShow(CurrentRow());
    ShowSelection();
}

void LogView::SelectAll()
{
    selection_.SelectAll(RowCount());
    ShowSelection();
}

void LogView::ShowSelection()
{
    copyAction_->setEnabled(!selection_.Empty());
    viewport()->update();
    emit ShownRowsChanged();
}

void LogView::CopySelection()
{
    if (selection_.Empty())
        return;
    if (!selection_.Copyable()) {
        emit CopyRefused(selection_.Count());
        return;
    }
    // One text grows line by line, each line as shown; nothing is kept per line.
    QString text;
    for (std::int64_t row = selection_.First(); row <= selection_.Last(); ++row) {
        if (row > selection_.First())
            text += QLatin1Char('\n');
        text += RowText(row);
    }
    QGuiApplication::clipboard()->setText(text);
}

void LogView::UpdateRanges()
{
    // Scrolling by rows keeps the range small: two billion rows fit in an int,
    // while their pixel height would not; past that the bar's values spread.
    const int page = RowsPerPage();
    // The bar may move while its range changes; the first row stays put.
    const std::int64_t first = std::min(firstRow_, LastFirstRow());
    verticalScrollBar()->setRange(0, BarMaximum(LastFirstRow()));
    verticalScrollBar()->setPageStep(page);
    // setRange may have pulled the bar's value in and, through scrollContentsBy, overwritten
    // firstRow_; this puts back the row saved above.
    firstRow_ = first;
    keptBarValue_ = BarValueOfRow(first, LastFirstRow());
    verticalScrollBar()->setValue(keptBarValue_);

    const int charWidth = QFontMetrics(font()).horizontalAdvance(QLatin1Char('X'));
    // Width is estimated from the letter X, without measuring any line: 50 columns of 7 pixels
    // give 354, so a viewport 300 wide scrolls from 0 to 54.
    const int textWidth = columns_ * charWidth + 2 * TextMargin;
    horizontalScrollBar()->setRange(0, std::max(0, textWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(charWidth);
}

// Scrolls no further than needed: with 10 rows to a page and row 20 on top, row 35 makes 26 the
// top row and lands at the bottom, while row 25 moves nothing.
void LogView::ScrollToShow(std::int64_t row)
{
    const std::int64_t first = FirstVisibleRow();
    if (row < first)
        ScrollToRow(row);
    else if (row >= first + RowsPerPage())
        ScrollToRow(row - RowsPerPage() + 1);
}

void LogView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const std::int64_t first = FirstVisibleRow();
    // The extra row is the one cut off at the bottom: a viewport 100 pixels high holds 7 whole
    // rows in 98 pixels and shows 2 pixels of the eighth.
    const std::int64_t end = std::min(RowCount(), first + viewport()->height() / RowHeight + 1);
    const int left = TextMargin - horizontalScrollBar()->value();
    const int width = viewport()->width();
    for (std::int64_t row = first; row < end; ++row) {
        const int top = static_cast<int>(row - first) * RowHeight;
        const bool selected = selection_.Contains(row);
        if (selected)
            painter.fillRect(0, top, width, RowHeight, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(QRect(left, top, width - left, RowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, RowText(row));
    }
}

// A new height changes the rows per page and so the last possible top row: of 100 rows with 90 on
// top, growing from 10 to 20 rows a page moves the top to 80.
void LogView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateRanges();
    emit ShownRowsChanged();
}

void LogView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    emit ShownRowsChanged();
}

void LogView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    emit ShownRowsChanged();
}

std::int64_t LogView::RowAt(QPoint point) const
{
    // Rounded down, so that a drag above the viewport reaches the rows above.
    const int y = point.y();
    // Plain division rounds towards zero and would put y = -1 in the top row. With the shift by
    // one, -1 to -14 give the row above it and -15 the one before that.
    return FirstVisibleRow() + (y >= 0 ? y / RowHeight : (y + 1) / RowHeight - 1);
}

void LogView::mousePressEvent(QMouseEvent *event)
{
    const std::int64_t row = RowAt(event->position().toPoint());
    if (row >= RowCount())
        return;
    if (event->button() == Qt::LeftButton) {
        MoveCurrentRow(row, event->modifiers().testFlag(Qt::ShiftModifier));
    } else if (event->button() == Qt::RightButton && !selection_.Contains(row)) {
        // The menu then copies the row clicked, as a list does.
        SetCurrentRow(row);
    }
}

void LogView::mouseMoveEvent(QMouseEvent *event)
{
    // An empty selection has no anchor to extend from. Rows outside the log are clamped later, so
    // dragging past an edge scrolls as long as the pointer keeps moving.
    if (event->buttons() == Qt::LeftButton && !selection_.Empty())
        ExtendToRow(RowAt(event->position().toPoint()));
}

void LogView::contextMenuEvent(QContextMenuEvent *event)
{
    // popup returns at once, so the menu lives on the heap and deletes itself when closed;
    // copyAction_ belongs to the view and outlives it.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(AppFonts::WindowFont());
    menu->addAction(copyAction_);
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // At the current row when it is in sight, else at the log's corner.
        const QPoint corner = RowRect(CurrentRow()).bottomLeft();
        at = viewport()->mapToGlobal(
            CurrentRow() >= 0 && viewport()->rect().contains(corner) ? corner : QPoint(0, 0));
    }
    menu->popup(at);
    event->accept();
}

void LogView::keyPressEvent(QKeyEvent *event)
{
    if (RowCount() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    // Without a current row the first arrow press selects the top row in sight.
    const bool none = CurrentRow() < 0;
    const std::int64_t current = none ? FirstVisibleRow() : CurrentRow();
    // One row less than a page, so that a row of the old page stays in sight, but at least 1 so
    // that the keys still move in a very low viewport.
    const int page = std::max(1, RowsPerPage() - 1);
    std::int64_t row = 0;
    switch (event->key()) {
    case Qt::Key_Up:
        row = none ? current : current - 1;
        break;
    case Qt::Key_Down:
        row = none ? current : current + 1;
        break;
    case Qt::Key_PageUp:
        row = current - page;
        break;
    case Qt::Key_PageDown:
        row = current + page;
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = RowCount() - 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    MoveCurrentRow(row, event->modifiers().testFlag(Qt::ShiftModifier));
}

void LogView::scrollContentsBy(int, int dy)
{
    const int value = verticalScrollBar()->value();
    // Horizontal scrolling has dy == 0 and must not touch the top row. A value equal to
    // keptBarValue_ was set for a row already in firstRow_, which mapping could replace by another
    // row sharing that value.
    if (dy != 0 && value != keptBarValue_) {
        firstRow_ = RowOfBarValue(value, LastFirstRow());
        keptBarValue_ = value;
    }
    viewport()->update();
    emit ShownRowsChanged();
}

void LogView::wheelEvent(QWheelEvent *event)
{
    if (!BarSpreads(LastFirstRow())) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // The lines a notch scrolls, as the bar would scroll them without spreading.
    const int notches = event->angleDelta().y() / 120;
    // A positive delta turns towards earlier rows, hence the minus: -240 with 3 lines a notch is
    // -2 notches and moves 6 rows down. ScrollToRow clamps the result.
    ScrollToRow(firstRow_ - static_cast<std::int64_t>(notches) * QApplication::wheelScrollLines());
    event->accept();
}

}  // namespace placecount

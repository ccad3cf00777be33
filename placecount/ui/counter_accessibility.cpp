#include "counter_accessibility.h"

#include "core_text.h"
#include "count_chart.h"
#include "count_label.h"
#include "counter_window.h"
#include "field_grid.h"
#include "log_view.h"
#include "read_only_table.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <map>
#include <vector>

namespace placecount {

namespace {

QAccessibleInterface *Interface(QWidget *widget)
{
    return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

QWindow *WindowOf(const QWidget *widget)
{
    return widget != nullptr ? widget->window()->windowHandle() : nullptr;
}

void Notify(QAccessibleInterface *iface, QAccessible::Event type)
{
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

// Rows and cells have no widget of their own: their interfaces are registered
// with Qt's cache by their owner, which deletes them again.
QAccessible::Id Register(QAccessibleInterface *iface)
{
    return QAccessible::registerAccessibleInterface(iface);
}

// One line of the log, by its 64-bit row number; valid while the log has it.
class LogRowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LogRowAccessible(LogView *log, std::int64_t row) : log_(log), row_(row) {}

    bool isValid() const override { return log_ != nullptr && row_ < log_->RowCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return WindowOf(log_); }
    QAccessibleInterface *parent() const override { return Interface(log_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return log_->RowText(row_);
        case QAccessible::Description:
            return QCoreApplication::translate("placecount::CounterAccessibility",
                                               "Строка %1 из %2")
                .arg(row_ + 1)
                .arg(log_->RowCount());
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect row = log_->RowRect(row_);
        return {log_->viewport()->mapToGlobal(row.topLeft()), row.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool inSight =
            row_ >= log_->FirstVisibleRow() && row_ < log_->FirstVisibleRow() + log_->RowsPerPage();
        s.invisible = !inSight;
        s.offscreen = !inSight;
        s.readOnly = true;
        s.selectable = true;
        s.focusable = true;
        s.selected = log_->Selection().Contains(row_);
        s.focused = log_->CurrentRow() == row_ && log_->hasFocus();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // Focusing a row makes it the current one and brings its window forward,
    // as a click on it does.
    QStringList actionNames() const override { return {setFocusAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &action) override
    {
        if (action != setFocusAction() || !isValid())
            return;
        log_->SetCurrentRow(row_);
        log_->activateWindow();
        log_->setFocus(Qt::OtherFocusReason);
    }

    std::int64_t Row() const { return row_; }

private:
    QPointer<LogView> log_;
    std::int64_t row_;
};

// The log as a list. Its children are the rows in sight and the current row,
// in the order of the log, so that no child index ever needs more than an int.
class LogAccessible final : public QAccessibleWidget {
public:
    explicit LogAccessible(LogView *log)
        : QAccessibleWidget(log, QAccessible::List), rowCount_(log->RowCount()),
          selection_(log->Selection()), focused_(log->hasFocus())
    {
        connection_ = QObject::connect(log, &LogView::ShownRowsChanged, log, [this] { Sync(); });
    }

    ~LogAccessible() override
    {
        QObject::disconnect(connection_);
        for (const auto &[row, id] : rows_)
            QAccessible::deleteAccessibleInterface(id);
    }

    LogView *Log() const { return static_cast<LogView *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return LogLinesText(Log()->RowCount());
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return static_cast<int>(ShownRows().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const std::vector<std::int64_t> shown = ShownRows();
        if (index < 0 || static_cast<std::size_t>(index) >= shown.size())
            return nullptr;
        return Row(shown[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *row = dynamic_cast<const LogRowAccessible *>(child);
        if (row == nullptr || !row->isValid() || row->parent() != this)
            return -1;
        const std::vector<std::int64_t> shown = ShownRows();
        const auto found = std::find(shown.begin(), shown.end(), row->Row());
        return found == shown.end() ? -1 : static_cast<int>(found - shown.begin());
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (const std::int64_t row : ShownRows())
            if (QAccessibleInterface *iface = Row(row); iface->rect().contains(x, y))
                return iface;
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const LogView *log = Log();
        return log->hasFocus() && log->CurrentRow() >= 0 ? Row(log->CurrentRow()) : nullptr;
    }

    // Scrolling by the line and by the page, as the scroll bar's arrows and
    // trough do; the current row stays.
    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << scrollUpAction() << scrollDownAction()
                                                << previousPageAction() << nextPageAction();
    }
    void doAction(const QString &action) override
    {
        LogView *log = Log();
        const std::int64_t first = log->FirstVisibleRow();
        if (action == scrollUpAction())
            log->ScrollToRow(first - 1);
        else if (action == scrollDownAction())
            log->ScrollToRow(first + 1);
        else if (action == previousPageAction())
            log->ScrollToRow(first - log->RowsPerPage());
        else if (action == nextPageAction())
            log->ScrollToRow(first + log->RowsPerPage());
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The rows in sight, and the current row where it is out of sight.
    std::vector<std::int64_t> ShownRows() const
    {
        const LogView *log = Log();
        const std::int64_t first = log->FirstVisibleRow();
        const std::int64_t end = std::min(log->RowCount(), first + log->RowsPerPage());
        std::vector<std::int64_t> rows;
        const std::int64_t current = log->CurrentRow();
        if (current >= 0 && current < first)
            rows.push_back(current);
        for (std::int64_t row = first; row < end; ++row)
            rows.push_back(row);
        if (current >= end)
            rows.push_back(current);
        return rows;
    }

    QAccessibleInterface *Row(std::int64_t row) const
    {
        auto found = rows_.find(row);
        if (found == rows_.end())
            found = rows_.emplace(row, Register(new LogRowAccessible(Log(), row))).first;
        return QAccessible::accessibleInterface(found->second);
    }

    void Forget(std::map<std::int64_t, QAccessible::Id>::iterator row)
    {
        Notify(QAccessible::accessibleInterface(row->second), QAccessible::ObjectDestroyed);
        QAccessible::deleteAccessibleInterface(row->second);
        rows_.erase(row);
    }

    // Tells the reader what changed since the last call: rows that left and
    // came into sight, the line count, the rows whose selection changed, the
    // current row, and the focus on it.
    void Sync()
    {
        LogView *log = Log();
        const std::int64_t count = log->RowCount();
        // A log with fewer lines was emptied: its rows hold other lines now.
        if (count < rowCount_)
            while (!rows_.empty())
                Forget(rows_.begin());
        const std::vector<std::int64_t> shown = ShownRows();
        for (auto row = rows_.begin(); row != rows_.end();) {
            const auto next = std::next(row);
            if (!std::binary_search(shown.begin(), shown.end(), row->first))
                Forget(row);
            row = next;
        }
        for (const std::int64_t row : shown) {
            if (rows_.count(row) == 0)
                Notify(Row(row), QAccessible::ObjectCreated);
        }
        if (count != rowCount_) {
            rowCount_ = count;
            Notify(this, QAccessible::DescriptionChanged);
        }

        const LineSelection &selection = log->Selection();
        for (const auto &[row, id] : rows_) {
            const bool selected = selection.Contains(row);
            if (selected != selection_.Contains(row))
                Notify(QAccessible::accessibleInterface(id),
                       selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
        }
        const std::int64_t current = selection.Current();
        const std::int64_t lastCurrent = selection_.Current();
        const bool focused = log->hasFocus();
        if (focused && current >= 0 && current != lastCurrent) {
            Notify(Row(current), QAccessible::Focus);
        } else if (focused && !focused_ && current >= 0) {
            // Qt announces the focus on the log itself after its focus-in event;
            // the current row's comes after that.
            const QAccessible::Id id = rows_.at(current);
            QMetaObject::invokeMethod(
                log,
                [id, log] {
                    QAccessibleInterface *row = QAccessible::accessibleInterface(id);
                    if (row != nullptr && row->isValid() && log->hasFocus())
                        Notify(row, QAccessible::Focus);
                },
                Qt::QueuedConnection);
        }
        selection_ = selection;
        focused_ = focused;
    }

    mutable std::map<std::int64_t, QAccessible::Id> rows_;
    QMetaObject::Connection connection_;
    // What the reader was last told.
    std::int64_t rowCount_;
    LineSelection selection_;
    bool focused_;
};

QString MarkText(std::int32_t mark)
{
    switch (mark) {
    case CellFree:
        return QCoreApplication::translate("placecount::CounterAccessibility", "пусто");
    case CellTreasure:
        return QCoreApplication::translate("placecount::CounterAccessibility", "клад");
    default:
        return QCoreApplication::translate("placecount::CounterAccessibility", "вне поля");
    }
}

// A read-only cell of a table widget that has no widget of its own, by its
// row and column; a subclass gives its name and where it stands.
class TableCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TableCell(QWidget *table, int row, int column) : table_(table), row_(row), column_(column) {}

    bool isValid() const override { return table_ != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return WindowOf(table_); }
    QAccessibleInterface *parent() const override { return Interface(table_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString &) override {}

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invalid = !isValid();
        s.readOnly = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return Interface(table_); }

protected:
    // Null once the table has gone.
    QWidget *Table() const { return table_; }

private:
    QPointer<QWidget> table_;
    int row_;
    int column_;
};

// A widget read as a table of cells that have no widgets of their own. Each
// cell's interface is made when first asked for and kept until the table
// goes; a subclass gives the counts, the descriptions and how a cell is made.
class CellTable : public QAccessibleWidget, public desktop::ReadOnlyTable {
public:
    explicit CellTable(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Table) {}

    ~CellTable() override
    {
        for (const auto &[index, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The cells, row by row.
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / columnCount(), index % columnCount());
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *cell = dynamic_cast<const TableCell *>(child);
        if (cell == nullptr || !cell->isValid() || cell->table() != this)
            return -1;
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        QAccessible::Id &id = cells_[row * columnCount() + column];
        if (id == 0)
            id = Register(MakeCell(row, column));
        return QAccessible::accessibleInterface(id);
    }

protected:
    virtual TableCell *MakeCell(int row, int column) const = 0;

private:
    // By row * columnCount() + column. Cells of rows that go are kept: the
    // rows come back with the field.
    mutable std::map<int, QAccessible::Id> cells_;
};

// One cell of the grid, named by its column, row and mark.
class GridCellAccessible final : public TableCell {
public:
    GridCellAccessible(FieldGrid *grid, int column, int row) : TableCell(grid, row, column) {}

    QString text(QAccessible::Text t) const override
    {
        const FieldGrid *grid = Grid();
        if (t != QAccessible::Name || grid == nullptr)
            return {};
        return QCoreApplication::translate("placecount::CounterAccessibility",
                                           "Столбец %1, строка %2, %3")
            .arg(columnIndex() + 1)
            .arg(rowIndex() + 1)
            .arg(MarkText(grid->Mark(columnIndex(), rowIndex())));
    }

    QRect rect() const override
    {
        const FieldGrid *grid = Grid();
        if (grid == nullptr)
            return {};
        const QRect cell = FieldGrid::CellRect(columnIndex(), rowIndex());
        return {grid->mapToGlobal(cell.topLeft()), cell.size()};
    }

private:
    FieldGrid *Grid() const { return static_cast<FieldGrid *>(Table()); }
};

// The grid as a table of all its 12 x 12 cells, row by row; a cell whose mark
// changes announces its new name once the marks hold still.
class GridAccessible final : public CellTable {
public:
    // A long run shows new marks many times a second. A name change for every
    // changed cell at each would bury a screen reader, which handles each with
    // calls back into the busy program: orca fell minutes behind and said
    // nothing of the run's end. The cells are told of once the marks have
    // held still this long: at a box, or after the run.
    static constexpr int SettleMs = 250;

    explicit GridAccessible(FieldGrid *grid) : CellTable(grid), settle_(new QTimer(grid))
    {
        for (int column = 0; column < MaxBoardSide; ++column)
            for (int row = 0; row < MaxBoardSide; ++row)
                MarkAt(announced_, column, row) = grid->Mark(column, row);
        settle_->setSingleShot(true);
        settle_->setInterval(SettleMs);
        QObject::connect(settle_, &QTimer::timeout, settle_, [this] { Sync(); });
        connection_ =
            QObject::connect(grid, &FieldGrid::MarksShown, settle_, [this] { settle_->start(); });
    }

    ~GridAccessible() override
    {
        QObject::disconnect(connection_);
        delete settle_;
    }

    FieldGrid *Grid() const { return static_cast<FieldGrid *>(widget()); }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint point = Grid()->mapFromGlobal(QPoint(x, y));
        for (int index = 0; index < MaxCellCount; ++index)
            if (FieldGrid::CellRect(index % MaxBoardSide, index / MaxBoardSide).contains(point))
                return child(index);
        return nullptr;
    }

    // QAccessibleTableInterface
    int columnCount() const override { return MaxBoardSide; }
    int rowCount() const override { return MaxBoardSide; }
    QString columnDescription(int column) const override
    {
        return QCoreApplication::translate("placecount::CounterAccessibility", "Столбец %1")
            .arg(column + 1);
    }
    QString rowDescription(int row) const override
    {
        return QCoreApplication::translate("placecount::CounterAccessibility", "Строка %1")
            .arg(row + 1);
    }

protected:
    TableCell *MakeCell(int row, int column) const override
    {
        return new GridCellAccessible(Grid(), column, row);
    }

private:
    void Sync()
    {
        const FieldGrid *grid = Grid();
        for (int column = 0; column < MaxBoardSide; ++column) {
            for (int row = 0; row < MaxBoardSide; ++row) {
                std::int32_t &told = MarkAt(announced_, column, row);
                if (told == grid->Mark(column, row))
                    continue;
                told = grid->Mark(column, row);
                Notify(cellAt(row, column), QAccessible::NameChanged);
            }
        }
    }

    // The grid's child, so it may go first when the grid does.
    QPointer<QTimer> settle_;
    QMetaObject::Connection connection_;
    // The marks the reader was last told of.
    FieldMarks announced_{};
};

// One cell of the counts chart's table, by row and column; its name is its
// text. It stands where the chart does, which draws no cells. Focusing it
// points the chart at its row and gives the chart the keys, as a click and
// the arrow keys would; "Копировать" copies its row's count.
class ChartCellAccessible final : public TableCell, public QAccessibleActionInterface {
public:
    ChartCellAccessible(CountChart *chart, int row, int column) : TableCell(chart, row, column) {}

    bool isValid() const override
    {
        const CountChart *chart = Chart();
        return chart != nullptr
               && static_cast<std::size_t>(rowIndex()) < chart->Figures().Rows.size();
    }
    QString text(QAccessible::Text t) const override
    {
        const CountChart *chart = Chart();
        return t == QAccessible::Name && chart != nullptr
                   ? chart->CellText(rowIndex(), columnIndex())
                   : QString();
    }
    QRect rect() const override
    {
        const CountChart *chart = Chart();
        return chart != nullptr ? QRect(chart->mapToGlobal(QPoint(0, 0)), chart->size()) : QRect();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = TableCell::state();
        const CountChart *chart = Chart();
        s.invisible = chart == nullptr || !chart->isVisible();
        s.focusable = true;
        s.focused = chart != nullptr && chart->hasFocus() && chart->PointedRow() == rowIndex();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return TableCell::interface_cast(type);
    }

    QStringList actionNames() const override { return {setFocusAction(), CountChart::CopyText()}; }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == CountChart::CopyText())
            return {QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText)};
        return {};
    }
    void doAction(const QString &action) override
    {
        CountChart *chart = Chart();
        if (chart == nullptr || !isValid())
            return;
        if (action == setFocusAction()) {
            chart->PointAt(rowIndex());
            chart->activateWindow();
            chart->setFocus(Qt::OtherFocusReason);
        } else if (action == CountChart::CopyText()) {
            chart->CopyRow(rowIndex());
        }
    }

private:
    CountChart *Chart() const { return static_cast<CountChart *>(Table()); }
};

// The counts chart as a table: a row per treasure count of the field, with
// the count, its placements and the time of a run; its description says what
// the chart says beside the current count's mark. Its rows change with the
// field, its times with the rate: a reader is told the table changed. While
// the chart has the keys, the pointed row's count is the focused cell.
class ChartAccessible final : public CellTable {
public:
    explicit ChartAccessible(CountChart *chart) : CellTable(chart)
    {
        connections_[0] = QObject::connect(chart, &CountChart::FiguresShown, chart, [this] {
            QAccessibleTableModelChangeEvent event(this,
                                                   QAccessibleTableModelChangeEvent::ModelReset);
            QAccessible::updateAccessibility(&event);
            Notify(this, QAccessible::DescriptionChanged);
        });
        connections_[1] = QObject::connect(chart, &CountChart::PointedChanged, chart, [this] {
            if (QAccessibleInterface *cell = focusChild())
                Notify(cell, QAccessible::Focus);
        });
    }

    ~ChartAccessible() override
    {
        for (const QMetaObject::Connection &connection : connections_)
            QObject::disconnect(connection);
    }

    CountChart *Chart() const { return static_cast<CountChart *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return Chart()->MarkText(Chart()->Figures().Current);
        return CellTable::text(t);
    }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override
    {
        const CountChart *chart = Chart();
        return chart->hasFocus() ? cellAt(chart->PointedRow(), CountChart::CountColumn) : nullptr;
    }

    // QAccessibleTableInterface
    int columnCount() const override { return CountChart::ColumnCount; }
    int rowCount() const override { return static_cast<int>(Chart()->Figures().Rows.size()); }
    QString columnDescription(int column) const override { return CountChart::ColumnText(column); }
    QString rowDescription(int row) const override
    {
        return Chart()->CellText(row, CountChart::TreasuresColumn);
    }

protected:
    TableCell *MakeCell(int row, int column) const override
    {
        return new ChartCellAccessible(Chart(), row, column);
    }

private:
    QMetaObject::Connection connections_[2];
};

}  // namespace

std::span<const desktop::AccessibleMaker> CounterAccessibles()
{
    static constexpr desktop::AccessibleMaker makers[] = {
        // The counter's window is a plain widget, which Qt would offer as a mere
        // client area: a reader announces a window as a window.
        desktop::WidgetWithRole<CounterWindow, QAccessible::Window>(),
        desktop::MakerOf<LogAccessible, LogView>(),
        desktop::MakerOf<GridAccessible, FieldGrid>(),
        desktop::MakerOf<ChartAccessible, CountChart>(),
    };
    return makers;
}

void AnnounceName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);  // announces the change itself
        return;
    }
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString LogLinesText(std::int64_t lines)
{
    return QCoreApplication::translate("placecount::CounterAccessibility", "В журнале %1 строк",
                                       nullptr, PluralCount(lines))
        .arg(lines);
}

QString RunEndText(std::optional<std::int64_t> count, std::int64_t linesLogged,
                   std::int64_t linesTotal)
{
    const QString run =
        count ? CountLabel::AccessibleText(
            QCoreApplication::translate("placecount::CounterWindow", "Число вариантов"),
            QString::number(*count))
              : QCoreApplication::translate("placecount::CounterWindow",
                                            "Размещение прервано, записано строк: %1")
                    .arg(linesLogged);
    return run + QStringLiteral(". ") + LogLinesText(linesTotal);
}

QString ClosedFormText(const QString &exact, const QString &approx, std::int64_t linesTotal)
{
    return CountLabel::AccessibleText(
               QCoreApplication::translate("placecount::CounterWindow", "Число вариантов"), exact)
           + QStringLiteral(". ")
           + CountLabel::AccessibleText(QCoreApplication::translate("placecount::CounterWindow",
                                                                    "Число вариантов приближённо"),
                                        approx)
           + QStringLiteral(". ") + LogLinesText(linesTotal);
}

}  // namespace placecount

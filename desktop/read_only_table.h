// A table a screen reader reads but cannot select in: the selection part of
// QAccessibleTableInterface, answered once for every such table. A subclass
// gives the table's contents (caption, summary, cells, counts, descriptions).
#pragma once

#include <QAccessibleTableInterface>

namespace desktop {

class ReadOnlyTable : public QAccessibleTableInterface {
public:
    // Nothing is selected, and nothing can be.
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // The table tells of its changes by its own events, not through a model.
    void modelChange(QAccessibleTableModelChangeEvent *) override {}
};

}  // namespace desktop

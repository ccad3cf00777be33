// The chart of the placements of every treasure count on the current field:
// one curve on a logarithmic scale, read as placements on the left axis and,
// on the right, as the time a run without boxes of each would take on this
// machine, with the time bands from under a second to beyond a lifetime lying
// where those times do and named in a legend below. The current treasure count
// is marked with its exact count and its time; the count under the mouse, or
// the one the arrow keys move to while the chart has the focus, likewise.
// Ctrl+C and "Копировать" in its context menu copy that count's every digit.
// It only draws the figures it is given; a screen reader reads the same
// figures as a table, one row per count.
#pragma once

#include "chart_figures.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QAreaSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLabel;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace placecount {

class CountChart : public QWidget {
    Q_OBJECT
public:
    // The table's columns for a screen reader.
    enum Column { TreasuresColumn, CountColumn, TimeColumn, ColumnCount };

    explicit CountChart(QWidget *parent = nullptr);

    // Draws these figures, replacing the last; the pointed row goes.
    void ShowFigures(ChartFigures figures);
    const ChartFigures &Figures() const { return figures_; }

    // A cell of the table: the treasure count, the exact count with every
    // digit, or the estimated time; empty outside the rows.
    QString CellText(int row, int column) const;
    // The estimated time of a run: "около 9 с", or that it is being estimated.
    static QString TimeText(const std::optional<long double> &seconds);
    // A column's heading.
    static QString ColumnText(int column);
    // What the chart says beside a row's mark, on one line: "18 кладов:
    // 9 075 135 300, около 9 с", the digits grouped as the locale groups them;
    // empty outside the rows.
    QString MarkText(int row) const;

    // The row the mouse or the keys point at; -1 for none.
    int PointedRow() const { return pointed_; }
    // Points at row (clamped to the rows), or at none for -1.
    void PointAt(int row);
    // The row Ctrl+C and the menu copy: the pointed one, else the current one.
    int CopiedRow() const { return pointed_ >= 0 ? pointed_ : figures_.Current; }
    // Puts row's count, every digit and no separator, on the clipboard;
    // nothing outside the rows.
    void CopyRow(int row) const;
    // "Копировать", in the user's language.
    static QString CopyText();

signals:
    // New figures are drawn: the rows, their times or the current row changed.
    void FiguresShown();
    // The pointed row changed.
    void PointedChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct MarkLabel {
        QScatterSeries *Mark;
        QGraphicsRectItem *Box;
        QGraphicsSimpleTextItem *Text;
    };
    MarkLabel NewMark(const QColor &colour, const char *name);
    // The axes' ticks for the plot's height, and the labels at their marks.
    void Relayout();
    void SetTicks(QCategoryAxis *axis, const std::vector<AxisTick> &ticks);
    // A vertical axis's title and tick labels, drawn here rather than by the
    // axis, which cuts a label short where its own layout leaves too little
    // room; the room they take beside the plot, in pixels.
    struct AxisText {
        QCategoryAxis *Axis;
        QGraphicsSimpleTextItem *Title;
        std::vector<QGraphicsSimpleTextItem *> Labels;
    };
    qreal DrawAxisText(AxisText &text, const std::vector<AxisTick> &ticks, bool left);
    void PlaceMark(MarkLabel &label, int row, bool above);
    // What MarkText says, as lines of at most room pixels where they can be:
    // the count and the time on lines of their own where both do not fit on
    // one, a long count broken between its digit groups.
    QStringList MarkLines(int row, qreal room) const;
    void DrawBands();
    void ShowLegend();

    ChartFigures figures_;
    int top_ = 1;
    int pointed_ = -1;
    bool relaying_ = false;
    QChartView *view_;
    QChart *chart_;
    QLabel *legend_;
    QValueAxis *treasureAxis_;
    QCategoryAxis *countAxis_;
    QCategoryAxis *timeAxis_;
    QLineSeries *counts_;
    AxisText countText_{};
    AxisText timeText_{};
    MarkLabel current_;
    MarkLabel pointedMark_;
    QAction *copyAction_;
    // One per TimeBand, from UnderSecond on.
    std::vector<QAreaSeries *> bands_;
};

}  // namespace placecount

// The chart of the placements of every treasure count on the current field, on
// a logarithmic axis, with the time a run without boxes of each would take on
// this machine against bands from under a second to beyond a lifetime, and the
// current treasure count marked. It only draws the figures it is given; a
// screen reader reads the same figures as a table, one row per count.
#pragma once

#include "chart_figures.h"

#include <QString>
#include <QWidget>

class QAreaSeries;
class QChart;
class QChartView;
class QLineSeries;
class QLogValueAxis;
class QScatterSeries;
class QValueAxis;

namespace placecount {

class CountChart : public QWidget {
    Q_OBJECT
public:
    // The table's columns for a screen reader.
    enum Column { TreasuresColumn, CountColumn, TimeColumn, ColumnCount };

    explicit CountChart(QWidget *parent = nullptr);

    // Draws these figures, replacing the last.
    void ShowFigures(ChartFigures figures);
    const ChartFigures &Figures() const { return figures_; }

    // A cell of the table: the treasure count, the exact count with every
    // digit, or the estimated time; empty outside the rows.
    QString CellText(int row, int column) const;
    // The estimated time of a run: "около 9 с", or that it is being estimated.
    static QString TimeText(const std::optional<long double> &seconds);
    // A column's heading.
    static QString ColumnText(int column);

signals:
    // New figures are drawn: the rows, their times or the current row changed.
    void FiguresShown();

private:
    void DrawBands(double first, double last, double lowest, double highest);

    ChartFigures figures_;
    QChartView *view_;
    QChart *chart_;
    QValueAxis *treasureAxis_;
    QLogValueAxis *countAxis_;
    QLogValueAxis *timeAxis_;
    QLineSeries *counts_;
    QScatterSeries *currentCount_;
    QLineSeries *times_;
    QScatterSeries *currentTime_;
    // One per TimeBand, from UnderSecond on.
    std::vector<QAreaSeries *> bands_;
};

}  // namespace placecount

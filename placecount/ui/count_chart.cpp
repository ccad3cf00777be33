#include "count_chart.h"

#include "translated_text.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <utility>

namespace placecount {

namespace {

constexpr TimeBand Bands[] = {TimeBand::UnderSecond,    TimeBand::UnderMinute,
                              TimeBand::UnderHour,      TimeBand::UnderDay,
                              TimeBand::WithinLifetime, TimeBand::BeyondLifetime};

QString BandName(TimeBand band)
{
    const int lifetime = static_cast<int>(LifetimeYears);
    switch (band) {
    case TimeBand::UnderSecond:
        return CountChart::tr("меньше секунды");
    case TimeBand::UnderMinute:
        return CountChart::tr("до минуты");
    case TimeBand::UnderHour:
        return CountChart::tr("до часа");
    case TimeBand::UnderDay:
        return CountChart::tr("до суток");
    case TimeBand::WithinLifetime:
        return CountChart::tr("до %1 лет").arg(lifetime);
    case TimeBand::BeyondLifetime:
        break;
    }
    return CountChart::tr("дольше жизни (%1 лет)").arg(lifetime);
}

// Light enough for the lines to read over them: green for quick, red for never.
QColor BandColour(TimeBand band)
{
    static constexpr QRgb Colours[] = {0xd8f0d0, 0xe8f4c8, 0xf8f0c0, 0xf8dcb8, 0xf4c8c0, 0xd8c0c8};
    return QColor::fromRgb(Colours[static_cast<std::size_t>(band)]);
}

// A log axis over whole powers of ten from 10^lowest to 10^highest, labelled
// at no more than about six of them: the base is a power of ten as large as
// that needs.
void SetDecades(QLogValueAxis *axis, int lowest, int highest)
{
    constexpr int MostLabels = 6;
    const int step = std::max(1, (highest - lowest + MostLabels - 2) / (MostLabels - 1));
    const int first = static_cast<int>(std::floor(static_cast<double>(lowest) / step)) * step;
    const int last = static_cast<int>(std::ceil(static_cast<double>(highest) / step)) * step;
    axis->setBase(std::pow(10.0, step));
    axis->setRange(std::pow(10.0, first), std::pow(10.0, std::max(last, first + step)));
}

}  // namespace

CountChart::CountChart(QWidget *parent)
    : QWidget(parent), view_(new QChartView(new QChart, this)), chart_(view_->chart()),
      treasureAxis_(new QValueAxis(this)), countAxis_(new QLogValueAxis(this)),
      timeAxis_(new QLogValueAxis(this)), counts_(new QLineSeries(this)),
      currentCount_(new QScatterSeries(this)), times_(new QLineSeries(this)),
      currentTime_(new QScatterSeries(this))
{
    // The view is made with its chart: one made without makes a chart of its
    // own, which setChart would let go of without deleting.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setRenderHint(QPainter::Antialiasing);
    chart_->setMargins(QMargins(2, 2, 2, 2));
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->legend()->setFont(font());

    treasureAxis_->setTitleText(tr("Число кладов"));
    treasureAxis_->setLabelFormat(QStringLiteral("%d"));
    treasureAxis_->setTickType(QValueAxis::TicksDynamic);
    countAxis_->setTitleText(tr("Число вариантов"));
    countAxis_->setLabelFormat(QStringLiteral("%g"));
    timeAxis_->setTitleText(tr("Время, с"));
    timeAxis_->setLabelFormat(QStringLiteral("%g"));
    for (QAbstractAxis *axis :
         {static_cast<QAbstractAxis *>(treasureAxis_), static_cast<QAbstractAxis *>(countAxis_),
          static_cast<QAbstractAxis *>(timeAxis_)}) {
        axis->setLabelsFont(font());
        axis->setTitleFont(font());
    }
    chart_->addAxis(treasureAxis_, Qt::AlignBottom);
    chart_->addAxis(countAxis_, Qt::AlignLeft);
    chart_->addAxis(timeAxis_, Qt::AlignRight);

    // The bands first, so that the lines are drawn over them.
    for (const TimeBand band : Bands) {
        auto *area = new QAreaSeries(new QLineSeries(this), new QLineSeries(this));
        area->setParent(this);
        area->setName(BandName(band));
        area->setColor(BandColour(band));
        area->setBorderColor(BandColour(band));
        bands_.push_back(area);
    }
    counts_->setObjectName(QStringLiteral("counts"));
    counts_->setName(tr("Число вариантов"));
    currentCount_->setObjectName(QStringLiteral("currentCount"));
    times_->setObjectName(QStringLiteral("times"));
    times_->setName(tr("Время перебора"));
    currentTime_->setObjectName(QStringLiteral("currentTime"));
    // Each axis in its line's colour, so that one tells which is which.
    const QColor countColour(0x1f, 0x4f, 0xbf);
    const QColor timeColour(0xa0, 0x30, 0x00);
    counts_->setColor(countColour);
    countAxis_->setLabelsColor(countColour);
    countAxis_->setTitleBrush(countColour);
    times_->setColor(timeColour);
    timeAxis_->setLabelsColor(timeColour);
    timeAxis_->setTitleBrush(timeColour);
    for (QScatterSeries *current : {currentCount_, currentTime_}) {
        current->setMarkerSize(9);
        current->setColor(Qt::red);
    }
    for (QAreaSeries *area : bands_) {
        chart_->addSeries(area);
        area->attachAxis(treasureAxis_);
        area->attachAxis(timeAxis_);
    }
    const std::pair<QXYSeries *, QLogValueAxis *> lines[] = {{counts_, countAxis_},
                                                             {currentCount_, countAxis_},
                                                             {times_, timeAxis_},
                                                             {currentTime_, timeAxis_}};
    for (const auto &[series, axis] : lines) {
        chart_->addSeries(series);
        series->attachAxis(treasureAxis_);
        series->attachAxis(axis);
    }
    for (QScatterSeries *current : {currentCount_, currentTime_})
        for (QLegendMarker *marker : chart_->legend()->markers(current))
            marker->setVisible(false);
    // No tab stop: the window's tab order stays its controls'; a screen
    // reader reaches the chart's table without the focus.
    for (QWidget *part : findChildren<QWidget *>())
        part->setFocusPolicy(Qt::NoFocus);
}

void CountChart::ShowFigures(ChartFigures figures)
{
    figures_ = std::move(figures);
    QList<QPointF> counts;
    QList<QPointF> times;
    double highestCount = 10;
    double lowestTime = 1e-3;
    double highestTime = 10;
    for (const ChartRow &row : figures_.Rows) {
        const double count = row.Count.convert_to<double>();
        counts.append({static_cast<double>(row.K), count});
        highestCount = std::max(highestCount, count);
        if (row.Seconds) {
            const double seconds = static_cast<double>(*row.Seconds);
            times.append({static_cast<double>(row.K), seconds});
            lowestTime = std::min(lowestTime, seconds);
            highestTime = std::max(highestTime, seconds);
        }
    }
    counts_->replace(counts);
    times_->replace(times);
    const auto current = static_cast<qsizetype>(figures_.Current);
    currentCount_->replace(current >= 0 && current < counts.size() ? QList{counts[current]}
                                                                   : QList<QPointF>{});
    currentTime_->replace(current >= 0 && current < times.size() ? QList{times[current]}
                                                                 : QList<QPointF>{});

    const double first = figures_.Rows.empty() ? 1 : figures_.Rows.front().K;
    const double last = figures_.Rows.empty() ? 2 : figures_.Rows.back().K;
    treasureAxis_->setRange(first, last);
    // Ticks on whole treasure counts, at most about six of them.
    treasureAxis_->setTickAnchor(0);
    treasureAxis_->setTickInterval(std::max(1.0, std::ceil((last - first) / 6.0)));
    SetDecades(countAxis_, 0, static_cast<int>(std::ceil(std::log10(highestCount))));
    // A decade beyond the quickest and the slowest run.
    SetDecades(timeAxis_, static_cast<int>(std::floor(std::log10(lowestTime))) - 1,
               static_cast<int>(std::ceil(std::log10(highestTime))) + 1);
    DrawBands(first, last, timeAxis_->min(), timeAxis_->max());
    emit FiguresShown();
}

void CountChart::DrawBands(double first, double last, double lowest, double highest)
{
    double bottom = lowest;
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        const double top = std::min(static_cast<double>(BandEnd(Bands[i])), highest);
        QList<QPointF> upper;
        QList<QPointF> lower;
        if (top > bottom) {
            upper = {{first, top}, {last, top}};
            lower = {{first, bottom}, {last, bottom}};
        }
        bands_[i]->upperSeries()->replace(upper);
        bands_[i]->lowerSeries()->replace(lower);
        bands_[i]->setVisible(top > bottom);
        bottom = std::max(bottom, top);
    }
}

QString CountChart::CellText(int row, int column) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= figures_.Rows.size())
        return {};
    const ChartRow &figures = figures_.Rows[static_cast<std::size_t>(row)];
    switch (column) {
    case TreasuresColumn:
        return QString::number(figures.K);
    case CountColumn:
        return QString::fromStdString(figures.Count.str());
    case TimeColumn:
        return TimeText(figures.Seconds);
    default:
        return {};
    }
}

QString CountChart::TimeText(const std::optional<long double> &seconds)
{
    return seconds ? Translated(DurationText(*seconds, LocaleNumberFormat()))
                   : tr("время оценивается");
}

QString CountChart::ColumnText(int column)
{
    switch (column) {
    case TreasuresColumn:
        return tr("Число кладов");
    case CountColumn:
        return tr("Число вариантов");
    case TimeColumn:
        return tr("Время без показа по одному");
    default:
        return {};
    }
}

}  // namespace placecount

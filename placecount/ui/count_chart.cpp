#include "count_chart.h"

#include "translated_text.h"

#include <QAction>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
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

// Light enough for the curve to read over them: green for quick, red for never.
QColor BandColour(TimeBand band)
{
    static constexpr QRgb Colours[] = {0xd8f0d0, 0xe8f4c8, 0xf8f0c0, 0xf8dcb8, 0xf4c8c0, 0xd8c0c8};
    return QColor::fromRgb(Colours[static_cast<std::size_t>(band)]);
}

double Decade(const BigInt &count)
{
    return std::log10(count.convert_to<double>());
}

// Space between a mark and its label, and inside the label's box.
constexpr qreal MarkGap = 7;
constexpr qreal LabelPadding = 2;
// Beside the plot: the axis's tick marks before a tick label, the gap between
// the labels and the axis's title, and the title to the chart's edge.
constexpr qreal TickRoom = 7;
constexpr qreal TitleGap = 4;
constexpr qreal OuterGap = 4;

}  // namespace

CountChart::CountChart(QWidget *parent)
    : QWidget(parent), view_(new QChartView(new QChart, this)), chart_(view_->chart()),
      legend_(new QLabel(this)), treasureAxis_(new QValueAxis(this)),
      countAxis_(new QCategoryAxis(this)), timeAxis_(new QCategoryAxis(this)),
      counts_(new QLineSeries(this)), current_(NewMark(Qt::red, "currentCount")),
      pointedMark_(NewMark(QColor(0x20, 0x20, 0x20), "pointedCount")),
      copyAction_(new QAction(CopyText(), this))
{
    // The view is made with its chart: one made without makes a chart of its
    // own, which setChart would let go of without deleting.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(view_, 1);
    layout->addWidget(legend_);
    legend_->setObjectName(QStringLiteral("legend"));
    legend_->setWordWrap(true);
    legend_->setTextFormat(Qt::RichText);
    legend_->setContentsMargins(4, 0, 4, 2);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->viewport()->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);
    chart_->setMargins(QMargins(2, 2, 2, 2));
    // The chart's face fills the view, so that the axes' texts drawn at its
    // edges stand on it.
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    chart_->setBackgroundRoundness(0);
    // The bands are named in a legend of the chart's own, which wraps where
    // the chart's would cut its names.
    chart_->legend()->hide();

    treasureAxis_->setTitleText(tr("Число кладов"));
    treasureAxis_->setLabelFormat(QStringLiteral("%d"));
    treasureAxis_->setTickType(QValueAxis::TicksDynamic);
    timeAxis_->setGridLineVisible(false);
    for (QCategoryAxis *axis : {countAxis_, timeAxis_}) {
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        axis->setLabelsVisible(false);
    }
    for (QAbstractAxis *axis :
         {static_cast<QAbstractAxis *>(treasureAxis_), static_cast<QAbstractAxis *>(countAxis_),
          static_cast<QAbstractAxis *>(timeAxis_)}) {
        axis->setLabelsFont(font());
        axis->setTitleFont(font());
    }
    chart_->addAxis(treasureAxis_, Qt::AlignBottom);
    chart_->addAxis(countAxis_, Qt::AlignLeft);
    chart_->addAxis(timeAxis_, Qt::AlignRight);
    // Each axis in a colour of its own, the curve in the count's.
    const QColor countColour(0x1f, 0x4f, 0xbf);
    const QColor timeColour(0xa0, 0x30, 0x00);
    countAxis_->setLabelsColor(countColour);
    timeAxis_->setLabelsColor(timeColour);
    countText_ = {countAxis_, new QGraphicsSimpleTextItem(tr("Число вариантов"), chart_), {}};
    timeText_ = {timeAxis_, new QGraphicsSimpleTextItem(tr("Время перебора"), chart_), {}};
    for (const AxisText *text : {&countText_, &timeText_}) {
        text->Title->setFont(font());
        text->Title->setBrush(text->Axis->labelsColor());
    }
    // Read upwards on the left and downwards on the right, as the plot's
    // two sides face.
    countText_.Title->setRotation(-90);
    timeText_.Title->setRotation(90);
    counts_->setObjectName(QStringLiteral("counts"));
    counts_->setColor(countColour);

    // The bands first, so that the curve is drawn over them.
    for (const TimeBand band : Bands) {
        auto *area = new QAreaSeries(new QLineSeries(this), new QLineSeries(this));
        area->setParent(this);
        area->setName(BandName(band));
        area->setColor(BandColour(band));
        area->setBorderColor(BandColour(band));
        chart_->addSeries(area);
        area->attachAxis(treasureAxis_);
        area->attachAxis(countAxis_);
        bands_.push_back(area);
    }
    // The time axis is the count axis read at the rate: it carries no series
    // of its own, only this empty one, so that it is laid out and drawn.
    auto *timeScale = new QLineSeries(this);
    QXYSeries *const allSeries[] = {counts_, current_.Mark, pointedMark_.Mark, timeScale};
    for (QXYSeries *series : allSeries) {
        chart_->addSeries(series);
        series->attachAxis(treasureAxis_);
        series->attachAxis(series == timeScale ? timeAxis_ : countAxis_);
    }
    for (const MarkLabel *label : {&current_, &pointedMark_}) {
        label->Box->setZValue(100);
        label->Text->setFont(font());
    }
    // Once the chart's layout is done: ticks changed within it leave the axes
    // the width of the old labels, and cut the new ones short.
    connect(chart_, &QChart::plotAreaChanged, this, &CountChart::Relayout, Qt::QueuedConnection);

    copyAction_->setObjectName(QStringLiteral("copy"));
    copyAction_->setShortcut(QKeySequence::Copy);
    copyAction_->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction_, &QAction::triggered, this, [this] { CopyRow(CopiedRow()); });
    addAction(copyAction_);
    // Not a tab stop, so that the window's tab order stays its controls'; a
    // click, or a screen reader's focus on a cell of its table, gives it the keys.
    for (QWidget *part : findChildren<QWidget *>())
        part->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::ClickFocus);
}

CountChart::MarkLabel CountChart::NewMark(const QColor &colour, const char *name)
{
    MarkLabel label{new QScatterSeries(this), new QGraphicsRectItem(chart_), nullptr};
    label.Text = new QGraphicsSimpleTextItem(label.Box);
    label.Mark->setObjectName(QString::fromLatin1(name));
    label.Mark->setMarkerSize(9);
    label.Mark->setColor(colour);
    label.Mark->setBorderColor(colour);
    label.Box->setBrush(QColor(255, 255, 255, 225));
    label.Box->setPen(QPen(colour, 1));
    label.Box->hide();
    return label;
}

void CountChart::ShowFigures(ChartFigures figures)
{
    figures_ = std::move(figures);
    if (static_cast<std::size_t>(pointed_ + 1) > figures_.Rows.size())
        pointed_ = -1;
    top_ = placecount::TopDecade(figures_);
    QList<QPointF> counts;
    for (const ChartRow &row : figures_.Rows)
        counts.append({static_cast<double>(row.K), Decade(row.Count)});
    counts_->replace(counts);

    const double first = figures_.Rows.empty() ? 1 : figures_.Rows.front().K;
    const double last = figures_.Rows.empty() ? 2 : figures_.Rows.back().K;
    treasureAxis_->setRange(first, last);
    // Ticks on whole treasure counts, at most about six of them.
    treasureAxis_->setTickAnchor(0);
    treasureAxis_->setTickInterval(std::max(1.0, std::ceil((last - first) / 6.0)));
    for (QCategoryAxis *axis : {countAxis_, timeAxis_})
        axis->setRange(0, top_);
    DrawBands();
    ShowLegend();
    Relayout();
    emit FiguresShown();
}

void CountChart::DrawBands()
{
    const double first = figures_.Rows.empty() ? 1 : figures_.Rows.front().K;
    const double last = figures_.Rows.empty() ? 2 : figures_.Rows.back().K;
    const std::vector<BandSpan> spans =
        BandSpans(top_, figures_.RunRate ? figures_.RunRate->PlacementsPerSecond : 0.0);
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        const auto span = std::find_if(spans.begin(), spans.end(),
                                       [&](const BandSpan &s) { return s.Band == Bands[i]; });
        QList<QPointF> upper;
        QList<QPointF> lower;
        if (span != spans.end()) {
            upper = {{first, span->Top}, {last, span->Top}};
            lower = {{first, span->Bottom}, {last, span->Bottom}};
        }
        bands_[i]->upperSeries()->replace(upper);
        bands_[i]->lowerSeries()->replace(lower);
        bands_[i]->setVisible(span != spans.end());
    }
}

void CountChart::ShowLegend()
{
    // Each band a swatch and its name that stay together; the legend wraps
    // between them.
    QStringList entries;
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        if (!bands_[i]->isVisible())
            continue;
        entries << QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;"
                                  "</span>&nbsp;%2")
                       .arg(BandColour(Bands[i]).name(),
                            BandName(Bands[i]).toHtmlEscaped().replace(QLatin1Char(' '),
                                                                       QStringLiteral("&nbsp;")));
    }
    legend_->setText(entries.join(QStringLiteral("&nbsp;&nbsp; ")));
    legend_->setVisible(!entries.isEmpty());
}

void CountChart::SetTicks(QCategoryAxis *axis, const std::vector<AxisTick> &ticks)
{
    QStringList labels;
    for (const AxisTick &tick : ticks)
        labels << Translated(tick.Label);
    bool same = labels == axis->categoriesLabels();
    for (std::size_t i = 0; same && i < ticks.size(); ++i)
        same = axis->endValue(labels[static_cast<qsizetype>(i)]) == ticks[i].Decade;
    if (same)
        return;
    for (const QString &label : axis->categoriesLabels())
        axis->remove(label);
    axis->setStartValue(ticks.empty() ? 0 : ticks.front().Decade - 1);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        axis->append(labels[static_cast<qsizetype>(i)], ticks[i].Decade);
}

qreal CountChart::DrawAxisText(AxisText &text, const std::vector<AxisTick> &ticks, bool left)
{
    const QRectF plot = chart_->plotArea();
    while (text.Labels.size() < ticks.size()) {
        auto *label = new QGraphicsSimpleTextItem(chart_);
        label->setFont(font());
        label->setBrush(text.Axis->labelsColor());
        text.Labels.push_back(label);
    }
    qreal widest = 0;
    for (std::size_t i = 0; i < text.Labels.size(); ++i) {
        QGraphicsSimpleTextItem *label = text.Labels[i];
        label->setVisible(i < ticks.size());
        if (i >= ticks.size())
            continue;
        label->setText(Translated(ticks[i].Label));
        const QSizeF size = label->boundingRect().size();
        widest = std::max(widest, size.width());
        // Both vertical axes share one range, and with it the count's mapping.
        const qreal y = chart_->mapToPosition(QPointF(0, ticks[i].Decade), counts_).y();
        label->setPos(left ? plot.left() - TickRoom - size.width() : plot.right() + TickRoom,
                      y - size.height() / 2);
    }
    const QRectF title = text.Title->boundingRect();
    const qreal room = TickRoom + widest + TitleGap + title.height();
    // Centred on the plot, its far side at the room's outer edge; rotated, the
    // title's width runs along the plot's height.
    const qreal middle = plot.center().y();
    if (left)
        text.Title->setPos(plot.left() - room, middle + title.width() / 2);
    else
        text.Title->setPos(plot.right() + room, middle - title.width() / 2);
    return room;
}

void CountChart::Relayout()
{
    // Setting the ticks may lay the chart out again, which calls here.
    if (relaying_)
        return;
    relaying_ = true;
    // A second pass draws the texts beside the plot their margins leave: done
    // here rather than when the chart next lays itself out, so that the plot
    // stands where it will be drawn as soon as the figures are shown.
    for (int pass = 0; pass < 2; ++pass) {
        const QRectF plot = chart_->plotArea();
        if (plot.height() <= 1)
            break;
        const ScaleExtent extent =
            ScaleExtentFor(top_, plot.height(), QFontMetricsF(font()).height());
        if (countAxis_->min() != extent.Bottom || countAxis_->max() != extent.Top)
            for (QCategoryAxis *axis : {countAxis_, timeAxis_})
                axis->setRange(extent.Bottom, extent.Top);
        const std::vector<AxisTick> countTicks = CountTicks(top_, extent.MinApart);
        const std::vector<AxisTick> timeTicks =
            figures_.RunRate
                ? TimeTicks(top_, figures_.RunRate->PlacementsPerSecond, extent.MinApart)
                : std::vector<AxisTick>{};
        // The axes keep their ticks and grid lines; their labels are drawn here.
        SetTicks(countAxis_, countTicks);
        SetTicks(timeAxis_, timeTicks);
        const qreal left = DrawAxisText(countText_, countTicks, true);
        const qreal right = DrawAxisText(timeText_, timeTicks, false);
        // The chart's margins hold the room the texts take beside the plot,
        // less what the axes' own tick marks already keep there.
        const QRectF whole = chart_->rect();
        const QMargins margins = chart_->margins();
        const qreal leftKept = plot.left() - whole.left() - margins.left();
        const qreal rightKept = whole.right() - plot.right() - margins.right();
        const QMargins wanted(
            std::max(static_cast<int>(std::ceil(left + OuterGap - leftKept)), 2), margins.top(),
            std::max(static_cast<int>(std::ceil(right + OuterGap - rightKept)), 2),
            margins.bottom());
        if (wanted == margins)
            break;
        chart_->setMargins(wanted);
        chart_->layout()->activate();
    }
    PlaceMark(current_, figures_.Current, true);
    PlaceMark(pointedMark_, pointed_ == figures_.Current ? -1 : pointed_, false);
    relaying_ = false;
}

void CountChart::PlaceMark(MarkLabel &label, int row, bool above)
{
    const QRectF plot = chart_->plotArea();
    if (row < 0 || static_cast<std::size_t>(row) >= figures_.Rows.size() || plot.width() < 1) {
        label.Mark->clear();
        label.Box->hide();
        return;
    }
    const ChartRow &figures = figures_.Rows[static_cast<std::size_t>(row)];
    const QPointF point(figures.K, Decade(figures.Count));
    label.Mark->replace(QList<QPointF>{point});
    label.Text->setText(MarkLines(row, plot.width() - 2 * LabelPadding).join(QLatin1Char('\n')));
    const QSizeF size = label.Text->boundingRect().size() + QSizeF(2, 2) * LabelPadding;
    const QPointF at = chart_->mapToPosition(point, counts_);
    // Left of the mark, where the curve is lower, unless there is no room.
    qreal x = at.x() - MarkGap - size.width();
    if (x < plot.left())
        x = at.x() + MarkGap;
    x = std::max(plot.left(), std::min(x, plot.right() - size.width()));
    qreal y = above ? at.y() - MarkGap - size.height() : at.y() + MarkGap;
    if (y < plot.top() || y + size.height() > plot.bottom())
        y = above ? at.y() + MarkGap : at.y() - MarkGap - size.height();
    y = std::max(plot.top(), std::min(y, plot.bottom() - size.height()));
    label.Box->setRect(QRectF(QPointF(0, 0), size));
    label.Box->setPos(x, y);
    label.Text->setPos(LabelPadding, LabelPadding);
    label.Box->show();
}

QStringList CountChart::MarkLines(int row, qreal room) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= figures_.Rows.size())
        return {};
    const ChartRow &figures = figures_.Rows[static_cast<std::size_t>(row)];
    const QFontMetricsF metrics(font());
    const auto fits = [&](const QString &line) { return metrics.horizontalAdvance(line) <= room; };
    const QString treasures = Translated(TreasuresText(figures.K)) + QLatin1Char(':');
    const QString time = TimeText(figures.Seconds);
    const QString separator = QString::fromStdString(LocaleNumberFormat().GroupSeparator);
    const QString grouped =
        QString::fromStdString(GroupDigits(figures.Count.str(), separator.toStdString()));
    const QString count = treasures + QLatin1Char(' ') + grouped;
    if (fits(count + QStringLiteral(", ") + time))
        return {count + QStringLiteral(", ") + time};
    if (fits(count))
        return {count, time};
    // The count's groups, as many a line as fit; without a group separator,
    // groups of three digits all the same.
    QStringList groups =
        separator.isEmpty()
            ? QString::fromStdString(GroupDigits(figures.Count.str(), " ")).split(QLatin1Char(' '))
            : grouped.split(separator);
    const QString joint = separator;
    QStringList lines{treasures};
    QString line;
    for (const QString &group : groups) {
        const QString longer = line.isEmpty() ? group : line + joint + group;
        if (!line.isEmpty() && !fits(longer)) {
            lines << line + joint;
            line = group;
        } else {
            line = longer;
        }
    }
    lines << line << time;
    return lines;
}

QString CountChart::MarkText(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= figures_.Rows.size())
        return {};
    const ChartRow &figures = figures_.Rows[static_cast<std::size_t>(row)];
    return Translated(TreasuresText(figures.K)) + QStringLiteral(": ")
           + QString::fromStdString(
               GroupDigits(figures.Count.str(), LocaleNumberFormat().GroupSeparator))
           + QStringLiteral(", ") + TimeText(figures.Seconds);
}

void CountChart::PointAt(int row)
{
    const int rows = static_cast<int>(figures_.Rows.size());
    const int pointed = row < 0 || rows == 0 ? -1 : std::min(row, rows - 1);
    if (pointed == pointed_)
        return;
    pointed_ = pointed;
    Relayout();
    emit PointedChanged();
}

void CountChart::CopyRow(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= figures_.Rows.size())
        return;
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(figures_.Rows[static_cast<std::size_t>(row)].Count.str()));
}

QString CountChart::CopyText()
{
    return tr("Копировать");
}

bool CountChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_->viewport() && !figures_.Rows.empty()) {
        if (event->type() == QEvent::MouseMove) {
            const QPointF at = chart_->mapFromScene(
                view_->mapToScene(static_cast<QMouseEvent *>(event)->position().toPoint()));
            if (chart_->plotArea().contains(at)) {
                const double k = chart_->mapToValue(at, counts_).x();
                PointAt(static_cast<int>(std::lround(k)) - figures_.Rows.front().K);
            }
        }
        // The pointed count stays when the mouse leaves: for the context
        // menu, which copies it, and for the keys.
    }
    return QWidget::eventFilter(watched, event);
}

void CountChart::keyPressEvent(QKeyEvent *event)
{
    const int rows = static_cast<int>(figures_.Rows.size());
    const int from = CopiedRow();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        PointAt(std::max(0, from - 1));
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        PointAt(from + 1);
        break;
    case Qt::Key_Home:
        PointAt(0);
        break;
    case Qt::Key_End:
        PointAt(rows - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CountChart::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(font());
    copyAction_->setEnabled(CopiedRow() >= 0);
    menu->addAction(copyAction_);
    menu->popup(event->globalPos());
    event->accept();
}

void CountChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Relayout();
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

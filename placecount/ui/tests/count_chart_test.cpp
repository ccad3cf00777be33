// The counts chart beside the counter's own area: hidden at the window's
// stated size, shown right of it when the window is widened (by a resize or
// Ctrl+G) with every stated control where it was, following both track bars;
// the count the mouse or the keys point at; the place button's tooltip and
// description with the same figures; the table a screen reader reads of it;
// and the exact count copied from the labels and the chart.
#include "count_chart.h"
#include "count_label.h"
#include "counter_window.h"
#include "offscreen_test_support.h"
#include "try_support.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QXYSeries>

#include <cmath>

using namespace placecount;

namespace {

using desktop::test::Find;

// Every stated control's place in the window, by its object name.
QMap<QString, QRect> ControlPlaces(const CounterWindow &window)
{
    QMap<QString, QRect> places;
    for (const char *name :
         {"btnRazm", "lblNumVar", "dgPole", "btnNumVar", "tbWH", "Label1", "lblWH", "Label2",
          "lblNumTreasures", "tbNumTreasures", "lblNumVarFloat", "Button3", "Button4",
          "lstProtokol", "btnClear", "cbo1"}) {
        const QWidget *control = Find<QWidget>(window, name);
        places.insert(QString::fromLatin1(name),
                      QRect(control->mapTo(&window, QPoint(0, 0)), control->size()));
    }
    return places;
}

// The points of the chart's series of that object name.
QList<QPointF> Points(const CounterWindow &window, const char *series)
{
    const QChart *chart = Find<CountChart>(window, "chtCounts")->findChild<QChartView *>()->chart();
    for (QAbstractSeries *each : chart->series())
        if (each->objectName() == QLatin1String(series))
            return static_cast<QXYSeries *>(each)->points();
    qFatal("no series %s", series);
}

// The points of the counts or a mark: treasures and placements, back from
// the chart's logarithmic scale.
QList<QPointF> Counts(const CounterWindow &window, const char *series)
{
    QList<QPointF> counts;
    for (const QPointF &point : Points(window, series))
        counts.append({point.x(), std::round(std::pow(10.0, point.y()))});
    return counts;
}

QRect ChartPlace(const CounterWindow &window)
{
    const QWidget *chart = Find<QWidget>(window, "chtCounts");
    return {chart->mapTo(&window, QPoint(0, 0)), chart->size()};
}

}  // namespace

class CountChartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void OpensAtItsOwnSizeWithoutTheChart()
    {
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(671, 274));
        QVERIFY(!Find<QWidget>(window, "chtCounts")->isVisible());
    }

    void WideningShowsTheChartRightOfTheControls_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("resize") << false;
        QTest::newRow("Ctrl+G") << true;
    }

    void WideningShowsTheChartRightOfTheControls()
    {
        QFETCH(bool, byKey);
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QMap<QString, QRect> stated = ControlPlaces(window);
        const QWidget *chart = Find<QWidget>(window, "chtCounts");

        if (byKey)
            QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
        else
            window.resize(1000, 400);
        TRY_VERIFY(window.width() > CounterWindow::ClientWidth);
        TRY_VERIFY(chart->isVisible());
        QCOMPARE(ChartPlace(window),
                 QRect(CounterWindow::ClientWidth, 0, window.width() - CounterWindow::ClientWidth,
                       window.height()));
        QCOMPARE(ControlPlaces(window), stated);

        // Narrowed back to the window's own area, the chart goes.
        if (byKey)
            QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
        else
            window.resize(CounterWindow::ClientWidth, 400);
        TRY_COMPARE(window.width(), CounterWindow::ClientWidth);
        QVERIFY(!chart->isVisible());
        QCOMPARE(ControlPlaces(window), stated);
    }

    void TheChartFollowsBothTrackBars()
    {
        CounterWindow window;
        window.resize(1100, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *side = Find<QSlider>(window, "tbWH");
        auto *treasures = Find<QSlider>(window, "tbNumTreasures");

        QCOMPARE(Counts(window, "counts"), (QList<QPointF>{{1, 4}, {2, 6}}));
        QCOMPARE(Counts(window, "currentCount"), (QList<QPointF>{{1, 4}}));
        side->setValue(6);
        treasures->setValue(18);
        const QList<QPointF> counts = Counts(window, "counts");
        QCOMPARE(counts.size(), 18);
        QCOMPARE(counts[6], QPointF(7, 8'347'680));
        QCOMPARE(Counts(window, "currentCount"), (QList<QPointF>{{18, 9'075'135'300.0}}));
        treasures->setValue(7);
        QCOMPARE(Counts(window, "currentCount"), (QList<QPointF>{{7, 8'347'680}}));
        // Down to 3 x 3 the treasure count follows the slider's lower maximum.
        side->setValue(3);
        QCOMPARE(Counts(window, "counts").size(), 4);
        QCOMPARE(Counts(window, "currentCount"), (QList<QPointF>{{4, 126}}));

        // The times come with the rate, beside the current count's mark.
        const auto *chart = Find<CountChart>(window, "chtCounts");
        QCOMPARE(chart->MarkText(3), QStringLiteral("4 клада: 126, время оценивается"));
        TRY_VERIFY(window.RunRate().has_value());
        QCOMPARE(window.RunRate()->Source, RateSource::Measured);
        QCOMPARE(chart->Figures().RunRate->PlacementsPerSecond,
                 window.RunRate()->PlacementsPerSecond);
        QVERIFY2(chart->MarkText(3).startsWith(QStringLiteral("4 клада: 126, ")),
                 qPrintable(chart->MarkText(3)));
        QVERIFY(!chart->MarkText(3).endsWith(QStringLiteral("время оценивается")));
    }

    // The mouse over the plot, and the arrow keys once a click has given the
    // chart the keys, point at a count: it is marked beside the current one.
    void PointsAtTheCountUnderTheMouseAndByKeys()
    {
        CounterWindow window;
        window.resize(1231, 480);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Find<QSlider>(window, "tbWH")->setValue(6);
        Find<QSlider>(window, "tbNumTreasures")->setValue(18);
        auto *chart = Find<CountChart>(window, "chtCounts");
        auto *view = chart->findChild<QChartView *>();
        QCOMPARE(chart->PointedRow(), -1);
        QVERIFY(Points(window, "pointedCount").isEmpty());

        // Over the plot at 7 treasures.
        const QPointF seven = view->chart()->mapToPosition(QPointF(7, std::log10(8'347'680.0)),
                                                           view->chart()->series().first());
        QTest::mouseMove(view->viewport(), view->mapFromScene(view->chart()->mapToScene(seven)));
        TRY_COMPARE(chart->PointedRow(), 6);
        QCOMPARE(Counts(window, "pointedCount"), (QList<QPointF>{{7, 8'347'680}}));
        QCOMPARE(chart->CopiedRow(), 6);

        // The keys, from the pointed count.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->mapFromScene(view->chart()->mapToScene(seven)));
        TRY_VERIFY(chart->hasFocus());
        QTest::keyClick(chart, Qt::Key_Right);
        QCOMPARE(Counts(window, "pointedCount"), (QList<QPointF>{{8, 30'260'340}}));
        QTest::keyClick(chart, Qt::Key_Home);
        QCOMPARE(Counts(window, "pointedCount"), (QList<QPointF>{{1, 36}}));
        QTest::keyClick(chart, Qt::Key_Left);
        QCOMPARE(chart->PointedRow(), 0);
        // At the current count its own mark shows alone.
        QTest::keyClick(chart, Qt::Key_End);
        QCOMPARE(chart->PointedRow(), 17);
        QVERIFY(Points(window, "pointedCount").isEmpty());
        QCOMPARE(Counts(window, "currentCount"), (QList<QPointF>{{18, 9'075'135'300.0}}));
        // The chart is no tab stop: the window's tab order stays its controls'.
        QCOMPARE(chart->focusPolicy(), Qt::ClickFocus);
    }

    void PlaceButtonTellsThePlacementsAndTheTime()
    {
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *place = Find<QPushButton>(window, "btnRazm");
        TRY_VERIFY(window.RunRate().has_value());
        QCOMPARE(place->toolTip(),
                 QStringLiteral("Размещений: 4. Без показа по одному: меньше секунды"));
        QCOMPARE(place->accessibleDescription(), place->toolTip());
        Find<QSlider>(window, "tbWH")->setValue(12);
        Find<QSlider>(window, "tbNumTreasures")->setValue(72);
        QVERIFY2(place->toolTip().contains(QRegularExpression(QStringLiteral(
                     "^Размещений: 1480212998448786189993816895482588794876100\\. Без показа по "
                     "одному: около \\d\\.\\dE\\d\\d лет$"))),
                 qPrintable(place->toolTip()));
        QCOMPARE(place->accessibleDescription(), place->toolTip());

        // A run shorter than a second leaves the measured rate.
        Find<QSlider>(window, "tbWH")->setValue(4);
        Find<QSlider>(window, "tbNumTreasures")->setValue(8);
        Find<QCheckBox>(window, "cbo1")->setChecked(false);
        QSignalSpy ended(&window, &CounterWindow::RunEnded);
        QTest::mouseClick(place, Qt::LeftButton);
        if (window.RunGoing())
            QVERIFY(ended.wait(60'000));
        QCOMPARE(window.RunRate()->Source, RateSource::Measured);
    }

    void ScreenReaderReadsTheChartAsATable()
    {
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
        Find<QSlider>(window, "tbWH")->setValue(6);
        QAccessibleInterface *table =
            QAccessible::queryAccessibleInterface(Find<QWidget>(window, "chtCounts"));
        QVERIFY(table != nullptr);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Число вариантов по числу кладов"));
        QAccessibleTableInterface *cells = table->tableInterface();
        QVERIFY(cells != nullptr);
        QCOMPARE(cells->rowCount(), 18);
        QCOMPARE(cells->columnCount(), 3);
        QCOMPARE(table->childCount(), 54);
        QCOMPARE(cells->cellAt(17, 0)->text(QAccessible::Name), QStringLiteral("18"));
        QCOMPARE(cells->cellAt(17, 1)->text(QAccessible::Name), QStringLiteral("9075135300"));
        QCOMPARE(table->indexOfChild(cells->cellAt(17, 1)), 52);
        // The time column reads the row's run time in words once the rate is
        // known, whatever this machine's cores make of it.
        TRY_VERIFY(window.RunRate().has_value());
        QCOMPARE(cells->cellAt(17, 2)->text(QAccessible::Name),
                 CountChart::TimeText(RunSeconds(BigInt(9'075'135'300), *window.RunRate())));
        QVERIFY(cells->cellAt(17, 2)->text(QAccessible::Name)
                != CountChart::TimeText(std::nullopt));

        // A smaller field has fewer rows; a cell of a row gone is no longer valid.
        QAccessibleInterface *last = cells->cellAt(17, 1);
        Find<QSlider>(window, "tbWH")->setValue(2);
        QCOMPARE(cells->rowCount(), 2);
        QVERIFY(cells->cellAt(2, 0) == nullptr);
        QVERIFY(!last->isValid());
        QCOMPARE(cells->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("6"));
    }

    // C(144, 72), all 43 digits, wherever it is copied from: the exact count's
    // label, which shows it short, the float label, and the chart, by Ctrl+C,
    // by the context menu, and through a screen reader's focus on a cell of
    // the chart's table (AT-SPI's grabFocus) or the cell's own action.
    void CopiesTheWholeCount_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("how");
        for (const char *from : {"lblNumVar", "lblNumVarFloat", "chtCounts"})
            for (const char *how : {"keys", "menu"})
                QTest::addRow("%s by %s", from, how)
                    << QString::fromLatin1(from) << QString::fromLatin1(how);
        QTest::newRow("chart cell focused, then keys")
            << QStringLiteral("cell") << QStringLiteral("keys");
        QTest::newRow("chart cell's action") << QStringLiteral("cell") << QStringLiteral("action");
    }

    void CopiesTheWholeCount()
    {
        QFETCH(QString, from);
        QFETCH(QString, how);
        const QString digits = QStringLiteral("1480212998448786189993816895482588794876100");
        CounterWindow window;
        window.resize(1231, 480);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *treasures = Find<QSlider>(window, "tbNumTreasures");
        Find<QSlider>(window, "tbWH")->setValue(12);
        treasures->setValue(72);
        QTest::mouseClick(Find<QPushButton>(window, "btnNumVar"), Qt::LeftButton);
        QVERIFY(Find<CountLabel>(window, "lblNumVar")->ShownText() != digits);
        QCOMPARE(Find<QLabel>(window, "lblNumVarFloat")->text(),
                 QStringLiteral("1.48021299844879E42"));
        // The chart's current count is another: what is copied is the row
        // pointed at.
        treasures->setValue(1);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));

        auto *chart = Find<CountChart>(window, "chtCounts");
        QWidget *widget =
            from == QLatin1String("cell") ? chart : Find<QWidget>(window, qPrintable(from));
        if (from == QLatin1String("cell")) {
            QAccessibleInterface *cell =
                QAccessible::queryAccessibleInterface(chart)->tableInterface()->cellAt(71, 2);
            QVERIFY(cell != nullptr && cell->actionInterface() != nullptr);
            QVERIFY(cell->state().focusable);
            if (how == QLatin1String("action")) {
                cell->actionInterface()->doAction(QStringLiteral("Копировать"));
            } else {
                cell->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
                TRY_VERIFY(chart->hasFocus());
                QVERIFY(cell->state().focused);
                QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier);
            }
        } else if (how == QLatin1String("keys")) {
            QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() - 5, 10));
            TRY_VERIFY(widget->hasFocus());
            if (widget == chart)
                QTest::keyClick(chart, Qt::Key_End);
            QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
        } else {
            // On the chart, a right click at 72 treasures.
            QPoint at(5, 5);
            if (widget == chart) {
                auto *view = chart->findChild<QChartView *>();
                // Where 72 treasures stand now: the plot may still settle
                // after the window shows, and a hand follows the point.
                const auto pointAt72 = [&] {
                    const QPointF point =
                        view->chart()->mapToPosition(QPointF(72, std::log10(digits.toDouble())),
                                                     view->chart()->series().first());
                    return view->mapFromScene(view->chart()->mapToScene(point));
                };
                QPoint inView;
                const bool pointed = QTest::qWaitFor([&] {
                    inView = pointAt72();
                    QTest::mouseMove(view->viewport(), inView);
                    return chart->PointedRow() == 71;
                });
                QVERIFY2(pointed,
                         qPrintable(QStringLiteral("the pointer at 72 treasures points at row %1")
                                        .arg(chart->PointedRow())));
                at = view->viewport()->mapTo(chart, inView);
            }
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
            QApplication::sendEvent(widget, &menuEvent);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().first()->text(), QStringLiteral("Копировать"));
            menu->actions().first()->trigger();
            menu->close();
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), digits);
    }
};

DESKTOP_TEST_MAIN(CountChartTest, placecount::CounterStart())

#include "count_chart_test.moc"

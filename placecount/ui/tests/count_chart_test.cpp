// The counts chart beside the counter's own area: hidden at the window's
// stated size, shown right of it when the window is widened (by a resize or
// Ctrl+G) with every stated control where it was, following both track bars;
// the place button's tooltip and description with the same figures; and the
// table a screen reader reads of it.
#include "count_chart.h"
#include "counter_window.h"
#include "offscreen_test_support.h"
#include "try_support.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QChartView>
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QXYSeries>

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

        QCOMPARE(Points(window, "counts"), (QList<QPointF>{{1, 4}, {2, 6}}));
        QCOMPARE(Points(window, "currentCount"), (QList<QPointF>{{1, 4}}));
        side->setValue(6);
        treasures->setValue(18);
        const QList<QPointF> counts = Points(window, "counts");
        QCOMPARE(counts.size(), 18);
        QCOMPARE(counts[6], QPointF(7, 8'347'680));
        QCOMPARE(Points(window, "currentCount"), (QList<QPointF>{{18, 9'075'135'300.0}}));
        treasures->setValue(7);
        QCOMPARE(Points(window, "currentCount"), (QList<QPointF>{{7, 8'347'680}}));
        // Down to 3 x 3 the treasure count follows the slider's lower maximum.
        side->setValue(3);
        QCOMPARE(Points(window, "counts").size(), 4);
        QCOMPARE(Points(window, "currentCount"), (QList<QPointF>{{4, 126}}));

        // The times come with the rate: one per count, the current one marked.
        TRY_VERIFY(window.RunRate().has_value());
        QCOMPARE(window.RunRate()->Source, RateSource::Measured);
        const QList<QPointF> times = Points(window, "times");
        QCOMPARE(times.size(), 4);
        QVERIFY(times[0].y() > 0 && times[0].y() < times[3].y());
        QCOMPARE(Points(window, "currentTime"), (QList<QPointF>{times[3]}));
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
        TRY_VERIFY(window.RunRate().has_value());
        QVERIFY2(cells->cellAt(17, 2)->text(QAccessible::Name).startsWith(QStringLiteral("около ")),
                 qPrintable(cells->cellAt(17, 2)->text(QAccessible::Name)));

        // A smaller field has fewer rows; a cell of a row gone is no longer valid.
        QAccessibleInterface *last = cells->cellAt(17, 1);
        Find<QSlider>(window, "tbWH")->setValue(2);
        QCOMPARE(cells->rowCount(), 2);
        QVERIFY(cells->cellAt(2, 0) == nullptr);
        QVERIFY(!last->isValid());
        QCOMPARE(cells->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("6"));
    }
};

DESKTOP_TEST_MAIN(CountChartTest, placecount::CounterStart())

#include "count_chart_test.moc"

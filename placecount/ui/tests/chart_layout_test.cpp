// The counts chart whole at every size: at every field side from 2 to 12, with
// the current treasure count at either end of its slider and another count
// pointed at, in the window widened by Ctrl+G and maximised on a 1280 x 1024
// screen, no text of the chart is cut short or reaches past the room it is
// given, no axis's text overlaps the plot or another, and the legend of the
// bands has the height its lines need. ctest runs it once per desktop language, at
// device pixel ratios 1 and 2 (QT_SCALE_FACTOR).
#include "count_chart.h"
#include "counter_window.h"
#include "offscreen_test_support.h"
#include "try_support.h"

#include <QChartView>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QSlider>
#include <QTest>

using namespace placecount;
using desktop::test::Find;

class ChartLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void TextsFitTheirRoom_data();
    void TextsFitTheirRoom();
};

void ChartLayoutTest::TextsFitTheirRoom_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("Ctrl+G") << QSize(CounterWindow::ClientWidth + CounterWindow::ChartWidth,
                                     CounterWindow::ChartHeight);
    QTest::newRow("maximised on 1280 x 1024") << QSize(1280, 990);
}

void ChartLayoutTest::TextsFitTheirRoom()
{
    QFETCH(QSize, size);
    const desktop::test::QuietOffscreenPlatform quiet;
    CounterWindow window;
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2"))
        QCOMPARE(window.devicePixelRatio(), 2.0);
    // The times, and with them the time axis and the bands, come with the rate.
    TRY_VERIFY(window.RunRate().has_value());
    auto *chart = Find<CountChart>(window, "chtCounts");
    TRY_VERIFY(chart->isVisible());
    const auto *view = chart->findChild<QChartView *>();
    const auto *legend = Find<QLabel>(*chart, "legend");
    auto *side = Find<QSlider>(window, "tbWH");
    auto *treasures = Find<QSlider>(window, "tbNumTreasures");

    for (int n = 2; n <= 12; ++n) {
        side->setValue(n);
        for (const bool last : {false, true}) {
            treasures->setValue(last ? treasures->maximum() : treasures->minimum());
            chart->PointAt(last ? 0 : static_cast<int>(chart->Figures().Rows.size()) - 1);
            // The chart lays itself out from the event loop, in a few turns:
            // its new ticks change the width of its axes.
            QTest::qWait(50);
            const QString where = QStringLiteral("%1 x %1 with %2").arg(n).arg(treasures->value());
            const QRectF room = view->chart()->rect();
            int texts = 0;
            // The axes' titles and tick labels, each clear of the plot and of the others.
            QList<QPair<QString, QRectF>> axisTexts;
            const QRectF inside = view->chart()->plotArea().adjusted(1, 1, -1, -1);
            for (const QGraphicsItem *item : view->scene()->items()) {
                QString text;
                if (const auto *rich = dynamic_cast<const QGraphicsTextItem *>(item))
                    text = rich->toPlainText();
                else if (const auto *plain = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
                    text = plain->text();
                if (!item->isVisible() || text.isEmpty())
                    continue;
                ++texts;
                const QString what = where + QStringLiteral(": \"") + text + QLatin1Char('"');
                QVERIFY2(!text.contains(QLatin1String("...")) && !text.contains(QChar(0x2026)),
                         qPrintable(what + QStringLiteral(" is cut short")));
                QVERIFY2(room.contains(item->sceneBoundingRect()),
                         qPrintable(what + QStringLiteral(" reaches past the chart")));
                // A mark's label within its box, and the box within the plot.
                if (const auto *box = dynamic_cast<const QGraphicsRectItem *>(item->parentItem())) {
                    QVERIFY2(box->sceneBoundingRect().contains(item->sceneBoundingRect()),
                             qPrintable(what + QStringLiteral(" reaches past its box")));
                    QVERIFY2(view->chart()
                                 ->plotArea()
                                 .adjusted(-1, -1, 1, 1)
                                 .contains(box->mapRectToScene(box->rect())),
                             qPrintable(what + QStringLiteral(" reaches past the plot")));
                    continue;
                }
                const QRectF rect = item->sceneBoundingRect();
                QVERIFY2(!rect.intersects(inside),
                         qPrintable(what + QStringLiteral(" lies over the plot")));
                for (const auto &[other, otherRect] : std::as_const(axisTexts))
                    QVERIFY2(!rect.intersects(otherRect),
                             qPrintable(what + QStringLiteral(" overlaps \"") + other
                                        + QLatin1Char('"')));
                axisTexts.append({text, rect});
            }
            // The axes' titles and ticks, and two marks' labels at least.
            QVERIFY2(texts >= 8, qPrintable(where));
            QVERIFY(legend->isVisible());
            QVERIFY2(
                legend->heightForWidth(legend->width()) <= legend->height(),
                qPrintable(where + QStringLiteral(": the legend has not the height it needs")));
        }
    }
}

DESKTOP_TEST_MAIN(ChartLayoutTest, placecount::CounterStart())
#include "chart_layout_test.moc"

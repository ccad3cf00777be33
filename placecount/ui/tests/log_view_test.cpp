// The log view over real enumerations: which rows it paints where, selection by
// click and keys, ranges by Shift, drag and Ctrl+A, the context menu's copy,
// scroll ranges in rows, no scrolling by itself, the horizontal range that the
// widest line needs, and a log past the scroll bar's int range.
#include "counter.h"
#include "log_entry.h"
#include "log_view.h"
#include "placement_log.h"
#include "shown_log_view.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <climits>

using namespace placecount;
using placecount::test::Shown;

namespace {

// Logs whole enumerations: each one's placements, numbered from 1, as a run
// without boxes hands them to the log.
class LogFiller {
public:
    explicit LogFiller(PlacementLog &log) : log_(log) {}

    void Enumerate(int side, int k)
    {
        Counter counter;
        counter.SetSide(side);
        counter.SetTreasureCount(k);
        log_.Append(PlacementRun{side, side, k, 1, SaturatedInt64(counter.PlacementTotal())});
    }

private:
    PlacementLog &log_;
};

bool IsBackground(QColor colour)
{
    return colour == QColor(Qt::white);
}

// For each row band in sight: 'H' highlighted, 'T' text on white, ' ' blank.
QString Bands(LogView &view)
{
    const QImage image = view.viewport()->grab().toImage();
    const QColor highlight = view.palette().color(QPalette::Highlight);
    QString bands;
    for (int band = 0; band < view.RowsPerPage(); ++band) {
        const int top = band * LogView::RowHeight;
        if (image.pixelColor(image.width() - 2, top + 1) == highlight) {
            bands += QLatin1Char('H');
            continue;
        }
        bool ink = false;
        for (int y = top; y < top + LogView::RowHeight && !ink; ++y)
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = !IsBackground(image.pixelColor(x, y));
        bands += ink ? QLatin1Char('T') : QLatin1Char(' ');
    }
    return bands;
}

// The same bands as the rows in sight should give them.
QString ExpectedBands(const LogView &view)
{
    QString bands;
    for (int band = 0; band < view.RowsPerPage(); ++band) {
        const std::int64_t row = view.FirstVisibleRow() + band;
        if (row >= view.RowCount())
            bands += QLatin1Char(' ');
        else if (view.Selection().Contains(row))
            bands += QLatin1Char('H');
        else
            bands += view.RowText(row).isEmpty() ? QLatin1Char(' ') : QLatin1Char('T');
    }
    return bands;
}

}  // namespace

class LogViewTest : public QObject {
    Q_OBJECT

private slots:
    // The rows painted are the rows in sight, wherever the view is scrolled,
    // with the selected one highlighted.
    void PaintsTheRowsInSight()
    {
        PlacementLog log;
        LogFiller(log).Enumerate(4, 8);
        LogView view(log);
        QVERIFY(Shown(view));

        const int page = view.RowsPerPage();
        QCOMPARE(page, view.viewport()->height() / LogView::RowHeight);
        QCOMPARE(view.verticalScrollBar()->maximum(), log.LineCount() - page);
        for (const int first : {0, 7, 12345, view.verticalScrollBar()->maximum()}) {
            view.verticalScrollBar()->setValue(first);
            view.SetCurrentRow(first + 2);
            QCOMPARE(view.FirstVisibleRow(), first);
            QCOMPARE(Bands(view), ExpectedBands(view));
            QVERIFY(Bands(view).contains(QLatin1Char('T')));
        }
        QCOMPARE(view.RowText(log.LineCount() - 2), QStringLiteral("16 = 8+1+1+1+1+1+1+1+1"));
    }

    void ClickAndKeysMoveTheSelection()
    {
        PlacementLog log;
        LogFiller(log).Enumerate(3, 2);
        LogView view(log);
        QVERIFY(Shown(view));
        const std::int64_t rows = view.RowCount();
        const int page = view.RowsPerPage();

        view.verticalScrollBar()->setValue(10);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          QPoint(20, 3 * LogView::RowHeight + 5));
        QCOMPARE(view.CurrentRow(), 13);

        const struct {
            Qt::Key Key;
            std::int64_t Current;
            std::int64_t First;
        } steps[] = {
            {Qt::Key_Home, 0, 0},
            {Qt::Key_Up, 0, 0},
            {Qt::Key_Down, 1, 0},
            {Qt::Key_PageDown, page, 1},
            {Qt::Key_Down, page + 1, 2},
            {Qt::Key_PageUp, 2, 2},
            {Qt::Key_Up, 1, 1},
            {Qt::Key_End, rows - 1, rows - page},
            {Qt::Key_Down, rows - 1, rows - page},
            {Qt::Key_PageDown, rows - 1, rows - page},
            {Qt::Key_PageUp, rows - page, rows - page},
        };
        for (const auto &step : steps) {
            QTest::keyClick(&view, step.Key);
            QCOMPARE(view.CurrentRow(), step.Current);
            QCOMPARE(view.FirstVisibleRow(), step.First);
        }
        QCOMPARE(Bands(view), ExpectedBands(view));

        // Below the last row a click selects nothing new.
        PlacementLog shortLog;
        LogFiller(shortLog).Enumerate(2, 1);
        LogView shortView(shortLog);
        QVERIFY(Shown(shortView, {213, 400}));
        QTest::mouseClick(shortView.viewport(), Qt::LeftButton, {}, QPoint(20, 380));
        QCOMPARE(shortView.RowCount(), 23);
        QCOMPARE(shortView.CurrentRow(), -1);
        QTest::keyClick(&shortView, Qt::Key_Down);
        QCOMPARE(shortView.CurrentRow(), 0);
    }

    // Shift with a click or a key extends from the anchor, either way across it;
    // a plain key collapses the range; Ctrl+A selects all and leaves the current
    // row and the view as they were; a drag extends as it goes.
    void ShiftExtendsARange()
    {
        PlacementLog log;
        LogFiller(log).Enumerate(3, 2);
        LogView view(log);
        QVERIFY(Shown(view));
        const std::int64_t rows = view.RowCount();
        const int page = view.RowsPerPage();
        const auto clickRow = [&view](int band, Qt::KeyboardModifiers modifiers) {
            QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers,
                              QPoint(20, band * LogView::RowHeight + 5));
        };

        view.verticalScrollBar()->setValue(30);
        clickRow(3, {});
        clickRow(5, Qt::ShiftModifier);
        QCOMPARE(view.Selection().First(), 33);
        QCOMPARE(view.Selection().Last(), 35);
        QCOMPARE(view.CurrentRow(), 35);
        QCOMPARE(Bands(view), ExpectedBands(view));

        const int pageStep = page - 1;
        const struct {
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
            std::int64_t First, Last, Current, FirstShown;
        } steps[] = {
            {Qt::Key_Up, Qt::ShiftModifier, 33, 34, 34, 30},
            {Qt::Key_Up, Qt::ShiftModifier, 33, 33, 33, 30},
            {Qt::Key_Up, Qt::ShiftModifier, 32, 33, 32, 30},
            {Qt::Key_PageUp, Qt::ShiftModifier, 32 - pageStep, 33, 32 - pageStep, 32 - pageStep},
            {Qt::Key_PageDown, Qt::ShiftModifier, 32, 33, 32, 32 - pageStep},
            {Qt::Key_Home, Qt::ShiftModifier, 0, 33, 0, 0},
            {Qt::Key_End, Qt::ShiftModifier, 33, rows - 1, rows - 1, rows - page},
            {Qt::Key_A, Qt::ControlModifier, 0, rows - 1, rows - 1, rows - page},
            {Qt::Key_Up, {}, rows - 2, rows - 2, rows - 2, rows - page},
            {Qt::Key_Down, Qt::ShiftModifier, rows - 2, rows - 1, rows - 1, rows - page},
            {Qt::Key_Home, {}, 0, 0, 0, 0},
            {Qt::Key_A, Qt::ControlModifier, 0, rows - 1, 0, 0},
            {Qt::Key_Down, Qt::ShiftModifier, 0, 1, 1, 0},
        };
        for (const auto &step : steps) {
            QTest::keyClick(&view, step.Key, step.Modifiers);
            QCOMPARE(view.Selection().First(), step.First);
            QCOMPARE(view.Selection().Last(), step.Last);
            QCOMPARE(view.CurrentRow(), step.Current);
            QCOMPARE(view.FirstVisibleRow(), step.FirstShown);
            QCOMPARE(Bands(view), ExpectedBands(view));
        }

        // Press on one row, drag over two more, and up past the first.
        const auto at = [](int band) { return QPoint(20, band * LogView::RowHeight + 5); };
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at(4));
        QMouseEvent drag(QEvent::MouseMove, at(6), view.viewport()->mapToGlobal(at(6)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &drag);
        QCOMPARE(view.Selection().First(), 4);
        QCOMPARE(view.Selection().Last(), 6);
        QMouseEvent above(QEvent::MouseMove, QPoint(20, -3), view.viewport()->mapToGlobal(at(0)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &above);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at(0));
        QCOMPARE(view.Selection().First(), 0);
        QCOMPARE(view.Selection().Last(), 4);
        QCOMPARE(view.CurrentRow(), 0);
    }

    // The menu of the log holds "Копировать", greyed out while nothing is selected;
    // a right click outside the selection selects the row clicked, inside keeps it.
    void ContextMenuOffersCopy()
    {
        PlacementLog log;
        LogFiller(log).Enumerate(2, 1);
        LogView view(log);
        QVERIFY(Shown(view));
        const auto menuCopy = [&view](QContextMenuEvent::Reason reason, QPoint at) {
            QContextMenuEvent event(reason, at, view.viewport()->mapToGlobal(at));
            QApplication::sendEvent(view.viewport(), &event);
            QMenu *menu = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *shown = qobject_cast<QMenu *>(top);
                    shown != nullptr && shown->isVisible())
                    menu = shown;
            if (menu == nullptr || menu->actions().size() != 1)
                return QStringLiteral("no menu");
            QAction *copy = menu->actions().first();
            const QString seen =
                copy->text() + (copy->isEnabled() ? QString() : QStringLiteral(" (greyed)"));
            menu->close();
            return seen;
        };
        const QPoint row2(20, 2 * LogView::RowHeight + 5);

        QCOMPARE(menuCopy(QContextMenuEvent::Keyboard, {}), QStringLiteral("Копировать (greyed)"));
        view.SetCurrentRow(5);
        view.ExtendToRow(3);
        QTest::mousePress(view.viewport(), Qt::RightButton, {},
                          QPoint(20, 4 * LogView::RowHeight + 5));
        QCOMPARE(view.Selection().First(), 3);
        QCOMPARE(view.Selection().Last(), 5);
        QCOMPARE(menuCopy(QContextMenuEvent::Keyboard, {}), QStringLiteral("Копировать"));
        QTest::mousePress(view.viewport(), Qt::RightButton, {}, row2);
        QCOMPARE(view.Selection().First(), 2);
        QCOMPARE(view.Selection().Last(), 2);
        QCOMPARE(menuCopy(QContextMenuEvent::Mouse, row2), QStringLiteral("Копировать"));

        log.Clear();
        view.RowsChanged();
        QCOMPARE(menuCopy(QContextMenuEvent::Mouse, row2), QStringLiteral("Копировать (greyed)"));
    }

    // New rows never move the view or the selection; emptying drops both.
    void StaysPutWhileTheLogGrows()
    {
        PlacementLog log;
        LogFiller filler(log);
        filler.Enumerate(3, 2);
        LogView view(log);
        QVERIFY(Shown(view));
        view.verticalScrollBar()->setValue(10);
        view.SetCurrentRow(12);
        const int maximum = view.verticalScrollBar()->maximum();

        filler.Enumerate(3, 3);
        view.RowsChanged();
        QCOMPARE(view.FirstVisibleRow(), 10);
        QCOMPARE(view.CurrentRow(), 12);
        QCOMPARE(view.verticalScrollBar()->maximum(), maximum + 84 * 7 - 28);

        log.Clear();
        view.RowsChanged();
        QCOMPARE(view.CurrentRow(), -1);
        QCOMPARE(view.FirstVisibleRow(), 0);
        QCOMPARE(view.verticalScrollBar()->maximum(), 0);
        QCOMPARE(Bands(view), QString(view.RowsPerPage(), QLatin1Char(' ')));
    }

    // 6 x 6 with 18 after 2 x 2 with 1: 86,213,785,373 rows, past the scroll
    // bar's int range. Keys and the bar's steps move by rows, its ends are the
    // first and the last row, and a drag lands in proportion.
    void ScrollsPastTheIntRange()
    {
        PlacementLog log;
        QCOMPARE(log.Append({2, 2, 1, 1, 4}), 4);
        const std::int64_t all = 9'075'135'300;
        QCOMPARE(log.Append({6, 6, 18, 1, all}), all);
        LogView view(log);
        QVERIFY(Shown(view));
        const std::int64_t rows = view.RowCount();
        QCOMPARE(rows, 86'213'785'350 + 23);
        const int page = view.RowsPerPage();
        QScrollBar *bar = view.verticalScrollBar();
        QCOMPARE(bar->maximum(), INT_MAX);

        QTest::keyClick(&view, Qt::Key_End);
        QCOMPARE(view.CurrentRow(), rows - 1);
        QCOMPARE(view.FirstVisibleRow(), rows - page);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(view.RowText(rows - 10), QStringLiteral("Вариант: 9075135300"));
        QCOMPARE(Bands(view), ExpectedBands(view));

        const struct {
            Qt::Key Key;
            std::int64_t Current;
            std::int64_t First;
        } steps[] = {
            {Qt::Key_Up, rows - 2, rows - page},
            {Qt::Key_PageUp, rows - 2 - (page - 1), rows - 2 - (page - 1)},
            {Qt::Key_Home, 0, 0},
            {Qt::Key_PageDown, page - 1, 0},
            {Qt::Key_PageDown, 2 * (page - 1), page - 1},
            {Qt::Key_Down, 2 * (page - 1) + 1, page},
        };
        for (const auto &step : steps) {
            QTest::keyClick(&view, step.Key);
            QCOMPARE(view.CurrentRow(), step.Current);
            QCOMPARE(view.FirstVisibleRow(), step.First);
        }
        QCOMPARE(Bands(view), ExpectedBands(view));

        // The bar's arrow and page steps move by one row and by one page.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(view.FirstVisibleRow(), page + 1);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(view.FirstVisibleRow(), 2 * page + 1);
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(view.FirstVisibleRow(), 2 * page);

        // A drag of the thumb: to the bottom, to the middle, to the top.
        const auto dragTo = [bar](int value) {
            bar->setSliderDown(true);
            bar->setSliderPosition(value);
            bar->setSliderDown(false);
        };
        dragTo(bar->maximum());
        QCOMPARE(view.FirstVisibleRow(), rows - page);
        QCOMPARE(view.RowText(view.FirstVisibleRow() + page - 1), QString());
        QCOMPARE(Bands(view), ExpectedBands(view));
        dragTo(bar->maximum() / 2);
        const std::int64_t middle = (rows - page) / 2;
        QVERIFY(std::abs(view.FirstVisibleRow() - middle) < (rows - page) / INT_MAX + 2);
        QCOMPARE(Bands(view), ExpectedBands(view));
        dragTo(0);
        QCOMPARE(view.FirstVisibleRow(), 0);
        QCOMPARE(view.RowText(0), QStringLiteral("Вариант: 1"));

        // Selecting a row far down scrolls it into sight.
        view.SetCurrentRow(rows / 3);
        QCOMPARE(view.FirstVisibleRow(), rows / 3 - page + 1);
        QCOMPARE(Bands(view), ExpectedBands(view));
    }

    // Scrolled fully right, the end of the widest line is in sight.
    void HorizontalRangeReachesTheWidestLine()
    {
        PlacementLog log;
        LogFiller(log).Enumerate(4, 8);
        LogView view(log);
        view.WidenTo(WidestEntryLine(4, 8).Plain);
        QVERIFY(Shown(view, {100, 231}));

        // Every decomposition line is 22 characters here, the last one too.
        const std::int64_t widest = log.LineCount() - 2;
        QCOMPARE(view.RowText(widest).size(), 22);
        view.SetCurrentRow(log.LineCount() - 1);
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
        QVERIFY(view.horizontalScrollBar()->maximum() > 0);

        const QImage image = view.viewport()->grab().toImage();
        const int band = int(widest - view.FirstVisibleRow());
        const int charWidth = QFontMetrics(view.font()).horizontalAdvance(QLatin1Char('X'));
        bool inkNearRightEdge = false;
        for (int y = band * LogView::RowHeight; y < (band + 1) * LogView::RowHeight; ++y)
            for (int x = image.width() - 2 * charWidth; x < image.width(); ++x)
                inkNearRightEdge = inkNearRightEdge || !IsBackground(image.pixelColor(x, y));
        QVERIFY(inkNearRightEdge);
    }
};

QTEST_MAIN(LogViewTest)
#include "log_view_test.moc"

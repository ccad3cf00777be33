// Closing the game window at awkward moments while the real event loop runs: a
// message box open, a board being rebuilt, clicks for a destroyed board still
// queued, the chooser or the size menu open. The loop must end at its next turn
// after the close, every handler on the way must unwind, and the window must go
// leaving nothing behind.
#include "cell_widget.h"
#include "game_window.h"
#include "treasure_chooser.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

using namespace huntfield;
using namespace huntfield::test;

namespace {

enum Moment {
    WinBox,
    StopBox,
    TimeOutBox,
    CloseQueuedInRebuild,
    CloseCalledInRebuild,
    ClicksQueuedBeforeRebuild,
    ClicksQueuedAfterRebuild,
    ClicksQueuedFromLargerBoard,
    ChooserOpen,
    SizeMenuOpen
};

// Runs act at the first cell widget the board panel gets while armed.
class OnNewCell : public QObject {
public:
    OnNewCell(QObject *panel, std::function<void()> act) : act_(std::move(act))
    {
        panel->installEventFilter(this);
    }
    bool Armed = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (Armed && event->type() == QEvent::ChildAdded) {
            Armed = false;
            act_();
        }
        return false;
    }

private:
    std::function<void()> act_;
};

// Counts the turns the event loop takes once the window has closed: a timer of
// no interval, started by the window's close, times out once a turn. A loop that
// goes on turning after the close is ended with code 1, rather than left to spin.
class TurnsAfterClose : public QObject {
public:
    explicit TurnsAfterClose(QWidget *window)
    {
        window->installEventFilter(this);
        turn_.setInterval(0);
        QObject::connect(&turn_, &QTimer::timeout, [this] {
            if (++Count == GiveUpAt)
                QCoreApplication::exit(1);
        });
    }
    static constexpr int GiveUpAt = 100;
    bool Closed = false;
    int Count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close && !Closed) {
            Closed = true;
            turn_.start();
        }
        return false;
    }

private:
    QTimer turn_;
};

// A left click on the cell, queued for the event loop to deliver.
void QueueClick(QWidget *cell)
{
    const QPointF at(10, 10);
    QCoreApplication::postEvent(cell,
                                new QMouseEvent(QEvent::MouseButtonPress, at, cell->mapToGlobal(at),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(cell, new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                      cell->mapToGlobal(at), Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
}

}  // namespace

class CloseTest : public QObject {
    Q_OBJECT
private slots:
    void CloseAtAwkwardMoment_data();
    void CloseAtAwkwardMoment();
};

void CloseTest::CloseAtAwkwardMoment_data()
{
    QTest::addColumn<int>("moment");
    QTest::addColumn<QString>("box");  // the box up when the window closes, if any
    QTest::newRow("win box open") << int(WinBox) << QStringLiteral("Вы нашли все клады! (1)");
    QTest::newRow("stop box open") << int(StopBox) << QStringLiteral("Игра остановлена!");
    QTest::newRow("time-out box open") << int(TimeOutBox) << QStringLiteral("Время вышло!");
    QTest::newRow("close queued during the start's rebuild")
        << int(CloseQueuedInRebuild) << QString();
    QTest::newRow("close called during the start's rebuild")
        << int(CloseCalledInRebuild) << QString();
    QTest::newRow("clicks queued, then a rebuild") << int(ClicksQueuedBeforeRebuild) << QString();
    QTest::newRow("clicks queued for a destroyed board")
        << int(ClicksQueuedAfterRebuild) << QString();
    QTest::newRow("clicks queued from a larger board")
        << int(ClicksQueuedFromLargerBoard) << QString();
    QTest::newRow("chooser open") << int(ChooserOpen) << QString();
    QTest::newRow("size menu up") << int(SizeMenuOpen) << QString();
}

void CloseTest::CloseAtAwkwardMoment()
{
    QFETCH(int, moment);
    QFETCH(QString, box);

    // A single treasure, at (0, 0).
    auto fixture = std::make_unique<WindowFixture>(std::vector<const char *>{"T"});
    GameWindow *window = &fixture->Window;
    const Game &game = window->CurrentGame();
    auto *clock = Find<QTimer>(*window, "Timer1");
    auto *panel = Find<QFrame>(*window, "Panel1");
    auto *menu = Find<QMenu>(*window, "PopupMenu1");
    auto button = [&](const char *name) { return Find<QToolButton>(*window, name); };
    auto press = [&](const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); };
    auto cells = [&] {
        std::vector<QPointer<CellWidget>> all;
        for (int c = 0; c < game.BoardWidth(); ++c)
            for (int r = 0; r < game.BoardHeight(); ++r)
                all.emplace_back(window->Board()->CellAt(c, r));
        return all;
    };
    auto queueClicks = [](const std::vector<QPointer<CellWidget>> &on) {
        for (const QPointer<CellWidget> &cell : on)
            QueueClick(cell);
    };
    // Every close the test makes must have closed the window by the time it returns.
    bool closedOnReturn = true;
    auto closeNow = [&] {
        window->close();
        closedOnReturn = closedOnReturn && !window->isVisible();
    };
    auto closeLater = [&] { QMetaObject::invokeMethod(window, closeNow, Qt::QueuedConnection); };

    // A message box that comes up is not answered: its arrival closes the window.
    QStringList boxes;
    QTimer boxWatch;
    boxWatch.setInterval(1);
    QObject::connect(&boxWatch, &QTimer::timeout, [&] {
        QMessageBox *up = MessageBoxUp();
        if (up == nullptr || !boxes.isEmpty())
            return;
        boxes << up->text();
        closeNow();
    });
    boxWatch.start();
    OnNewCell inRebuild(panel, [&] {
        if (moment == CloseCalledInRebuild)
            closeNow();
        else
            closeLater();
    });

    TurnsAfterClose turns(window);
    std::vector<QPointer<CellWidget>> oldCells;
    QTimer::singleShot(0, window, [&] {
        switch (moment) {
        case WinBox:
            press("sbtStartNewGame");
            QTest::mouseClick(window->Board()->CellAt(0, 0), Qt::LeftButton);
            break;
        case StopBox:
            press("sbtStartNewGame");
            press("sbtStop");
            break;
        case TimeOutBox:
            clock->setInterval(20);  // the real timer brings the tick
            press("sbtStartNewGame");
            fixture->Now += 3'600'000;
            break;
        case CloseQueuedInRebuild:
        case CloseCalledInRebuild:
            press("sbtStartNewGame");
            inRebuild.Armed = true;
            press("sbtStartNewGame");
            break;
        case ClicksQueuedBeforeRebuild:
            press("sbtStartNewGame");
            oldCells = cells();
            queueClicks(oldCells);
            press("sbtStartNewGame");
            closeLater();
            break;
        case ClicksQueuedAfterRebuild:
            press("sbtStartNewGame");
            oldCells = cells();
            press("sbtStartNewGame");
            queueClicks(oldCells);
            closeLater();
            break;
        case ClicksQueuedFromLargerBoard:
            SizeItem(*window, "N10x81")->trigger();
            oldCells = cells();
            queueClicks(oldCells);
            SizeItem(*window, "N4x41")->trigger();
            press("sbtStartNewGame");
            closeLater();
            break;
        case ChooserOpen:
            QTest::mousePress(button("sbtNumTreasures"), Qt::LeftButton);
            QTest::mouseRelease(button("sbtNumTreasures"), Qt::LeftButton);
            QVERIFY(window->Chooser()->isVisible());
            press("sbtExit");
            closedOnReturn = closedOnReturn && !window->isVisible();
            break;
        case SizeMenuOpen:
            press("sbtCreateNewSizeGame");
            QVERIFY(menu->isVisible());
            closeLater();
            break;
        }
    });
    const int code = QApplication::exec();
    boxWatch.stop();
    QVERIFY(turns.Closed);
    QVERIFY(closedOnReturn);
    // The close posts the application's quit; the loop takes it at its next turn,
    // or at the one after when the close came while it was delivering posted
    // events, and ends there.
    QVERIFY2(turns.Count <= 2, qPrintable(QStringLiteral("the event loop went on for %1 turns "
                                                         "after the close")
                                              .arg(turns.Count)));
    QCOMPARE(code, 0);
    QVERIFY(!window->isVisible());
    QCOMPARE(boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    // Every handler on the way unwound: the game is where the moment left it.
    const bool playing = moment != WinBox && moment != StopBox && moment != TimeOutBox
                         && moment != ChooserOpen && moment != SizeMenuOpen;
    QCOMPARE(game.Playing(), playing);
    QCOMPARE(game.MoveCount(), moment == WinBox ? 1 : 0);
    if (moment == TimeOutBox)
        QVERIFY(!clock->isActive());
    // The old boards are gone with the loop, the queued clicks with them.
    for (const QPointer<CellWidget> &cell : oldCells)
        QVERIFY(cell.isNull());
    QCOMPARE(panel->findChildren<CellWidget *>().size(), game.BoardWidth() * game.BoardHeight());

    // The window takes its chooser, menu and cells along, and nothing is left.
    QPointer<TreasureChooser> chooser = window->Chooser();
    QPointer<QMenu> menuLeft = menu;
    const std::vector<QPointer<CellWidget>> lastCells = cells();
    fixture.reset();
    QVERIFY(chooser.isNull());
    QVERIFY(menuLeft.isNull());
    for (const QPointer<CellWidget> &cell : lastCells)
        QVERIFY(cell.isNull());
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

DESKTOP_TEST_MAIN(CloseTest, huntfield::GameStart())
#include "close_test.moc"

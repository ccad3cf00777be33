// The game window for players without a mouse or without sight, offscreen: a
// whole game from the keyboard, the focus frame, and what Qt's accessibility
// interfaces (the ones a screen reader reaches through AT-SPI) show. The events
// that announce changes reach only a live accessibility bus: the AT-SPI test
// (x11_atspi.py) listens for them.
#include "announcer.h"
#include "board_panel.h"
#include "cell_widget.h"
#include "game_window.h"
#include "speed_button.h"
#include "treasure_chooser.h"
#include "try_support.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

using namespace huntfield;
using namespace huntfield::test;

namespace {

QAccessibleInterface *Accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (iface == nullptr)
        qFatal("no accessible interface");
    return iface;
}

QString NameOf(QObject *object)
{
    return Accessible(object)->text(QAccessible::Name);
}

// Runs action and answers every message box it opens with Escape, as a player
// at the keyboard would; returns the boxes' texts.
QStringList EscapeBoxesDuring(const std::function<void()> &action)
{
    QStringList texts;
    for (const SeenBox &box : CloseBoxesDuring(action, BoxAnswer::Escape))
        texts << box.Text;
    return texts;
}

}  // namespace

class AccessTest : public QObject {
    Q_OBJECT
private slots:
    void WholeGameByKeyboard();
    void ArrowsStopAtTheEdges();
    void FocusFrameNeverChangesThePicture();
    void MouseClickHidesTheFrame();
    void CommandKeys();
    void BoardIsATableOfNamedCells();
    void CellActionsOpenAndMark();
    void ButtonsAndBoxesAreNamed();
    void ActionsRefusedWhileABoxIsOpen();
    void StartQueuedAsTheTimeRunsOutGivesAPlayableGame();
    void ClickResultsAreSaidAtOnce_data();
    void ClickResultsAreSaidAtOnce();
    void KeyResultsLeaveTheRenameToTheReader();
    void WinningOpeningIsSaidOnceAroundItsBox();
};

void AccessTest::WholeGameByKeyboard()
{
    WindowFixture t({"T...", "....", ".T..", "...."});
    const Game &game = t.Window.CurrentGame();

    // Two treasures from the chooser: Page Down steps the thumb, the arrows do not.
    t.Key(Qt::Key_F4);
    TreasureChooser *chooser = t.Window.Chooser();
    TRY_VERIFY(chooser->isVisible());
    TRY_COMPARE(QApplication::focusWidget(), chooser->Slider());
    t.Key(Qt::Key_Down);
    QCOMPARE(chooser->Slider()->value(), 1);
    t.Key(Qt::Key_PageDown, {}, 2);
    t.Key(Qt::Key_PageUp);
    QCOMPARE(chooser->Slider()->value(), 2);
    t.Key(Qt::Key_Return);
    QVERIFY(!chooser->isVisible());
    QCOMPARE(game.TreasureCount(), 2);

    // F2 starts; the board has the keyboard and its frame on (0, 0).
    t.Window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.Window));
    t.Key(Qt::Key_F2);
    QVERIFY(game.Playing());
    QVERIFY(t.Board()->hasFocus());
    QVERIFY(t.CellAt(0, 0)->HasFocusFrame());

    // Ctrl+Space marks (3, 3) and counts nothing; Space then opens it.
    t.Key(Qt::Key_Right, {}, 3);
    t.Key(Qt::Key_Down, {}, 3);
    QVERIFY(t.CellAt(3, 3)->HasFocusFrame() && !t.CellAt(0, 0)->HasFocusFrame());
    t.Key(Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(t.CellAt(3, 3)->Picture(), ResourcePicture(":/pictures/empty.png"));
    QVERIFY(!game.CellAt(3, 3).Revealed);
    QCOMPARE(t.Label("lblHod"), QStringLiteral("Ход 0"));
    t.Key(Qt::Key_Space);
    QVERIFY(game.CellAt(3, 3).Revealed);
    QCOMPARE(game.CellAt(3, 3).LineCount, 1);
    QCOMPARE(t.Label("lblHod"), QStringLiteral("Ход 1"));

    // Enter opens the treasure at (0, 0); Ctrl+Enter on an opened cell does nothing.
    t.Key(Qt::Key_Up, {}, 3);
    t.Key(Qt::Key_Home);
    t.Key(Qt::Key_Return);
    QCOMPARE(game.FoundCount(), 1);
    t.Key(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(game.MoveCount(), 2);

    // The last treasure wins; Escape answers the box.
    t.Key(Qt::Key_Down, {}, 2);
    t.Key(Qt::Key_Right);
    const QStringList boxes = EscapeBoxesDuring([&] { t.Key(Qt::Key_Enter); });
    QCOMPARE(boxes, QStringList{QStringLiteral("Вы нашли все клады! (2)")});
    QVERIFY(!game.Playing());
    QCOMPARE(t.Label("lblRest"), QStringLiteral("Осталось найти: 0"));
    QCOMPARE(game.MoveCount(), 3);
}

void AccessTest::ArrowsStopAtTheEdges()
{
    WindowFixture t;
    SizeItem(t.Window, "N10x81")->trigger();
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_Left);
    t.Key(Qt::Key_Up);
    QCOMPARE(t.Board()->FocusCol(), 0);
    QCOMPARE(t.Board()->FocusRow(), 0);
    t.Key(Qt::Key_Right, {}, 20);
    t.Key(Qt::Key_Down, {}, 20);
    QCOMPARE(t.Board()->FocusCol(), 11);
    QCOMPARE(t.Board()->FocusRow(), 11);
    QVERIFY(t.CellAt(11, 11)->HasFocusFrame());

    // A smaller board brings the frame onto its nearest cell.
    EscapeBoxesDuring([&] { t.Key(Qt::Key_F8); });
    SizeItem(t.Window, "N4x41")->trigger();
    QCOMPARE(t.Board()->FocusCol(), 3);
    QCOMPARE(t.Board()->FocusRow(), 3);
}

void AccessTest::FocusFrameNeverChangesThePicture()
{
    WindowFixture t({"T"});
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_Right);
    t.Key(Qt::Key_Space, Qt::ControlModifier);  // (1, 0) marked
    t.Key(Qt::Key_Down);
    t.Key(Qt::Key_Space);  // (1, 1) opened: 1 on its diagonal
    QCOMPARE(t.Window.CurrentGame().CellAt(1, 1).LineCount, 1);

    for (const QPoint at : {QPoint(0, 0), QPoint(1, 0), QPoint(1, 1)}) {
        CellWidget *cell = t.CellAt(at.x(), at.y());
        const QImage before = cell->Picture();
        // Frame on: the screen shows it, the picture stays as it was.
        while (t.Board()->FocusCol() != at.x())
            t.Key(t.Board()->FocusCol() < at.x() ? Qt::Key_Right : Qt::Key_Left);
        while (t.Board()->FocusRow() != at.y())
            t.Key(t.Board()->FocusRow() < at.y() ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(cell->HasFocusFrame());
        QCOMPARE(cell->Picture(), before);
        const QImage framed = cell->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(framed != before);
        QCOMPARE(framed.pixel(24, 24), before.pixel(24, 24));  // the middle stays in sight
        // Frame moved away: the screen shows the picture alone again.
        t.Key(at.y() < 3 ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(!cell->HasFocusFrame());
        QCOMPARE(cell->Picture(), before);
        QCOMPARE(cell->grab().toImage().convertToFormat(QImage::Format_RGB32), before);
    }
}

void AccessTest::MouseClickHidesTheFrame()
{
    WindowFixture t({"T"});
    QTest::mouseClick(Find<SpeedButton>(t.Window, "sbtStartNewGame"), Qt::LeftButton);
    // Started by mouse: the board has the keyboard, and no frame shows.
    QVERIFY(t.Board()->hasFocus());
    QVERIFY(!t.Board()->FrameShown());
    t.Key(Qt::Key_Down);
    QVERIFY(t.CellAt(0, 1)->HasFocusFrame());
    QTest::mouseClick(t.CellAt(3, 3), Qt::LeftButton);
    QVERIFY(!t.Board()->FrameShown());
    QVERIFY(!t.CellAt(0, 1)->HasFocusFrame());
    QVERIFY(t.Board()->hasFocus());
    QVERIFY(t.Window.CurrentGame().CellAt(3, 3).Revealed);
}

void AccessTest::CommandKeys()
{
    WindowFixture t;
    auto *hint = Find<SpeedButton>(t.Window, "sbtHint");
    t.Key(Qt::Key_H);
    QVERIFY(t.Window.CurrentGame().HintModeOn() && hint->isChecked());
    t.Key(Qt::Key_H);
    QVERIFY(!t.Window.CurrentGame().HintModeOn());

    // F3: the size menu, at the size in force; Down and Enter take the next.
    auto *menu = Find<QMenu>(t.Window, "PopupMenu1");
    t.Key(Qt::Key_F3);
    TRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->activeAction()->text(), QStringLiteral("  4 x  4"));
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    TRY_COMPARE(t.Label("lblWH"), QStringLiteral("5 x 5"));

    // F8 stops (its box answered with Escape), F1 shows the help.
    t.Window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.Window));
    t.Key(Qt::Key_F2);
    QVERIFY(t.Window.CurrentGame().Playing());
    QCOMPARE(EscapeBoxesDuring([&] { t.Key(Qt::Key_F8); }),
             QStringList{QStringLiteral("Игра остановлена!")});
    QVERIFY(!t.Window.CurrentGame().Playing());
    t.Window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.Window));
    // F1: the help page, or the box that says it is missing.
    const QStringList boxes = EscapeBoxesDuring([&] { t.Key(Qt::Key_F1); });
    bool shown = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown |= qobject_cast<QTextBrowser *>(w) != nullptr && w->isVisible();
    QVERIFY(shown != (boxes.size() == 1));
    if (!shown)
        QVERIFY(boxes[0].contains(QStringLiteral("не найден")));
}

void AccessTest::BoardIsATableOfNamedCells()
{
    WindowFixture t;
    QAccessibleInterface *board = Accessible(t.Board());
    QCOMPARE(board->role(), QAccessible::Table);
    QAccessibleTableInterface *table = board->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(board->childCount(), 16);

    // Row by row; each cell knows its place, its table and its name.
    QAccessibleInterface *cell = table->cellAt(2, 1);  // row 2, column 1
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->object(), t.CellAt(1, 2));
    QCOMPARE(board->child(2 * 4 + 1), cell);
    QCOMPARE(board->indexOfChild(cell), 2 * 4 + 1);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 2);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), 1);
    QCOMPARE(cell->tableCellInterface()->table(), board);
    QCOMPARE(cell->parent(), board);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Столбец 2, строка 3, закрыта"));
    // The name alone says the state: a reader would say a description after it.
    QCOMPARE(cell->text(QAccessible::Description), QString());

    // Another size: another table.
    SizeItem(t.Window, "N10x81")->trigger();
    QCOMPARE(table->rowCount(), 12);
    QCOMPARE(table->columnCount(), 12);
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Игровое поле 12 x 12"));
    QCOMPARE(table->cellAt(11, 0)->object(), t.CellAt(0, 11));
    QCOMPARE(table->cellAt(0, 11)->text(QAccessible::Name),
             QStringLiteral("Столбец 12, строка 1, закрыта"));
}

void AccessTest::CellActionsOpenAndMark()
{
    WindowFixture t({"T...", "....", "...T"});
    QAccessibleTableInterface *table = Accessible(t.Board())->tableInterface();
    auto cell = [&](int c, int r) { return table->cellAt(r, c); };
    auto act = [&](int c, int r, const QString &action) {
        cell(c, r)->actionInterface()->doAction(action);
        QCoreApplication::processEvents();  // the action is queued
    };
    const QString press = QAccessibleActionInterface::pressAction();
    QCOMPARE(cell(0, 0)->actionInterface()->actionNames().constFirst(), press);

    // No game: the actions do nothing.
    act(1, 1, press);
    QCOMPARE(cell(1, 1)->text(QAccessible::Name), QStringLiteral("Столбец 2, строка 2, закрыта"));

    t.Window.AcceptTreasureCount(2);
    t.Key(Qt::Key_F2);
    act(2, 0, QStringLiteral("Отметить пустой"));
    QCOMPARE(cell(2, 0)->text(QAccessible::Name),
             QStringLiteral("Столбец 3, строка 1, отмечена пустой"));
    QCOMPARE(t.Window.CurrentGame().MoveCount(), 0);
    act(2, 0, press);  // the row of (0, 0) and the diagonal of (3, 2)
    QCOMPARE(cell(2, 0)->text(QAccessible::Name),
             QStringLiteral("Столбец 3, строка 1, открыта, число 1"));
    act(0, 0, press);
    QCOMPARE(cell(0, 0)->text(QAccessible::Name),
             QStringLiteral("Столбец 1, строка 1, сокровище, число 0"));
    QCOMPARE(t.Window.CurrentGame().FoundCount(), 1);

    // The focus frame is the focused cell for a screen reader.
    t.Key(Qt::Key_Right);
    QVERIFY(cell(1, 0)->state().focused);
    QVERIFY(!cell(0, 0)->state().focused);
    QCOMPARE(Accessible(t.Board())->focusChild(), cell(1, 0));

    // The winning action: its box comes after the action has returned.
    const QStringList boxes = EscapeBoxesDuring([&] {
        cell(3, 2)->actionInterface()->doAction(press);
        QVERIFY(MessageBoxUp() == nullptr);
        TRY_VERIFY(!t.Window.CurrentGame().Playing());
    });
    QCOMPARE(boxes, QStringList{QStringLiteral("Вы нашли все клады! (2)")});
}

// A box keeps clicks off the window behind it, and an assistive tool's actions
// with them.
void AccessTest::ActionsRefusedWhileABoxIsOpen()
{
    WindowFixture t({"T...", "....", "...T"});
    t.Key(Qt::Key_F2);
    auto pressButton = [&](const char *name) {
        Accessible(Find<SpeedButton>(t.Window, name))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    };
    // The stop box: the game has ended behind it, and a press of the start
    // button would begin the next one inside the box.
    const QList<SeenBox> seen = CloseBoxesDuring([&] { t.Key(Qt::Key_F8); }, BoxAnswer::Escape,
                                                 [&] {
                                                     pressButton("sbtStartNewGame");
                                                     pressButton("sbtHint");
                                                     QCoreApplication::processEvents();
                                                 });
    QCOMPARE(seen.size(), 1);
    QCoreApplication::processEvents();
    QVERIFY(!t.Window.CurrentGame().Playing());
    QVERIFY(!Find<SpeedButton>(t.Window, "sbtHint")->isChecked());

    // With the box gone, the same actions act.
    pressButton("sbtStartNewGame");
    pressButton("sbtHint");
    QCoreApplication::processEvents();
    QVERIFY(t.Window.CurrentGame().Playing());
    QVERIFY(Find<SpeedButton>(t.Window, "sbtHint")->isChecked());
    Accessible(t.Board())->tableInterface()->cellAt(1, 1)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    QCOMPARE(t.Window.CurrentGame().MoveCount(), 1);
}

// A screen reader's start asked for as the time runs out comes in behind the
// time-out box, which lets it through as it lets the clock's ticks through: it
// begins a game, and that game, not the one timed out, is what the box's closing
// leaves, running and taking clicks.
void AccessTest::StartQueuedAsTheTimeRunsOutGivesAPlayableGame()
{
    WindowFixture t({"T"});
    const Game &game = t.Window.CurrentGame();
    t.Key(Qt::Key_F2);
    Accessible(Find<SpeedButton>(t.Window, "sbtStartNewGame"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    t.Now += 3'600'000;
    t.Window.ClockTick();
    QMessageBox *box = MessageBoxUp();
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(), QStringLiteral("Время вышло!"));
    QCoreApplication::processEvents();  // the start, queued before the box
    QCOMPARE(game.StartTick(), t.Now);
    QCOMPARE(MessageBoxUp(), box);

    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(MessageBoxUp() == nullptr);
    QVERIFY(game.Playing());
    QVERIFY(Find<QTimer>(t.Window, "Timer1")->isActive());
    t.Click(1, 1);
    QCOMPARE(game.MoveCount(), 1);
    QCOMPARE(t.CellAt(1, 1)->StateText(), QStringLiteral("открыта, число 1"));
}

void AccessTest::ButtonsAndBoxesAreNamed()
{
    WindowFixture t;
    const std::pair<const char *, const char *> names[] = {
        {"sbtStartNewGame", "Новая игра"},
        {"sbtCreateNewSizeGame", "Размер поля"},
        {"sbtNumTreasures", "Число кладов"},
        {"sbtHint", "Подсказки: выключены"},
        {"sbtHelp", "Справка"},
        {"sbtStop", "Остановить игру"},
        {"sbtExit", "Выход"},
    };
    for (const auto &[object, name] : names) {
        QAccessibleInterface *button = Accessible(Find<SpeedButton>(t.Window, object));
        QCOMPARE(button->text(QAccessible::Name), QString::fromUtf8(name));
        // The tooltip, with its key, is the description.
        QVERIFY(button->text(QAccessible::Description).endsWith(QLatin1Char(')')));
    }
    auto *hint = Find<SpeedButton>(t.Window, "sbtHint");
    t.Key(Qt::Key_H);
    QCOMPARE(NameOf(hint), QStringLiteral("Подсказки: включены"));
    QVERIFY(Accessible(hint)->state().checked);

    // The labels read as they show; the boxes read as alerts.
    QCOMPARE(NameOf(Find<QLabel>(t.Window, "lblHod")), QStringLiteral("Ход 0"));
    QString role, caption, description;
    QStringList texts;
    CloseBoxesDuring([&] { t.Key(Qt::Key_F8); }, BoxAnswer::Escape,
                     [&] {
                         QAccessibleInterface *iface = Accessible(MessageBoxUp());
                         role = iface->role() == QAccessible::AlertMessage ? "alert" : "other";
                         caption = iface->text(QAccessible::Name);
                         description = iface->text(QAccessible::Description);
                         for (int i = 0; i < iface->childCount(); ++i)
                             if (iface->child(i)->role() == QAccessible::StaticText)
                                 texts << iface->child(i)->text(QAccessible::Name);
                     });
    QCOMPARE(role, QStringLiteral("alert"));
    QCOMPARE(caption, QStringLiteral("ЗЛАТОХОД 2007"));
    // The message once, in its label. Orca 43 says an alert's labels and then
    // its description, which would repeat it; orca 48, beside Qt 6.8, says the
    // description instead of the labels, and no label of two words.
    QCOMPARE(texts.count(QStringLiteral("Игра остановлена!")), 1);
    QCOMPARE(description, QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
                              ? QStringLiteral("Игра остановлена!")
                              : QString());
}

struct CellClick {
    int Col;
    int Row;
    bool Ctrl;
};

void AccessTest::ClickResultsAreSaidAtOnce_data()
{
    QTest::addColumn<QList<const char *>>("treasures");
    QTest::addColumn<int>("treasureCount");
    QTest::addColumn<bool>("hints");
    QTest::addColumn<QList<CellClick>>("clicks");
    QTest::addColumn<QStringList>("said");

    const QList<const char *> twoTreasures{"T...", "....", "....", "...T"};
    QTest::newRow("an opening says the cell as its name does")
        << twoTreasures << 2 << false << QList<CellClick>{{1, 0, false}}
        << QStringList{QStringLiteral("открыта, число 1")};
    QTest::newRow("a treasure says the found count")
        << twoTreasures << 2 << false << QList<CellClick>{{3, 3, false}}
        << QStringList{QStringLiteral("сокровище, число 1. Найдено кладов: 1")};
    QTest::newRow("a mark says so, again on a marked cell")
        << twoTreasures << 2 << false << QList<CellClick>{{2, 1, true}, {2, 1, true}}
        << QStringList{QStringLiteral("отмечена пустой"), QStringLiteral("отмечена пустой")};
    QTest::newRow("a refused click says nothing")
        << twoTreasures << 2 << false
        << QList<CellClick>{{1, 0, false}, {1, 0, false}, {1, 0, true}}
        << QStringList{QStringLiteral("открыта, число 1")};
    // (1, 2) sees neither treasure: its lines hold 11 other cells, one of them
    // marked already, and the hints mark the other 10.
    QTest::newRow("the hints say how many cells they marked")
        << twoTreasures << 2 << true << QList<CellClick>{{0, 2, true}, {1, 2, false}}
        << QStringList{QStringLiteral("отмечена пустой"),
                       QStringLiteral("открыта, число 0. Подсказка отметила пустыми: 10")};
    QTest::newRow("an opening of a marked cell is no hint mark")
        << twoTreasures << 2 << false << QList<CellClick>{{1, 0, true}, {1, 0, false}}
        << QStringList{QStringLiteral("отмечена пустой"), QStringLiteral("открыта, число 1")};
    // After the win the rules take no click, but a marked cell still says so.
    QTest::newRow("a mark on a marked cell says so after the game")
        << QList<const char *>{"T...", "....", "....", "...."} << 1 << false
        << QList<CellClick>{{1, 1, true}, {0, 0, false}, {1, 1, true}, {2, 2, true}}
        << QStringList{QStringLiteral("отмечена пустой"),
                       QStringLiteral("сокровище, число 0. Найдено кладов: 1"),
                       QStringLiteral("отмечена пустой")};
}

void AccessTest::ClickResultsAreSaidAtOnce()
{
    QFETCH(QList<const char *>, treasures);
    QFETCH(int, treasureCount);
    QFETCH(bool, hints);
    QFETCH(QList<CellClick>, clicks);
    QFETCH(QStringList, said);

    WindowFixture t(std::vector<const char *>(treasures.begin(), treasures.end()));
    t.Window.AcceptTreasureCount(treasureCount);
    t.Window.SetHintMode(hints);
    t.Key(Qt::Key_F2);
    QSignalSpy spoken(t.Window.Announcer(), &desktop::Announcer::Said);
    CloseBoxesDuring([&] {
        for (const CellClick &click : clicks) {
            t.Click(click.Col, click.Row, click.Ctrl ? Qt::ControlModifier : Qt::NoModifier);
            // As a player's next click comes: once the window is back from a
            // box, and what waited for that is said.
            t.Window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&t.Window));
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
        }
    });
    // What is said after a box waits until the window is active again.
    t.Window.activateWindow();
    TRY_COMPARE(spoken.count(), said.size());
    QStringList heard;
    for (const QList<QVariant> &call : spoken)
        heard << call.at(0).toString();
    QCOMPARE(heard, said);
}

// The keys act on the framed cell, the reader's focus: a reader that says the
// focus's new name says its state, and the window only what the name does not.
void AccessTest::KeyResultsLeaveTheRenameToTheReader()
{
    WindowFixture t({"T...", "....", "....", "...T"});
    t.Window.AcceptTreasureCount(2);
    t.Window.SetHintMode(true);
    t.Key(Qt::Key_F2);
    QSignalSpy spoken(t.Window.Announcer(), &desktop::Announcer::Said);
    t.Key(Qt::Key_Down, {}, 2);
    t.Key(Qt::Key_Space, Qt::ControlModifier);  // marks (0, 2)
    t.Key(Qt::Key_Right);
    t.Key(Qt::Key_Space);  // opens (1, 2), and the hints mark 10 cells
    t.Key(Qt::Key_Left);
    t.Key(Qt::Key_Space, Qt::ControlModifier);  // no change: the reader hears no rename
    t.Key(Qt::Key_Right, {}, 3);
    t.Key(Qt::Key_Down);
    t.Key(Qt::Key_Space);  // the treasure at (3, 3)
    QStringList heard;
    for (const QList<QVariant> &call : spoken)
        heard << call.at(0).toString();
    const QStringList said =
        desktop::ReaderSaysFocusRename
            ? QStringList{QStringLiteral("Подсказка отметила пустыми: 10"),
                          QStringLiteral("отмечена пустой"), QStringLiteral("Найдено кладов: 1")}
            : QStringList{QStringLiteral("отмечена пустой"),
                          QStringLiteral("открыта, число 0. Подсказка отметила пустыми: 10"),
                          QStringLiteral("отмечена пустой"),
                          QStringLiteral("сокровище, число 1. Найдено кладов: 1")};
    QCOMPARE(heard, said);
}

void AccessTest::WinningOpeningIsSaidOnceAroundItsBox()
{
    WindowFixture t({"T"});
    t.Key(Qt::Key_F2);
    QSignalSpy spoken(t.Window.Announcer(), &desktop::Announcer::Said);
    QStringList saidBeforeBox;
    CloseBoxesDuring([&] { t.Click(0, 0); }, BoxAnswer::Escape,
                     [&] {
                         for (const QList<QVariant> &call : spoken)
                             saidBeforeBox << call.at(0).toString();
                     });
    // Orca 48, beside Qt 6.8, takes a box's window events before what came just
    // before them: there the result waits until the box has closed.
    const QString result = QStringLiteral("сокровище, число 0. Найдено кладов: 1");
    QCOMPARE(saidBeforeBox,
             QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) ? QStringList{} : QStringList{result});
    t.Window.activateWindow();
    TRY_COMPARE(spoken.count(), 1);
    QCOMPARE(spoken.at(0).at(0).toString(), result);
}

DESKTOP_TEST_MAIN(AccessTest, huntfield::GameStart())
#include "access_test.moc"

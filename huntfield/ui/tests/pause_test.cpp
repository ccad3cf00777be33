// The pause in the game window, offscreen: the keys that pause and resume, the
// cover over the board and what it refuses, the clock standing still, the
// commands that work during a pause, the board's assistive action, and the
// help window's keys.
#include "try_support.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFile>
#include <QTextBrowser>

using namespace huntfield;
using namespace huntfield::test;

namespace {

// What the board shows: each cell's picture, with its number painted in.
QList<QImage> BoardPictures(const WindowFixture &t)
{
    // Row by row, so that two lists compare cell against cell. Each grab paints the cell widget
    // itself and not what lies over it on the screen.
    QList<QImage> pictures;
    for (int r = 0; r < t.Board()->BoardHeight(); ++r)
        for (int c = 0; c < t.Board()->BoardWidth(); ++c)
            pictures.append(t.CellAt(c, r)->grab().toImage());
    return pictures;
}

QLabel *Cover(const WindowFixture &t)
{
    // Null when the board has no such child, so callers check the pointer before using it.
    return t.Board()->findChild<QLabel *>(QStringLiteral("PauseCover"));
}

bool CellsShown(const WindowFixture &t)
{
    // A single hidden cell makes this false; a false result therefore does not say that all are
    // hidden.
    for (int r = 0; r < t.Board()->BoardHeight(); ++r)
        for (int c = 0; c < t.Board()->BoardWidth(); ++c)
            if (!t.CellAt(c, r)->isVisible())
                return false;
    return true;
}

// A key press and release with its text, as a keyboard layout gives it.
void TypeKey(int key, const QString &text)
{
    // The key goes to the widget with the focus, or to the active window if none has it. The cast
    // from int lets through codes that have no name in Qt::Key.
    QWidget *to = QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                         : QApplication::activeWindow();
    QTest::sendKeyEvent(QTest::Click, to, Qt::Key(key), text, Qt::NoModifier);
}

QAccessibleActionInterface *BoardActions(const WindowFixture &t)
{
    // The interface belongs to Qt's accessibility cache, so the caller must not delete it.
    QAccessibleInterface *board = QAccessible::queryAccessibleInterface(t.Board());
    return board != nullptr ? board->actionInterface() : nullptr;
}

}  // namespace

// Each test function makes its own window. Time moves only as a test adds milliseconds to Now, and
// ClockTick then brings the label up to date.
class PauseTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QAccessible::setActive(true); }
    void PauseKeysCoverTheBoardAndStopTheClock_data();
    void PauseKeysCoverTheBoardAndStopTheClock();
    void PauseKeysDoNothingOutsideAGame();
    void CommandsDuringAPause();
    void BoardActionPausesAndResumes();
    void HelpWindowClosesOnEscapeAndCtrlW();
};

void PauseTest::PauseKeysCoverTheBoardAndStopTheClock_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Pause") << int(Qt::Key_Pause) << QString();
    QTest::newRow("P") << int(Qt::Key_P) << QStringLiteral("p");
    // 0x0417 is the Unicode code of the capital letter; Qt reports such a code as the key when a
    // letter has no constant of its own. The text is the small letter, as typed without Shift.
    QTest::newRow("З, P's key on a Russian layout") << 0x0417 << QStringLiteral("з");
}

void PauseTest::PauseKeysCoverTheBoardAndStopTheClock()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    WindowFixture t({"T...", "....", "....", "...T"});
    auto *timer = t.Widget<QTimer>("Timer1");
    t.Key(Qt::Key_F2);
    t.Click(1, 0);
    t.Key(Qt::Key_Right);  // the focus frame shows on (1, 0)
    // 10'400 ms shows as 00 : 10. After the pause 1'000 ms more makes 11'400, shown as 00 : 11;
    // had the 3'000'000 ms spent paused counted, the label would read 50 : 11.
    t.Now += 10'400;
    t.Window.ClockTick();
    QCOMPARE(t.Label("lblTime"), QStringLiteral("00 : 10"));
    // Taken with the frame already showing, because the pictures after the resume are compared
    // with these and must match pixel for pixel.
    const QList<QImage> before = BoardPictures(t);
    QVERIFY(t.Board()->FrameShown());

    TypeKey(key, text);
    QVERIFY(t.Window.CurrentGame().Paused());
    QVERIFY(Cover(t) != nullptr && Cover(t)->isVisible());
    QCOMPARE(Cover(t)->geometry(), t.Board()->contentsRect());
    QVERIFY(Cover(t)->text().startsWith(QStringLiteral("Пауза")));
    QVERIFY(!CellsShown(t));
    QVERIFY(!t.Board()->FrameShown());
    QVERIFY(!timer->isActive());
    QCOMPARE(t.Label("lblTime"), QStringLiteral("00 : 10"));

    // Clicks on the cover and the board's keys do nothing.
    QTest::mouseClick(Cover(t), Qt::LeftButton, {}, QPoint(250, 250));
    QTest::mouseClick(Cover(t), Qt::LeftButton, Qt::ControlModifier, QPoint(300, 300));
    // Had Left reached the board, the frame would have gone from column 1 to column 0. The check
    // of FocusCol after the resume would catch that, and the move count would catch an opened
    // cell.
    t.Key(Qt::Key_Left);
    t.Key(Qt::Key_Space);
    t.Key(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(t.Label("lblHod"), QStringLiteral("Ход 1"));
    QVERIFY(t.Window.CurrentGame().Paused());

    // The same key resumes: the board as it was, the frame where it was, and
    // the clock on from where it stood.
    t.Now += 3'000'000;
    TypeKey(key, text);
    QVERIFY(!t.Window.CurrentGame().Paused());
    QVERIFY(!Cover(t)->isVisible());
    QVERIFY(CellsShown(t));
    QVERIFY(t.Board()->FrameShown());
    QCOMPARE(t.Board()->FocusCol(), 1);
    QCOMPARE(BoardPictures(t), before);
    QVERIFY(timer->isActive());
    t.Now += 1'000;
    t.Window.ClockTick();
    QCOMPARE(t.Label("lblTime"), QStringLiteral("00 : 11"));
    t.Key(Qt::Key_Space);
    QCOMPARE(t.Label("lblHod"), QStringLiteral("Ход 1"));  // (1, 0) is open already
    // A closed cell this time, so the count must rise: the board takes moves again.
    t.Click(2, 2);
    QCOMPARE(t.Label("lblHod"), QStringLiteral("Ход 2"));
}

void PauseTest::PauseKeysDoNothingOutsideAGame()
{
    WindowFixture t({"T"});
    // The cover need not exist before the first pause, so a missing one counts as not paused.
    const auto paused = [&] { return Cover(t) != nullptr && Cover(t)->isVisible(); };
    for (const Qt::Key key : {Qt::Key_Pause, Qt::Key_P})
        t.Key(key);
    QVERIFY(!paused());

    t.Key(Qt::Key_F2);
    // The only treasure is at (0, 0), so this click wins and ends the game. The Pause key after it
    // meets a finished game, where the loop above met one not yet started.
    QCOMPARE(CloseBoxesDuring([&] { t.Click(0, 0); }).size(), 1);  // the win
    t.Key(Qt::Key_Pause);
    QVERIFY(!paused());
    QVERIFY(!t.Window.CurrentGame().Paused());
}

// F8 and F2 work during a pause and end it; hint mode and help work as usual.
void PauseTest::CommandsDuringAPause()
{
    WindowFixture t({"T...", "....", "....", "...T"});
    auto *timer = t.Widget<QTimer>("Timer1");
    t.Key(Qt::Key_F2);
    t.Now += 7'000;
    t.Window.ClockTick();
    t.Key(Qt::Key_Pause);

    t.Key(Qt::Key_H);
    QVERIFY(t.Widget("sbtHint")->isChecked());
    QVERIFY(t.Window.CurrentGame().HintModeOn());
    QVERIFY(t.Window.CurrentGame().Paused());

    // Stopping brings up a message box, which has to be answered while the key press is still
    // being handled.
    const QList<SeenBox> boxes = CloseBoxesDuring([&] { t.Key(Qt::Key_F8); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Text, QStringLiteral("Игра остановлена!"));
    QVERIFY(!t.Window.CurrentGame().Playing());
    QVERIFY(!t.Window.CurrentGame().Paused());
    QVERIFY(!Cover(t)->isVisible());
    QVERIFY(CellsShown(t));
    QVERIFY(!timer->isActive());
    // Stopping from a pause leaves the seven seconds played on the label.
    QCOMPARE(t.Label("lblTime"), QStringLiteral("00 : 07"));

    // The message box had the activation; the window must have it back before more keys are sent.
    t.Window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.Window));
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_P);
    QVERIFY(Cover(t)->isVisible());
    t.Key(Qt::Key_F2);
    QVERIFY(t.Window.CurrentGame().Playing());
    QVERIFY(!t.Window.CurrentGame().Paused());
    QVERIFY(!Cover(t)->isVisible());
    QVERIFY(CellsShown(t));
    QVERIFY(timer->isActive());
    // Now has not moved since F2 started the new game, so this is the tick StartTick must give.
    // One second later the label reads 00 : 01, with nothing carried over from the stopped game's
    // seven seconds.
    const qint64 start = static_cast<qint64>(t.Now);
    t.Now += 1'000;
    t.Window.ClockTick();
    QCOMPARE(t.Label("lblTime"), QStringLiteral("00 : 01"));
    QCOMPARE(static_cast<qint64>(t.Window.CurrentGame().StartTick()), start);
}

// A screen reader finds the pause as the board's action; while paused the
// action resumes, the board's description is the cover's text, and no cell is
// its focus.
void PauseTest::BoardActionPausesAndResumes()
{
    WindowFixture t({"T...", "....", "....", "...T"});
    t.Key(Qt::Key_F2);
    // Fetched once and used to the end: the same interface must change its action's name as the
    // game pauses and resumes.
    QAccessibleActionInterface *actions = BoardActions(t);
    QVERIFY(actions != nullptr);
    QCOMPARE(actions->actionNames(), QStringList{QStringLiteral("Пауза")});
    QVERIFY(actions->keyBindingsForAction(QStringLiteral("Пауза")).contains(QStringLiteral("P")));

    actions->doAction(QStringLiteral("Пауза"));
    // Waits for the pause, since the action need not have taken effect when doAction returns.
    TRY_VERIFY(t.Window.CurrentGame().Paused());
    QAccessibleInterface *board = QAccessible::queryAccessibleInterface(t.Board());
    QCOMPARE(actions->actionNames(), QStringList{QStringLiteral("Продолжить")});
    QCOMPARE(board->text(QAccessible::Description), Cover(t)->text());
    QVERIFY(board->focusChild() == nullptr);

    actions->doAction(QStringLiteral("Продолжить"));
    TRY_VERIFY(!t.Window.CurrentGame().Paused());
    QCOMPARE(actions->actionNames(), QStringList{QStringLiteral("Пауза")});
}

void PauseTest::HelpWindowClosesOnEscapeAndCtrlW()
{
    WindowFixture t;
    // The test writes its own page where the game looks for one, so that F1 has something to show,
    // and removes it at the end.
    const QString path = GameWindow::HelpFilePath();
    QFile page(path);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Правила</h1></body></html>");
    // Closed before F1, so that the buffered text is on disk when the help window reads it.
    page.close();
    // Only a visible browser counts, so a help window that is closed but not yet destroyed is
    // taken as gone. The cast gives both returns the same type, as a lambda without a stated
    // return type needs.
    const auto help = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QTextBrowser *>(w); b && b->isVisible())
                return b;
        return static_cast<QTextBrowser *>(nullptr);
    };
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        // In the second round the help window has just been closed, so the game window is made
        // active again before it gets F1.
        t.Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.Window));
        t.Key(Qt::Key_F1);
        QTextBrowser *shown = help();
        QVERIFY(shown != nullptr);
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QTest::keyClick(shown, key.key(), key.keyboardModifiers());
        QVERIFY(help() == nullptr);
        // The key must close the help window alone and leave the game window open.
        QVERIFY(t.Window.isVisible());
    }
    QFile::remove(path);
}

DESKTOP_TEST_MAIN(PauseTest, huntfield::GameStart())
#include "pause_test.moc"

// Thousands of random player actions on the game window, offscreen: clicks and
// Ctrl+clicks on cells, clicks on the widgets of boards already replaced, the
// toolbar buttons, the size menu, the treasure-count chooser, the hint button and
// clock ticks, every message box answered by a click, now and then with a tick
// coming through while it is up. After each action the window is checked against
// the rules behind it: every cell's widget, picture and number against the
// cell's state and the view calls the window received for it, the labels
// against the rules' counters, the boxes shown against the boxes asked for.
// What the rules decide is theirs to test; here only the window is on trial.
//
// SOAK_SEED=<n> replays a run (the seed is printed at the start); SOAK_EVENTS=<n>
// sets its length (the sanitized build runs a shorter one).
#include "cell_widget.h"
#include "fonts.h"
#include "game_clock.h"
#include "game_window.h"
#include "track_bar.h"
#include "treasure_chooser.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

using namespace huntfield;
using namespace huntfield::test;

namespace {

// The value of each kind is its index into KindNames, Weights and counts_, so a new kind goes
// before KindCount, in the same place in each list, and needs its case in Step. KindCount is the
// size of those arrays and is not an action.
enum Kind {
    PlainClick,
    CtrlClick,
    CtrlChangedMidClick,
    OldBoardClick,
    Start,
    SizeMenu,
    OpenChooser,
    MoveSlider,
    AcceptCount,
    StopButton,
    HintToggle,
    Tick,
    LoopTurn,
    KindCount
};

// A list shorter than the enum still compiles: the missing entries become null pointers, which
// Describe and Summary would then hand to QLatin1String.
constexpr std::array<const char *, KindCount> KindNames = {"plain click",
                                                           "ctrl click",
                                                           "ctrl changed mid-click",
                                                           "click on an old board",
                                                           "start",
                                                           "size menu",
                                                           "open chooser",
                                                           "move slider",
                                                           "accept count",
                                                           "stop",
                                                           "hint toggle",
                                                           "tick",
                                                           "event loop turn"};

// How often each action is drawn, among those possible at the moment.
constexpr std::array<int, KindCount> Weights = {36, 10, 4, 3, 5, 5, 4, 5, 4, 2, 3, 16, 4};

constexpr int DefaultEvents = 30000;

const QString WinText = QStringLiteral("Вы нашли все клады! (%1)");
// These two texts are how CheckBoxes tells the stop and time-out boxes apart; a box with another
// text counts as a win. They must equal the game's own wording in the language the test runs in.
const QString StopText = QStringLiteral("Игра остановлена!");
const QString TimeOutText = QStringLiteral("Время вышло!");

// Base 0 reads the number as C writes it: "16" and "0x10" both give 16, while a leading 0 means
// octal, so "010" gives 8. An unset variable or one that is not a number gives the fallback.
std::uint64_t EnvNumber(const char *name, std::uint64_t fallback)
{
    bool ok = false;
    const qulonglong n = qEnvironmentVariable(name).toULongLong(&ok, 0);
    return ok ? n : fallback;
}

template <typename T>
T &At(std::array<std::array<T, MaxBoardSide>, MaxBoardSide> &table, int c, int r)
{
    // Column first, then row, like Board()->CellAt. The index is not checked, so both must lie in
    // 0 to MaxBoardSide - 1.
    return table[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
}

// What the rules last asked the window to show in one cell.
struct CellCalls {
    CellWidget *Widget = nullptr;  // made for the cell by the last ShowBoardSize
    bool HasPicture = false;
    CellPicture Picture = CellPicture::NoKnow;  // the last ShowCellPicture
    int Drawings = 0;                           // DrawLineCount calls since that picture
    int Number = -1;                            // and what they drew, in which colour
    bool TreasureColour = false;
};

// The game window, taking down each view call of the rules before carrying it out.
class WatchedWindow final : public GameWindow {
public:
    using GameWindow::GameWindow;

    // The window lays out its first board before a watcher can see it: its cells
    // start closed.
    void TakeOverFirstBoard()
    {
        // While the base class is being constructed a virtual call does not reach the overrides
        // here, so the first board's calls go unrecorded. This fills in what they would have left:
        // each cell with its widget and the closed picture. It has to run before the first action,
        // or CheckCell would find no widget noted for any cell.
        const Game &game = CurrentGame();
        for (int c = 0; c < game.BoardWidth(); ++c)
            for (int r = 0; r < game.BoardHeight(); ++r)
                At(Cells, c, r) = {Board()->CellAt(c, r), true, CellPicture::NoKnow, 0, -1, false};
    }

    // Indexed by column, then row, and sized for the largest board. Entries outside the current
    // board stay blank, because ShowBoardSize clears the whole table before filling in the new
    // cells.
    std::array<std::array<CellCalls, MaxBoardSide>, MaxBoardSide> Cells{};
    std::vector<QPointer<CellWidget>> Destroyed;  // widgets of boards replaced
    int CallCount = 0;                            // view calls of every kind
    // Once set it stays set: from the first update on, Check expects the counter labels in their
    // later form, with one space before the number.
    bool CountersUpdated = false;
    bool ClockOn = false;                      // as the last StartClock or StopClock left it
    QString Time = QStringLiteral("00 : 00");  // the last ShowTime
    QList<SeenBox> BoxesAsked;

    // The board shown is replaced: its widgets are old from now on, and the
    // window makes the new board's.
    void ShowBoardSize(int width, int height) override
    {
        // The old widgets must be collected before the base call, because afterwards the same
        // panel returns the new board's cells. QPointer turns null when a widget is deleted, which
        // lets the test hold on to widgets it does not own and see when they go.
        ++CallCount;
        const BoardPanel *board = Board();
        for (int c = 0; c < board->BoardWidth(); ++c)
            for (int r = 0; r < board->BoardHeight(); ++r)
                Destroyed.emplace_back(board->CellAt(c, r));
        // The new entries start without a picture, so a cell for which the rules then ask for none
        // is caught by CheckCell instead of passing as closed.
        GameWindow::ShowBoardSize(width, height);
        Cells = {};
        for (int c = 0; c < width; ++c)
            for (int r = 0; r < height; ++r)
                At(Cells, c, r) = {board->CellAt(c, r), false, CellPicture::NoKnow, 0, -1, false};
    }
    void ShowCellPicture(const Cell &cell, CellPicture picture) override
    {
        // A new picture covers whatever number was drawn, so the count of drawings returns to 0.
        // Number and TreasureColour keep their old values, which mean nothing until DrawLineCount
        // sets them again.
        ++CallCount;
        GameWindow::ShowCellPicture(cell, picture);
        CellCalls &calls = At(Cells, cell.Col, cell.Row);
        calls.HasPicture = true;
        calls.Picture = picture;
        calls.Drawings = 0;
    }
    void DrawLineCount(const Cell &cell) override
    {
        // Drawings are counted, not just noted, because each one paints over the last and can
        // change the pixels; Look needs the exact count to rebuild the picture.
        ++CallCount;
        GameWindow::DrawLineCount(cell);
        CellCalls &calls = At(Cells, cell.Col, cell.Row);
        ++calls.Drawings;
        calls.Number = cell.LineCount;
        calls.TreasureColour = cell.HasTreasure;
    }
    void UpdateCounters(std::uint8_t mask, int treasureCount, int foundCount) override
    {
        ++CallCount;
        CountersUpdated = true;
        GameWindow::UpdateCounters(mask, treasureCount, foundCount);
    }
    void ShowMoveCount(int n) override
    {
        ++CallCount;
        GameWindow::ShowMoveCount(n);
    }
    void PlaySoundCue(const std::string &name) override
    {
        ++CallCount;
        GameWindow::PlaySoundCue(name);
    }
    void StartClock() override
    {
        // ClockOn records what the rules asked for, and Check compares it with whether the real
        // timer is active.
        ++CallCount;
        ClockOn = true;
        GameWindow::StartClock();
    }
    void StopClock() override
    {
        ++CallCount;
        ClockOn = false;
        GameWindow::StopClock();
    }
    void ShowTime(const std::string &text) override
    {
        ++CallCount;
        Time = QString::fromStdString(text);
        GameWindow::ShowTime(text);
    }
    void ShowBox(BoxNumber number, const BoxText &text, const char *caption,
                 MessageButtons buttons) override
    {
        // The request is noted in the same form as Seen gives for a box on screen, so CheckBoxes
        // can compare the two field by field. Any value of buttons other than Ok is taken as OK
        // with Cancel.
        ++CallCount;
        BoxesAsked.append({QString::fromStdString(text.Written()), QString::fromUtf8(caption),
                           buttons == MessageButtons::Ok
                               ? QMessageBox::StandardButtons(QMessageBox::Ok)
                               : QMessageBox::Ok | QMessageBox::Cancel});
        GameWindow::ShowBox(number, text, caption, buttons);
    }
};

// Drives the window with random actions and keeps a small model of what it should show: hint mode,
// the chooser and its slider. Each action updates the model itself, and Check then compares the
// window with the model, with the recorded view calls and with the rules' state.
class Soak {
public:
    // The action generator and the window's own random source both come from the one seed, but the
    // XOR gives them different starting values, so treasure places do not follow the same sequence
    // as the actions. The clock starts somewhere from 10,000,000 to 10,999,999 ms.
    explicit Soak(std::uint64_t seed)
        : rng_(seed),
          window_(std::make_unique<SeededRandom>(seed ^ 0x5DEECE66DULL), clock_.Source())
    {
        *clock_.Now = 10'000'000 + static_cast<std::uint64_t>(Uniform(1'000'000));
        window_.TakeOverFirstBoard();
        window_.show();
        timer_ = Find<QTimer>(window_, "Timer1");
        // Every tick comes from the generator, so that a seed replays exactly.
        timer_->setInterval(24 * 3600 * 1000);
        panel_ = Find<QFrame>(window_, "Panel1");
        menu_ = Find<QMenu>(window_, "PopupMenu1");
        sizes_ = menu_->actions();
        // The pictures stand in the order of the CellPicture values, because Look uses the value
        // as an index; another order would make the picture comparison fail for correct cells.
        pictures_ = {ResourcePicture(":/pictures/noknow.png"),
                     ResourcePicture(":/pictures/empty.png"),
                     ResourcePicture(":/pictures/treasure.png")};
    }

    // To be called before the first Step: the actions are mouse events, which need a window on the
    // screen. Returns false when the window is not exposed before Qt's timeout.
    bool Exposed() { return QTest::qWaitForWindowExposed(&window_); }

    // One random action and the check after it: empty, or what is wrong.
    QString Step()
    {
        // The box records are cleared first so that CheckBoxes sees this action's boxes alone. Of
        // several failures the earliest is reported: the action's own, then one from a tick during
        // a box, then the boxes, then the whole window.
        const Kind kind = DrawKind();
        ++counts_[kind];
        window_.BoxesAsked.clear();
        boxesSeen_.clear();
        boxError_.clear();
        QString error;

        switch (kind) {
        case PlainClick:
        case CtrlClick:
        case CtrlChangedMidClick:
            error = ClickCell(kind);
            break;
        case OldBoardClick:
            error = ClickOldBoard();
            break;
        case Start:
            error = PressStart();
            break;
        case SizeMenu:
            error = ChooseSize();
            break;
        case OpenChooser:
            // Opening the chooser and moving its slider return no error of their own; they set the
            // expected chooser state, and Check finds any difference.
            PressCountButton();
            break;
        case MoveSlider:
            MoveTheSlider();
            break;
        case AcceptCount:
            error = Accept();
            break;
        case StopButton:
            error = PressStop();
            break;
        case HintToggle:
            Describe(QStringLiteral("hint toggle"));
            QTest::mouseClick(Find<QToolButton>(window_, "sbtHint"), Qt::LeftButton);
            hint_ = !hint_;
            break;
        case Tick:
            error = ClockTick();
            break;
        case LoopTurn:
            Describe(QStringLiteral("event loop turn"));
            // Called outside a running event loop, processEvents does not deliver deferred
            // deletions, so they are sent explicitly. Without the second call the replaced boards'
            // widgets would stay alive and CheckNoOldWidgets would fail.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            break;
        case KindCount:
            break;
        }
        // Boxes must be answered before the checks: CheckBoxes compares what was seen while
        // answering, and a box left up would get in the way of the next action's clicks.
        AnswerBoxes();
        if (error.isEmpty())
            error = boxError_;
        if (error.isEmpty())
            error = CheckBoxes();
        if (error.isEmpty())
            error = Check();
        // After other actions the old widgets may still be waiting for deletion, which is allowed;
        // they have to be gone only once the deferred deletions have been delivered.
        if (error.isEmpty() && kind == LoopTurn)
            error = CheckNoOldWidgets();
        return error;
    }

    QString Trace() const
    {
        QStringList lines;
        for (const QString &line : trace_)
            lines << QStringLiteral("    ") + line;
        return lines.join(QLatin1Char('\n'));
    }

    QString Summary() const
    {
        QStringList parts;
        for (std::size_t k = 0; k < KindCount; ++k)
            parts << QStringLiteral("%1 %2").arg(QLatin1String(KindNames[k])).arg(counts_[k]);
        return QStringLiteral("%1; boxes: %2 won, %3 stopped, %4 timed out, %5 ticks during a box")
            .arg(parts.join(QStringLiteral(", ")))
            .arg(boxCounts_[0])
            .arg(boxCounts_[1])
            .arg(boxCounts_[2])
            .arg(ticksInBoxes_);
    }

private:
    // --- the generator

    int Uniform(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    // Uniform(100) gives 0 to 99, so 70 is true for 0 to 69. Each call takes one number from the
    // generator, so adding, removing or moving a draw anywhere changes what an existing seed
    // replays.
    bool Chance(int percent) { return Uniform(100) < percent; }

    bool Possible(Kind kind)
    {
        // The slider and the accepting click need a visible chooser. Pruning happens here, just
        // before the draw, so when an old-board click is chosen the list holds live widgets and
        // ClickOldBoard can use its pick without a null check.
        switch (kind) {
        case MoveSlider:
        case AcceptCount:
            return window_.Chooser()->isVisible();
        case OldBoardClick:
            PruneOld();
            return !window_.Destroyed.empty();
        default:
            return true;
        }
    }

    Kind DrawKind()
    {
        // Impossible kinds get weight 0, and pick then walks down the weights until it goes below
        // zero. With the chooser closed and no old widgets the total is 89; a pick of 47 becomes
        // 11 after the plain click, 1 after the Ctrl click and -3 at the third kind, which is the
        // one returned. A weight of 0 cannot take pick below zero, so such a kind is not chosen.
        std::array<int, KindCount> weights{};
        int total = 0;
        for (std::size_t k = 0; k < KindCount; ++k) {
            weights[k] = Possible(static_cast<Kind>(k)) ? Weights[k] : 0;
            total += weights[k];
        }
        int pick = Uniform(total);
        for (std::size_t k = 0; k < KindCount; ++k) {
            pick -= weights[k];
            if (pick < 0)
                return static_cast<Kind>(k);
        }
        // Not reached while total is above 0, since pick is smaller than total and the loop takes
        // off the whole total.
        return Tick;
    }

    void Describe(const QString &what)
    {
        // Each action calls this once, so the number matches the event number in the failure
        // message. The last 16 entries are kept, and most actions describe themselves before
        // acting, while the state they name is still the old one.
        trace_.push_back(QStringLiteral("#%1 %2").arg(++step_).arg(what));
        if (trace_.size() > 16)
            trace_.pop_front();
    }

    QString Text(const char *label) const { return Find<QLabel>(window_, label)->text(); }
    const Game &G() const { return window_.CurrentGame(); }
    // The points run from 0 to width - 1 and height - 1. Brace initialisation evaluates left to
    // right, so x is drawn before y whatever the compiler.
    QPoint AnyPointIn(int width, int height) { return {Uniform(width), Uniform(height)}; }
    QString ReachedRulesOrNot(int callsBefore, const char *what) const
    {
        // Any view call at all counts as a sign that the rules were reached, so this suits actions
        // to which the rules must respond visibly, even if only with a sound or a box.
        return window_.CallCount > callsBefore
                   ? QString()
                   : QStringLiteral("%1 did not reach the rules").arg(QLatin1String(what));
    }

    // --- the actions, each followed by what it alone can show

    QString ClickCell(Kind kind)
    {
        // As a game goes on most cells may be open, and a click on those does nothing. So in 70 of
        // 100 cases the cell is picked again from the closed ones, if there are any; the rest fall
        // anywhere and keep testing clicks that must be ignored.
        const Game &game = G();
        std::vector<std::pair<int, int>> closed;
        for (int c = 0; c < game.BoardWidth(); ++c)
            for (int r = 0; r < game.BoardHeight(); ++r)
                if (!game.CellAt(c, r).Revealed)
                    closed.emplace_back(c, r);
        std::pair<int, int> at{Uniform(game.BoardWidth()), Uniform(game.BoardHeight())};
        if (!closed.empty() && Chance(70))
            at = closed[static_cast<std::size_t>(Uniform(static_cast<int>(closed.size())))];
        const auto [c, r] = at;

        bool ctrlAtPress = kind == CtrlClick;
        bool ctrlAtRelease = kind == CtrlClick;
        // Exactly one of press and release carries Ctrl, each half the time, which shows whether
        // the window goes by the state at the release.
        if (kind == CtrlChangedMidClick) {
            ctrlAtPress = Chance(50);
            ctrlAtRelease = !ctrlAtPress;
        }
        Describe(QStringLiteral("%1 (%2, %3)").arg(QLatin1String(KindNames[kind])).arg(c).arg(r));

        // These must be read before the click, which may open the cell, end the game and add a
        // move. Since game is a reference, the checks below see the state after the click.
        const bool counts = game.Playing() && !game.CellAt(c, r).Revealed;
        const int moves = game.MoveCount();
        const int callsBefore = window_.CallCount;
        CellWidget *widget = window_.Board()->CellAt(c, r);
        const Qt::KeyboardModifiers press = ctrlAtPress ? Qt::ControlModifier : Qt::NoModifier;
        const Qt::KeyboardModifiers release = ctrlAtRelease ? Qt::ControlModifier : Qt::NoModifier;
        QTest::mousePress(widget, Qt::LeftButton, press,
                          AnyPointIn(BoardPanel::CellSize, BoardPanel::CellSize));
        QTest::mouseRelease(widget, Qt::LeftButton, release,
                            AnyPointIn(BoardPanel::CellSize, BoardPanel::CellSize));

        // The click reaches the rules with the Ctrl state of the release: a mark
        // leaves the cell closed, a plain click opens it.
        if (!counts)
            return window_.CallCount == callsBefore
                       ? QString()
                       : QStringLiteral(
                           "a click outside a game or on an opened cell changed the board");
        // A mark shows the Empty picture while the cell stays closed and the move count stays as
        // it was. A plain click must open the cell and add exactly one move.
        if (ctrlAtRelease) {
            if (game.CellAt(c, r).Revealed || game.MoveCount() != moves)
                return QStringLiteral("a Ctrl+click opened the cell");
            if (At(window_.Cells, c, r).Picture != CellPicture::Empty)
                return QStringLiteral("a Ctrl+click did not mark the cell");
        } else if (!game.CellAt(c, r).Revealed || game.MoveCount() != moves + 1) {
            return QStringLiteral("a plain click did not open the cell");
        }
        return {};
    }

    QString ClickOldBoard()
    {
        // A replaced widget can still be alive here, waiting for its deletion, and can be sent a
        // click; that click must cause no view call. The list must not be empty, which Possible
        // has made sure of.
        const QPointer<CellWidget> old = window_.Destroyed[static_cast<std::size_t>(
            Uniform(static_cast<int>(window_.Destroyed.size())))];
        Describe(QStringLiteral("click on old cell (%1, %2)").arg(old->Col()).arg(old->Row()));
        const int callsBefore = window_.CallCount;
        QTest::mouseClick(old, Qt::LeftButton, Chance(50) ? Qt::ControlModifier : Qt::NoModifier,
                          AnyPointIn(BoardPanel::CellSize, BoardPanel::CellSize));
        return window_.CallCount == callsBefore
                   ? QString()
                   : QStringLiteral("a click on a replaced board reached the rules");
    }

    void PruneOld()
    {
        std::erase_if(window_.Destroyed, [](const QPointer<CellWidget> &p) { return p.isNull(); });
    }

    QString PressStart()
    {
        // Start may also be pressed during a game, and then begins a new one. The start tick can
        // be compared exactly because the test clock moves only in ClockTick and AnswerBox, not
        // with real time.
        Describe(QStringLiteral("start on %1 x %2").arg(G().BoardWidth()).arg(G().BoardHeight()));
        chooserOpen_ = false;  // starting closes the chooser without accepting
        QTest::mouseClick(Find<QToolButton>(window_, "sbtStartNewGame"), Qt::LeftButton);
        if (!G().Playing() || G().StartTick() != *clock_.Now)
            return QStringLiteral("the start button did not start a game at the window's clock");
        return {};
    }

    QString ChooseSize()
    {
        QAction *item = sizes_[Uniform(static_cast<int>(sizes_.size()))];
        const int how = Uniform(100);  // by mouse, by the action, or no choice
        Describe(QStringLiteral("size menu: %1 %2")
                     .arg(how < 70   ? QStringLiteral("click")
                          : how < 90 ? QStringLiteral("trigger")
                                     : QStringLiteral("escape"))
                     .arg(item->text().trimmed()));
        // Both values are taken before the click, since the choice may change the board. The rules
        // take a new size only outside a game, so during one every way of choosing must leave the
        // board as it was.
        const int sizeBefore = SizeInForce();
        const bool open = !G().Playing();
        QTest::mouseClick(Find<QToolButton>(window_, "sbtCreateNewSizeGame"), Qt::LeftButton);
        if (!menu_->isVisible())
            return QStringLiteral("the size button did not pop up the menu");
        if (how < 70) {
            // The pointer travels to the item, as a hand moves it: Qt 6.8 and
            // later take a click on a menu only after the pointer has moved in
            // it, so that the release of the click that opened it chooses nothing.
            const QPoint on = menu_->actionGeometry(item).center();
            // Nine moves, from 16 pixels left of the item's middle, in steps of 2, up to the
            // middle itself.
            for (int step = 8; step >= 0; --step)
                QTest::mouseMove(menu_, on - QPoint(step * 2, 0));
            QTest::mousePress(menu_, Qt::LeftButton, {}, on);
            QTest::mouseRelease(menu_, Qt::LeftButton, {}, on);
        } else {
            // Here the menu is closed first. In 20 of 100 cases the action is then triggered
            // directly, which bypasses the menu; in the remaining 10 nothing is chosen and the
            // size must stay.
            QTest::keyClick(menu_, Qt::Key_Escape);
            if (how < 90)
                item->trigger();
        }
        const int want = how < 90 && open ? item->data().toInt() : sizeBefore;
        if (SizeInForce() != want)
            return QStringLiteral("board %1, expected %2").arg(SizeInForce()).arg(want);
        return {};
    }

    // Width and height as one number, in the same form as the data of the size menu's actions: a
    // 10 x 8 board gives 1008.
    int SizeInForce() const { return G().BoardWidth() * 100 + G().BoardHeight(); }

    void PressCountButton()
    {
        static constexpr Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::RightButton,
                                                      Qt::MiddleButton};
        static constexpr const char *Names[] = {"left", "right", "middle"};
        const auto which = static_cast<std::size_t>(Uniform(3));
        const Qt::MouseButton button = Buttons[which];
        Describe(QStringLiteral("count button, %1 mouse button").arg(QLatin1String(Names[which])));
        // Any of the three mouse buttons is expected to open the chooser. It is asked before the
        // press whether the rules allow a choice; if not, the expected state stays as it was. A
        // press while the chooser is already open puts the slider back to 1.
        if (G().CanChooseTreasures()) {
            chooserOpen_ = true;
            chooserMax_ = MaxTreasuresForWidth(G().BoardWidth());
            sliderValue_ = 1;
        }
        auto *counter = Find<QToolButton>(window_, "sbtNumTreasures");
        QTest::mousePress(counter, button);
        QTest::mouseRelease(counter, button);
    }

    void MoveTheSlider()
    {
        TrackBar *slider = window_.Chooser()->Slider();
        // Where the thumb ends up depends on the widget style, so the exact value is given up and
        // Check asks only that it lies between 1 and chooserMax_.
        sliderValue_ = -1;
        const QRect handle = slider->PartRect(QStyle::SC_SliderHandle);
        const QRect groove = slider->PartRect(QStyle::SC_SliderGroove);
        // The target keeps the thumb's x and takes any height along the groove. The qMax keeps
        // Uniform from dividing by zero when the groove has no height.
        const QPoint to(handle.center().x(), groove.top() + Uniform(qMax(1, groove.height())));
        if (Chance(50)) {
            Describe(
                QStringLiteral("drag the thumb from %1 to y %2").arg(slider->value()).arg(to.y()));
            QTest::mousePress(slider, Qt::LeftButton, {}, handle.center());
            QTest::mouseMove(slider, (handle.center() + to) / 2);
            QTest::mouseMove(slider, to);
            QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
        } else {
            Describe(QStringLiteral("click the track at y %1, thumb at %2")
                         .arg(to.y())
                         .arg(slider->value()));
            QTest::mouseClick(slider, Qt::LeftButton, {}, to);
        }
    }

    QString Accept()
    {
        // Read before the click, as this is the value the rules must hold afterwards. The click
        // falls on x 43 to 63, y 0 to 349, in 80 of 100 cases, otherwise on x 0 to 63, y 346 to
        // 349.
        const int count = window_.Chooser()->Slider()->value();
        // The red surface: the strip right of the slider, or the one below it.
        const QPoint at = Chance(80) ? QPoint(43 + Uniform(21), Uniform(350))
                                     : QPoint(Uniform(64), 346 + Uniform(4));
        Describe(QStringLiteral("accept %1 at (%2, %3)").arg(count).arg(at.x()).arg(at.y()));
        chooserOpen_ = false;
        QTest::mouseClick(window_.Chooser(), Qt::LeftButton, {}, at);
        if (G().TreasureCount() != count)
            return QStringLiteral("accepted %1, the rules hold %2")
                .arg(count)
                .arg(G().TreasureCount());
        return {};
    }

    QString PressStop()
    {
        Describe(QStringLiteral("stop"));
        // Stop is pressed in a game and outside one, and in both cases the rules must answer with
        // some view call. A box it brings up is left for Step to answer.
        const int callsBefore = window_.CallCount;
        QTest::mouseClick(Find<QToolButton>(window_, "sbtStop"), Qt::LeftButton);
        return ReachedRulesOrNot(callsBefore, "the stop button");
    }

    QString ClockTick()
    {
        // Most jumps are short: 60 of 100 stay under 2.5 seconds, and 2 or more pass the hour.
        // Five aim at the limit: with a start at 10,000,000 and the clock at 10,001,000, the limit
        // is 13,599,500 and the clock lands on 13,599,499, 13,599,500 or 13,599,501. The test
        // against now keeps the unsigned subtraction from wrapping once the limit is past; such a
        // draw takes the longest jump instead.
        const std::uint64_t limit = G().StartTick() + 3'599'500;
        std::uint64_t &now = *clock_.Now;
        const int how = Uniform(100);
        std::uint64_t jump = 0;
        if (how < 60)
            jump = static_cast<std::uint64_t>(Uniform(2500));
        else if (how < 85)
            jump = 2500 + static_cast<std::uint64_t>(Uniform(600'000));
        else if (how < 93)
            jump = 600'000 + static_cast<std::uint64_t>(Uniform(3'600'000));
        else if (how < 98 && limit - 1 >= now)
            jump = limit - 1 - now + static_cast<std::uint64_t>(Uniform(3));  // at the limit
        else
            jump = 3'600'000 + static_cast<std::uint64_t>(Uniform(100'000'000));
        // The clock moves on even when the timer is stopped, so a later game starts at a different
        // time.
        now += jump;
        Describe(QStringLiteral("tick +%1 ms, %2 ms into the game")
                     .arg(jump)
                     .arg(now - G().StartTick()));
        if (!timer_->isActive())
            return {};  // a stopped timer delivers nothing

        const int callsBefore = window_.CallCount;
        window_.ClockTick();
        if (QString error = ReachedRulesOrNot(callsBefore, "a tick"); !error.isEmpty())
            return error;
        // Answering can itself move the clock, and now refers to that same clock, so the expected
        // text is worked out only afterwards.
        AnswerBoxes();  // the time-out's, before the label is read
        // A running game shows the time the rules read at the window's clock.
        const QString shown = QString::fromStdString(ReadClock(now, G().StartTick()).Text);
        if (G().Playing() && Text("lblTime") != shown)
            return QStringLiteral("lblTime shows \"%1\" at \"%2\"").arg(Text("lblTime"), shown);
        return {};
    }

    // Answers the boxes an action left up, as the player would, the last first.
    void AnswerBoxes()
    {
        while (MessageBoxUp() != nullptr)
            AnswerBox();
    }

    // Answers the message box that is up by a click on one of its buttons,
    // sometimes after a clock tick has come through it.
    void AnswerBox()
    {
        QMessageBox *box = MessageBoxUp();
        if (box == nullptr)
            return;
        // The box is noted before it is answered, because the click closes it.
        boxesSeen_.append(Seen(*box));
        // A tick can come through only while the timer is active, as with the real one. The clock
        // moves on by up to 2,999 ms first, and boxError_ keeps the first failure, since this
        // method has no return value of its own.
        if (timer_->isActive() && Chance(30)) {
            *clock_.Now += static_cast<std::uint64_t>(Uniform(3000));
            ++ticksInBoxes_;
            const int callsBefore = window_.CallCount;
            window_.ClockTick();
            if (boxError_.isEmpty())
                boxError_ = ReachedRulesOrNot(callsBefore, "a tick during a box");
        }
        // Any button may be hit, Cancel included; the expectations after it are the same whichever
        // it was.
        const QList<QAbstractButton *> buttons = box->buttons();
        QTest::mouseClick(buttons[Uniform(static_cast<int>(buttons.size()))], Qt::LeftButton);
    }

    // --- the checks after every action

    QString CheckBoxes()
    {
        // Counted for the summary: index 1 is stopped, 2 is timed out, 0 is won. The win text
        // holds a number that varies, so it is taken as what remains.
        for (const SeenBox &box : std::as_const(boxesSeen_))
            ++boxCounts_[box.Text == StopText ? 1u : box.Text == TimeOutText ? 2u : 0u];
        const QList<SeenBox> &asked = window_.BoxesAsked;
        // The sizes are compared first so that the loop below can index both lists.
        if (boxesSeen_.size() != asked.size())
            return QStringLiteral("%1 message boxes shown, %2 asked for")
                .arg(boxesSeen_.size())
                .arg(asked.size());
        for (qsizetype i = 0; i < asked.size(); ++i) {
            const SeenBox &seen = boxesSeen_[i];
            const SeenBox &want = asked[i];
            if (seen.Text != want.Text || seen.Caption != want.Caption
                || seen.Buttons != want.Buttons)
                return QStringLiteral(
                           "box \"%1\" \"%2\" buttons %3; asked for \"%4\" \"%5\" buttons %6")
                    .arg(seen.Text, seen.Caption)
                    .arg(int(seen.Buttons))
                    .arg(want.Text, want.Caption)
                    .arg(int(want.Buttons));
        }
        return {};
    }

    QString Check()
    {
        const Game &game = G();
        auto mismatch = [](const char *what, auto got, auto want) {
            return QStringLiteral("%1 is %2, expected %3")
                .arg(QLatin1String(what))
                .arg(got)
                .arg(want);
        };

        // The labels against the rules' counters; the counters show two spaces
        // before their number until the rules first update them.
        const bool updated = window_.CountersUpdated;
        // lblTime is compared with the last text the rules sent, since the label changes only when
        // they send one; whether that text fits the clock is for ClockTick to check. The number
        // left to find is worked out here: 3 hidden and 1 found must show 2.
        const std::pair<const char *, QString> labels[] = {
            {"lblWH", QStringLiteral("%1 x %2").arg(game.BoardWidth()).arg(game.BoardHeight())},
            {"lblHod", QStringLiteral("Ход %1").arg(game.MoveCount())},
            {"lblNumTreasures",
             updated ? QStringLiteral("Спрятано кладов: %1").arg(game.TreasureCount())
                     : QStringLiteral("Спрятано кладов:  1")},
            {"lblNumMyTreasures", updated
                                      ? QStringLiteral("Найдено кладов: %1").arg(game.FoundCount())
                                      : QStringLiteral("Найдено кладов:  0")},
            {"lblRest", updated ? QStringLiteral("Осталось найти: %1")
                                      .arg(game.TreasureCount() - game.FoundCount())
                                : QStringLiteral("Осталось найти:  1")},
            {"lblTime", window_.Time}};
        for (const auto &[name, text] : labels)
            if (Text(name) != text)
                return QStringLiteral("%1 shows \"%2\", expected \"%3\"")
                    .arg(QLatin1String(name), Text(name), text);

        // First the timer against the last request from the rules, then the rule that a running
        // game has its clock. The reverse is not demanded: the clock may run without a game.
        if (timer_->isActive() != window_.ClockOn)
            return mismatch("clock running", timer_->isActive(), window_.ClockOn);
        if (game.Playing() && !timer_->isActive())
            return QStringLiteral("a game runs without its clock");
        if (game.HintModeOn() != hint_)
            return mismatch("hint mode", game.HintModeOn(), hint_);
        if (menu_->isVisible())
            return QStringLiteral("the size menu is still up");
        // The sizes share one action group. A choice refused during a game must leave the mark on
        // the old size, so this is compared with the board and not with the last item chosen.
        const QAction *checked = menu_->actions().constFirst()->actionGroup()->checkedAction();
        if (checked == nullptr || checked->data().toInt() != SizeInForce())
            return QStringLiteral("the size menu's mark is not on the size in force");
        TreasureChooser *chooser = window_.Chooser();
        if (chooser->isVisible() != chooserOpen_)
            return mismatch("chooser open", chooser->isVisible(), chooserOpen_);
        const QSlider *slider = chooser->Slider();
        // A sliderValue_ of -1 switches off the exact comparison and leaves the range check.
        if (chooserOpen_
            && (slider->minimum() != 1 || slider->maximum() != chooserMax_ || slider->value() < 1
                || slider->value() > chooserMax_
                || (sliderValue_ > 0 && slider->value() != sliderValue_)))
            return QStringLiteral("chooser offers %1..%2 at %3, expected 1..%4 at %5")
                .arg(slider->minimum())
                .arg(slider->maximum())
                .arg(slider->value())
                .arg(chooserMax_)
                .arg(sliderValue_);

        // The cell widgets: one shown per cell of the board, nothing else shown.
        const int cells = game.BoardWidth() * game.BoardHeight();
        // Widgets of replaced boards may still be children of the panel, so only those not hidden
        // are counted. isHidden tells whether the widget itself was hidden, whatever the state of
        // its parents.
        int shown = 0;
        for (const CellWidget *widget :
             panel_->findChildren<CellWidget *>(Qt::FindDirectChildrenOnly))
            shown += !widget->isHidden();
        if (shown != cells)
            return mismatch("shown cell widgets", shown, cells);
        const BoardPanel *board = window_.Board();
        if (board->BoardWidth() != game.BoardWidth() || board->BoardHeight() != game.BoardHeight())
            return QStringLiteral("the board panel holds a %1 x %2 board")
                .arg(board->BoardWidth())
                .arg(board->BoardHeight());
        // One step past the right and bottom edges must give no widget; after a change to a
        // smaller board this shows that no old cells are still reachable.
        if (board->CellAt(game.BoardWidth(), 0) != nullptr
            || board->CellAt(0, game.BoardHeight()) != nullptr)
            return QStringLiteral("a cell widget outside the board");
        for (int c = 0; c < game.BoardWidth(); ++c)
            for (int r = 0; r < game.BoardHeight(); ++r)
                if (QString error = CheckCell(c, r); !error.isEmpty())
                    return QStringLiteral("cell (%1, %2): ").arg(c).arg(r) + error;
        return {};
    }

    // One cell against the calls for it and against its state in the rules.
    QString CheckCell(int c, int r)
    {
        const CellCalls &calls = At(window_.Cells, c, r);
        CellWidget *widget = window_.Board()->CellAt(c, r);
        // Comparing with the widget noted at ShowBoardSize shows that the panel did not swap it
        // since. This and the null test come first, because everything below uses the widget.
        if (widget == nullptr || widget != calls.Widget)
            return QStringLiteral("not the widget made for it");
        if (widget->isHidden() || widget->parentWidget() != panel_)
            return QStringLiteral("not shown on the board panel");
        if (widget->Col() != c || widget->Row() != r)
            return QStringLiteral("its widget names (%1, %2)")
                .arg(widget->Col())
                .arg(widget->Row());
        const QRect place(BoardPanel::CellOffset(panel_->width(), G().BoardWidth(), c),
                          BoardPanel::CellOffset(panel_->height(), G().BoardHeight(), r),
                          BoardPanel::CellSize, BoardPanel::CellSize);
        if (widget->geometry() != place)
            return QStringLiteral("its widget is not at its place in the board's layout");
        if (!calls.HasPicture)
            return QStringLiteral("no picture was asked for");
        // A pixel comparison, so it also catches a number in the wrong place, font or colour, or
        // one drawn too often or too seldom.
        if (widget->Picture() != Look(calls))
            return QStringLiteral("shows something else than picture %1 with %2 drawings of %3")
                .arg(int(calls.Picture))
                .arg(calls.Drawings)
                .arg(calls.Number);

        // An opened cell must show its own kind of picture and, drawn at least once, the count the
        // rules hold now, so a number that changed without being redrawn fails.
        const Cell &cell = G().CellAt(c, r);
        if (cell.Revealed) {
            const CellPicture own = cell.HasTreasure ? CellPicture::Treasure : CellPicture::Empty;
            if (calls.Picture != own || calls.Drawings == 0 || calls.Number != cell.LineCount
                || calls.TreasureColour != cell.HasTreasure)
                return QStringLiteral("opened %1 with %2 but shows picture %3 with %4")
                    .arg(QLatin1String(cell.HasTreasure ? "treasure" : "empty"))
                    .arg(cell.LineCount)
                    .arg(int(calls.Picture))
                    .arg(calls.Drawings > 0 ? calls.Number : -1);
        } else if (calls.Picture == CellPicture::Treasure || calls.Drawings > 0) {
            // A closed cell may show the NoKnow picture or, when marked, the Empty one.
            return QStringLiteral("closed but shows a treasure or a number");
        }
        return {};
    }

    // The template with the number drawn over it as many times as the calls say,
    // as a cell paints it.
    const QImage &Look(const CellCalls &calls)
    {
        const QImage &base = pictures_[static_cast<std::size_t>(calls.Picture)];
        if (calls.Drawings == 0)
            return base;
        // One list of images per picture, colour and number, filled as far as needed and reused,
        // because each cell is checked after each action. The returned reference is for immediate
        // use: a later call may grow the same list and move its images.
        Looks &looks = looks_[{calls.Picture, calls.TreasureColour, calls.Number}];
        if (looks.Images.empty())
            looks.Images.push_back(base);
        // An opened treasure's number is drawn again on top at every hint pass
        // that touches it, a little bolder each time until the pixels settle.
        const QFont font = CellNumberFont();
        // Where the number's box starts: 16 from the left for one digit, 8 for two, and 9 from the
        // top. Adding the font's ascent gives the baseline that drawText expects.
        const QPoint box = calls.Number <= 9 ? QPoint(16, 9) : QPoint(8, 9);
        // With 3 drawings asked for and an empty cache, this adds images 1, 2 and 3 to the plain
        // template and returns Images[3]. If the third looks like the second, the list is marked
        // settled with its last index at 2, and std::min returns that image for 3 drawings or
        // more.
        while (!looks.Settled && static_cast<int>(looks.Images.size()) <= calls.Drawings) {
            QImage image = looks.Images.back().copy();
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(calls.TreasureColour ? TreasureNumberColour : EmptyNumberColour);
            painter.drawText(box + QPoint(0, QFontMetrics(font).ascent()),
                             QString::number(calls.Number));
            painter.end();
            // The size test makes sure the first drawing is stored without being compared with the
            // plain template.
            if (looks.Images.size() > 1 && image == looks.Images.back())
                looks.Settled = true;
            else
                looks.Images.push_back(image);
        }
        const auto drawn =
            std::min(static_cast<std::size_t>(calls.Drawings), looks.Images.size() - 1);
        return looks.Images[drawn];
    }

    // Once control has been back in the event loop, the old boards' widgets are gone.
    QString CheckNoOldWidgets()
    {
        // Unlike Check, this counts hidden widgets too, so an old one that was hidden but not
        // deleted is found. The second test covers old widgets that are no longer direct children
        // of the panel.
        const qsizetype all = panel_->findChildren<CellWidget *>(Qt::FindDirectChildrenOnly).size();
        const int cells = G().BoardWidth() * G().BoardHeight();
        if (all != cells)
            return QStringLiteral("%1 cell widgets live after an event loop turn, %2 expected")
                .arg(all)
                .arg(cells);
        PruneOld();
        return window_.Destroyed.empty()
                   ? QString()
                   : QStringLiteral("an old board's widget outlived the loop");
    }

    struct Looks {
        std::vector<QImage> Images;  // [k]: k drawings
        bool Settled = false;        // one more drawing changes nothing
    };

    // Members are constructed in the order written here: clock_ must come before window_, whose
    // constructor takes the clock's source, and it also outlives the window on destruction.
    std::mt19937_64 rng_;
    TestClock clock_{0};
    WatchedWindow window_;
    QTimer *timer_ = nullptr;
    QFrame *panel_ = nullptr;
    QMenu *menu_ = nullptr;
    QList<QAction *> sizes_;
    std::array<QImage, 3> pictures_;  // by CellPicture
    std::map<std::tuple<CellPicture, bool, int>, Looks> looks_;

    // The window's own state, kept from the actions.
    bool hint_ = false;
    // Set when the count button is allowed to open the chooser, cleared by a start or an accepted
    // count.
    bool chooserOpen_ = false;
    // Fixed when the chooser is opened. ChooseSize does not touch it, so a change of board while
    // the chooser is open is expected to leave its range alone.
    int chooserMax_ = 4;
    int sliderValue_ = 1;  // -1 once the player has moved it

    QList<SeenBox> boxesSeen_;
    QString boxError_;

    int step_ = 0;
    std::deque<QString> trace_;
    std::array<int, KindCount> counts_{};
    std::array<int, 3> boxCounts_{};
    int ticksInBoxes_ = 0;
};

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void RandomActions();
};

void SoakTest::RandomActions()
{
    const QuietOffscreenPlatform quiet;
    std::uint64_t seed = EnvNumber("SOAK_SEED", 0);
    // With no seed given, two draws of the random device make up 64 bits. A seed that is set but
    // cannot be read as a number runs as seed 0.
    if (qEnvironmentVariableIsEmpty("SOAK_SEED"))
        seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
    const int events = static_cast<int>(EnvNumber("SOAK_EVENTS", DefaultEvents));
    // Printed before the window exists, so a run that crashes or hangs has already named its seed.
    qInfo("soak seed %llu, %d events (replay with SOAK_SEED=%llu)",
          static_cast<unsigned long long>(seed), events, static_cast<unsigned long long>(seed));

    Soak soak(seed);
    QVERIFY(soak.Exposed());
    QElapsedTimer clock;
    clock.start();
    // Counted from 1 to agree with the step numbers in the trace. QFAIL leaves the test at the
    // first error, as after it the model and the window no longer agree and later reports would
    // mean little.
    for (int i = 1; i <= events; ++i) {
        const QString error = soak.Step();
        if (!error.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2: %3\n  last events:\n%4")
                                 .arg(seed)
                                 .arg(i)
                                 .arg(error, soak.Trace())));
    }
    qInfo("soak: %d events in %.1f s: %s", events, static_cast<double>(clock.elapsed()) / 1000.0,
          qPrintable(soak.Summary()));
}

DESKTOP_TEST_MAIN(SoakTest, huntfield::GameStart())
#include "soak_test.moc"

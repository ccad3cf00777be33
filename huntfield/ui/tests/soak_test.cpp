// Thousands of random player actions on the game window, offscreen: clicks and
// Ctrl+clicks on cells, the toolbar buttons, the size menu, the treasure-count
// chooser, the hint button and clock ticks, every message box answered. After
// each action the whole window is compared with the game's state and with what
// that action may change.
//
// SOAK_SEED=<n> replays a run (the seed is printed at the start); SOAK_EVENTS=<n>
// sets its length (the sanitized build runs a shorter one).
#include "fonts.h"
#include "tfrm_num_treasures.h"
#include "tform1.h"
#include "tmy_image.h"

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
#include <QScopeGuard>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace huntfield;

namespace {

enum Kind {
    PlainClick, CtrlClick, CtrlChangedMidClick, OldBoardClick, Start, SizeMenu, OpenChooser,
    MoveSlider, AcceptCount, StopButton, HintToggle, Tick, LoopTurn, KindCount
};

constexpr std::array<const char *, KindCount> KindNames = {
    "plain click", "ctrl click", "ctrl changed mid-click", "click on an old board", "start",
    "size menu", "open chooser", "move slider", "accept count", "stop", "hint toggle", "tick",
    "event loop turn"};

// How often each action is drawn, among those possible at the moment.
constexpr std::array<int, KindCount> Weights = {36, 10, 4, 3, 5, 5, 4, 5, 4, 2, 3, 16, 4};

constexpr int MaxSide = MaxBoardSide;
constexpr int DefaultEvents = 30000;
constexpr int CellOrigin(int side) { return (600 - CellPitch * side + 1) / 2; }

const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor Blue(0x00, 0x00, 0xFF);

const QString WinText = QStringLiteral("Вы нашли все клады! (%1)");
const QString StopText = QStringLiteral("Игра остановлена!");
const QString TimeOutText = QStringLiteral("Время вышло!");

std::uint64_t EnvNumber(const char *name, std::uint64_t fallback)
{
    bool ok = false;
    const qulonglong n = qEnvironmentVariable(name).toULongLong(&ok, 0);
    return ok ? n : fallback;
}

// Whether (c, r) lies on the row, column or a diagonal of (c0, r0), itself included.
bool OnLines(int c0, int r0, int c, int r)
{
    return c == c0 || r == r0 || std::abs(c - c0) == std::abs(r - r0);
}

QImage Template(const char *path)
{
    return QImage(QLatin1String(path)).convertToFormat(QImage::Format_RGB32);
}

// What the clock label shows after ms milliseconds of a game; empty from the
// hour on. Whole seconds round half to even.
QString ClockText(std::uint64_t ms)
{
    std::uint64_t s = ms / 1000;
    if (ms % 1000 > 500 || (ms % 1000 == 500 && s % 2 == 1))
        ++s;
    if (s >= 3600)
        return {};
    return QStringLiteral("%1 : %2")
        .arg(static_cast<int>(s / 60), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(s % 60), 2, 10, QLatin1Char('0'));
}

struct SeenBox {
    QString text;
    QString caption;
    QMessageBox::StandardButtons buttons;
    bool playing;  // the game's state while the box was up
};

// One board's controls, pictures and cells, taken before an action.
struct BoardShot {
    int width = 0;
    int height = 0;
    std::array<std::array<QPointer<TMyImage>, MaxSide>, MaxSide> controls{};
    std::array<std::array<QImage, MaxSide>, MaxSide> pictures{};
    std::array<std::array<Cell, MaxSide>, MaxSide> cells{};
};

// Which cell pictures an action may change.
struct Allowed {
    enum Scope { Nothing, OneCell, Opening, Rebuild } scope = Nothing;
    int col = -1;
    int row = -1;
};

// What the window must show, kept from the actions alone.
struct Expected {
    bool playing = false;
    int width = 4;
    int height = 4;
    int treasureCount = 1;
    int foundCount = 0;
    int moveCount = 0;
    QString hidden = QStringLiteral("Спрятано кладов:  1");
    QString found = QStringLiteral("Найдено кладов:  0");
    QString left = QStringLiteral("Осталось найти:  1");
    QString time = QStringLiteral("00 : 00");
    bool timerOn = false;
    std::uint64_t startedAt = 0;
    bool hint = false;
    QAction *checkedSize = nullptr;
    bool chooserOpen = false;
    int chooserMax = 4;
    int sliderValue = 1;      // -1 once the player has moved it
    bool gameBoard = false;   // the board was built by the last start
    bool countsKept = false;  // and no count was accepted since that start
    std::set<std::pair<int, int>> ctrlMarked;
    std::set<std::pair<int, int>> hintMarked;  // closed cells that a hint pass proved empty
};

class Soak {
public:
    explicit Soak(std::uint64_t seed)
        : rng_(seed),
          form_(std::make_unique<SeededRandom>(seed ^ 0x5DEECE66DULL), [now = now_] { return *now; })
    {
        *now_ = 10'000'000 + Uniform(1'000'000);
        form_.show();
        timer_ = form_.findChild<QTimer *>(QStringLiteral("Timer1"));
        // Every tick comes from the generator, so that a seed replays exactly.
        timer_->setInterval(24 * 3600 * 1000);
        panel_ = form_.findChild<QFrame *>(QStringLiteral("Panel1"));
        menu_ = form_.findChild<QMenu *>(QStringLiteral("PopupMenu1"));
        sizes_ = menu_->actions();
        expected_.checkedSize = sizes_.constFirst();
        boxPoll_.setInterval(0);
        QObject::connect(&boxPoll_, &QTimer::timeout, [this] { AnswerBox(); });
        boxPoll_.start();
        noKnow_ = Template(":/pictures/noknow.png");
        empty_ = Template(":/pictures/empty.png");
        treasure_ = Template(":/pictures/treasure.png");
    }

    bool Exposed() { return QTest::qWaitForWindowExposed(&form_); }

    // One random action and the check after it: empty, or what is wrong.
    QString Step()
    {
        const Kind kind = DrawKind();
        ++counts_[kind];
        const BoardShot before = Shoot();
        boxes_.clear();
        expectedBoxes_.clear();
        tickInBox_ = false;
        Allowed allowed;
        QString error;

        switch (kind) {
        case PlainClick:
        case CtrlClick:
        case CtrlChangedMidClick: ClickCell(kind, allowed); break;
        case OldBoardClick: ClickOldBoard(); break;
        case Start: PressStart(allowed); break;
        case SizeMenu: error = ChooseSize(allowed); break;
        case OpenChooser: PressCountButton(); break;
        case MoveSlider: MoveTheSlider(); break;
        case AcceptCount: Accept(); break;
        case StopButton: PressStop(); break;
        case HintToggle:
            Describe(QStringLiteral("hint toggle"));
            QTest::mouseClick(Widget<QToolButton>("sbtHint"), Qt::LeftButton);
            expected_.hint = !expected_.hint;
            break;
        case Tick: ClockTick(); break;
        case LoopTurn:
            Describe(QStringLiteral("event loop turn"));
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            break;
        case KindCount: break;
        }
        if (tickInBox_)
            expected_.timerOn = false;  // a tick during a win or stop box ends the clock
        if (allowed.scope == Allowed::Opening && expected_.playing && expected_.hint)
            error = AddHintMarks(allowed.col, allowed.row);
        if (error.isEmpty())
            error = CheckBoxes();
        if (error.isEmpty())
            error = Check(before, allowed);
        if (error.isEmpty() && kind == LoopTurn)
            error = CheckNoOldControls();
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
        for (int k = 0; k < KindCount; ++k)
            parts << QStringLiteral("%1 %2").arg(QLatin1String(KindNames[static_cast<std::size_t>(k)]))
                         .arg(counts_[static_cast<std::size_t>(k)]);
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
    bool Chance(int percent) { return Uniform(100) < percent; }

    bool Possible(Kind kind)
    {
        switch (kind) {
        case MoveSlider:
        case AcceptCount: return form_.Chooser()->isVisible();
        case OldBoardClick:
            PruneOld();
            return !old_.empty();
        default: return true;
        }
    }

    Kind DrawKind()
    {
        std::array<int, KindCount> weights{};
        int total = 0;
        for (int k = 0; k < KindCount; ++k) {
            weights[static_cast<std::size_t>(k)] =
                Possible(static_cast<Kind>(k)) ? Weights[static_cast<std::size_t>(k)] : 0;
            total += weights[static_cast<std::size_t>(k)];
        }
        int pick = Uniform(total);
        for (int k = 0; k < KindCount; ++k) {
            pick -= weights[static_cast<std::size_t>(k)];
            if (pick < 0)
                return static_cast<Kind>(k);
        }
        return Tick;
    }

    void Describe(const QString &what)
    {
        trace_.push_back(QStringLiteral("#%1 %2").arg(++step_).arg(what));
        if (trace_.size() > 16)
            trace_.pop_front();
    }

    template <typename T> T *Widget(const char *name) const
    {
        return form_.findChild<T *>(QLatin1String(name));
    }
    QString Text(const char *label) const { return Widget<QLabel>(label)->text(); }
    Game &G() { return form_.CurrentGame(); }
    QPoint AnyPointIn(int width, int height) { return {Uniform(width), Uniform(height)}; }

    // --- the actions

    void ClickCell(Kind kind, Allowed &allowed)
    {
        Game &game = G();
        std::vector<std::pair<int, int>> closed;
        for (int c = 0; c < game.BoardWidth; ++c)
            for (int r = 0; r < game.BoardHeight; ++r)
                if (!game.Cells[c][r].Revealed)
                    closed.emplace_back(c, r);
        std::pair<int, int> at{Uniform(game.BoardWidth), Uniform(game.BoardHeight)};
        if (!closed.empty() && Chance(70))
            at = closed[static_cast<std::size_t>(Uniform(static_cast<int>(closed.size())))];
        const auto [c, r] = at;

        bool ctrlAtPress = kind == CtrlClick;
        bool ctrlAtRelease = kind == CtrlClick;
        if (kind == CtrlChangedMidClick) {
            ctrlAtPress = Chance(50);
            ctrlAtRelease = !ctrlAtPress;
        }
        Describe(QStringLiteral("%1 (%2, %3)").arg(QLatin1String(KindNames[kind])).arg(c).arg(r));

        const Cell cell = game.Cells[c][r];
        const bool opens = expected_.playing && !cell.Revealed && !ctrlAtRelease;
        const bool marks = expected_.playing && !cell.Revealed && ctrlAtRelease;
        if (marks) {
            allowed = {Allowed::OneCell, c, r};
            expected_.ctrlMarked.insert(at);
        }
        if (opens) {
            allowed = {Allowed::Opening, c, r};
            ++expected_.moveCount;
            if (cell.HasTreasure) {
                ++expected_.foundCount;
                expected_.found = QStringLiteral("Найдено кладов: %1").arg(expected_.foundCount);
                expected_.left = QStringLiteral("Осталось найти: %1")
                                     .arg(expected_.treasureCount - expected_.foundCount);
            }
            if (expected_.foundCount == expected_.treasureCount) {
                expected_.playing = false;
                expectedBoxes_.append(
                    {WinText.arg(expected_.treasureCount), {}, QMessageBox::Ok, false});
            }
        }

        TMyImage *control = form_.CellControl(c, r);
        const Qt::KeyboardModifiers press = ctrlAtPress ? Qt::ControlModifier : Qt::NoModifier;
        const Qt::KeyboardModifiers release = ctrlAtRelease ? Qt::ControlModifier : Qt::NoModifier;
        QTest::mousePress(control, Qt::LeftButton, press, AnyPointIn(CellSize, CellSize));
        QTest::mouseRelease(control, Qt::LeftButton, release, AnyPointIn(CellSize, CellSize));
    }

    void ClickOldBoard()
    {
        const QPointer<TMyImage> old = old_[static_cast<std::size_t>(Uniform(static_cast<int>(old_.size())))];
        Describe(QStringLiteral("click on old cell (%1, %2)").arg(old->Col()).arg(old->Row()));
        QTest::mouseClick(old, Qt::LeftButton, Chance(50) ? Qt::ControlModifier : Qt::NoModifier,
                          AnyPointIn(CellSize, CellSize));
    }

    void KeepOldBoard(const BoardShot &before)
    {
        for (int c = 0; c < before.width; ++c)
            for (int r = 0; r < before.height; ++r)
                if (before.controls[c][r])
                    old_.push_back(before.controls[c][r]);
    }

    void PruneOld()
    {
        std::erase_if(old_, [](const QPointer<TMyImage> &p) { return p.isNull(); });
    }

    void NewBoard()
    {
        drawings_.clear();
        expected_.ctrlMarked.clear();
        expected_.hintMarked.clear();
    }

    void PressStart(Allowed &allowed)
    {
        Describe(QStringLiteral("start on %1 x %2").arg(expected_.width).arg(expected_.height));
        KeepOldBoard(Shoot());
        if (expected_.treasureCount > expected_.width * expected_.height)
            expected_.treasureCount = MaxTreasuresForWidth(expected_.width);
        expected_.playing = true;
        expected_.moveCount = 0;
        expected_.foundCount = 0;
        expected_.hidden = QStringLiteral("Спрятано кладов: %1").arg(expected_.treasureCount);
        expected_.found = QStringLiteral("Найдено кладов: 0");
        expected_.left = QStringLiteral("Осталось найти: %1").arg(expected_.treasureCount);
        expected_.timerOn = true;
        expected_.startedAt = *now_;
        expected_.gameBoard = true;
        expected_.countsKept = true;
        NewBoard();
        allowed.scope = Allowed::Rebuild;
        QTest::mouseClick(Widget<QToolButton>("sbtStartNewGame"), Qt::LeftButton);
    }

    QString ChooseSize(Allowed &allowed)
    {
        QAction *item = sizes_[Uniform(static_cast<int>(sizes_.size()))];
        const int how = Uniform(100);  // by mouse, by the action, or no choice
        Describe(QStringLiteral("size menu: %1 %2")
                     .arg(how < 70 ? QStringLiteral("click") : how < 90 ? QStringLiteral("trigger")
                                                                        : QStringLiteral("escape"))
                     .arg(item->text().trimmed()));
        QTest::mouseClick(Widget<QToolButton>("sbtCreateNewSizeGame"), Qt::LeftButton);
        if (!menu_->isVisible())
            return QStringLiteral("the size button did not pop up the menu");
        if (how < 90 && !expected_.playing) {
            KeepOldBoard(Shoot());
            const int tag = item->data().toInt();
            expected_.width = tag / 100;
            expected_.height = tag % 100;
            expected_.checkedSize = item;
            expected_.gameBoard = false;
            expected_.countsKept = false;
            NewBoard();
            allowed.scope = Allowed::Rebuild;
        }
        if (how < 70) {
            const QPoint on = menu_->actionGeometry(item).center();
            QTest::mousePress(menu_, Qt::LeftButton, {}, on);
            QTest::mouseRelease(menu_, Qt::LeftButton, {}, on);
        } else {
            QTest::keyClick(menu_, Qt::Key_Escape);
            if (how < 90)
                item->trigger();
        }
        return {};
    }

    void PressCountButton()
    {
        static constexpr Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::RightButton,
                                                      Qt::MiddleButton};
        static constexpr const char *Names[] = {"left", "right", "middle"};
        const int which = Uniform(3);
        const Qt::MouseButton button = Buttons[which];
        Describe(QStringLiteral("count button, %1 mouse button").arg(QLatin1String(Names[which])));
        if (!expected_.playing) {
            expected_.chooserOpen = true;
            expected_.chooserMax = MaxTreasuresForWidth(expected_.width);
            expected_.sliderValue = 1;
        }
        auto *counter = Widget<QToolButton>("sbtNumTreasures");
        QTest::mousePress(counter, button);
        QTest::mouseRelease(counter, button);
    }

    QStyleOptionSlider SliderOption(const QSlider *slider) const
    {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.subControls = QStyle::SC_None;
        option.activeSubControls = QStyle::SC_None;
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.tickPosition = slider->tickPosition();
        option.tickInterval = slider->tickInterval();
        option.upsideDown = !slider->invertedAppearance();
        option.direction = Qt::LeftToRight;
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        option.singleStep = slider->singleStep();
        option.pageStep = slider->pageStep();
        return option;
    }

    void MoveTheSlider()
    {
        QSlider *slider = form_.Chooser()->Slider();
        expected_.sliderValue = -1;
        const QStyleOptionSlider option = SliderOption(slider);
        const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                             QStyle::SC_SliderHandle, slider);
        const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                             QStyle::SC_SliderGroove, slider);
        const QPoint to(handle.center().x(), groove.top() + Uniform(qMax(1, groove.height())));
        if (Chance(50)) {
            Describe(QStringLiteral("drag the thumb from %1 to y %2").arg(slider->value()).arg(to.y()));
            QTest::mousePress(slider, Qt::LeftButton, {}, handle.center());
            QTest::mouseMove(slider, (handle.center() + to) / 2);
            QTest::mouseMove(slider, to);
            QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
        } else {
            Describe(QStringLiteral("click the track at y %1, thumb at %2").arg(to.y()).arg(slider->value()));
            QTest::mouseClick(slider, Qt::LeftButton, {}, to);
        }
    }

    void Accept()
    {
        const int count = form_.Chooser()->Slider()->value();
        // The red surface: the strip right of the slider, or the one below it.
        const QPoint at = Chance(80) ? QPoint(43 + Uniform(21), Uniform(350))
                                     : QPoint(Uniform(64), 346 + Uniform(4));
        Describe(QStringLiteral("accept %1 at (%2, %3)").arg(count).arg(at.x()).arg(at.y()));
        expected_.treasureCount = count;
        expected_.foundCount = 0;
        expected_.hidden = QStringLiteral("Спрятано кладов: %1").arg(count);
        expected_.found = QStringLiteral("Найдено кладов: 0");
        expected_.left = QStringLiteral("Осталось найти: %1").arg(count);
        expected_.chooserOpen = false;
        expected_.countsKept = false;
        QTest::mouseClick(form_.Chooser(), Qt::LeftButton, {}, at);
    }

    void PressStop()
    {
        Describe(QStringLiteral("stop"));
        expected_.playing = false;
        expectedBoxes_.append({StopText, {}, QMessageBox::Ok, false});
        QTest::mouseClick(Widget<QToolButton>("sbtStop"), Qt::LeftButton);
    }

    void ClockTick()
    {
        const std::uint64_t limit = expected_.startedAt + 3'599'500;
        const int how = Uniform(100);
        std::uint64_t jump = 0;
        if (how < 60)
            jump = static_cast<std::uint64_t>(Uniform(2500));
        else if (how < 85)
            jump = 2500 + static_cast<std::uint64_t>(Uniform(600'000));
        else if (how < 93)
            jump = 600'000 + static_cast<std::uint64_t>(Uniform(3'600'000));
        else if (how < 98 && limit - 1 >= *now_)
            jump = limit - 1 - *now_ + static_cast<std::uint64_t>(Uniform(3));  // at the limit
        else
            jump = 3'600'000 + static_cast<std::uint64_t>(Uniform(100'000'000));
        *now_ += jump;
        Describe(QStringLiteral("tick +%1 ms, %2 ms into the game")
                     .arg(jump)
                     .arg(*now_ - expected_.startedAt));
        if (!timer_->isActive())
            return;  // a stopped timer delivers nothing

        if (!expected_.playing) {
            expected_.timerOn = false;
        } else if (const QString text = ClockText(*now_ - expected_.startedAt); text.isEmpty()) {
            expected_.timerOn = false;
            expected_.playing = false;
            expectedBoxes_.append(
                {TimeOutText, {}, QMessageBox::Ok | QMessageBox::Cancel, true});
        } else {
            expected_.time = text;
        }
        form_.Timer1Timer();
    }

    // Answers the message box that is up, sometimes after a clock tick through it.
    void AnswerBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        boxes_.append({box->text(), box->windowTitle(), box->standardButtons(), G().Playing});
        if (timer_->isActive() && Chance(30)) {
            *now_ += static_cast<std::uint64_t>(Uniform(3000));
            tickInBox_ = true;
            ++ticksInBoxes_;
            form_.Timer1Timer();
        }
        const QList<QAbstractButton *> buttons = box->buttons();
        QTest::mouseClick(buttons[Uniform(static_cast<int>(buttons.size()))], Qt::LeftButton);
    }

    // --- the checks

    BoardShot Shoot()
    {
        BoardShot shot;
        shot.width = G().BoardWidth;
        shot.height = G().BoardHeight;
        shot.cells = G().Cells;
        for (int c = 0; c < shot.width; ++c)
            for (int r = 0; r < shot.height; ++r)
                if (TMyImage *control = form_.CellControl(c, r)) {
                    shot.controls[c][r] = control;
                    shot.pictures[c][r] = control->Picture();
                }
        return shot;
    }

    QString CheckBoxes()
    {
        for (const SeenBox &box : boxes_) {
            if (box.text == StopText)
                ++boxCounts_[1];
            else if (box.text == TimeOutText)
                ++boxCounts_[2];
            else
                ++boxCounts_[0];
        }
        if (boxes_.size() != expectedBoxes_.size())
            return QStringLiteral("%1 message boxes, %2 expected")
                .arg(boxes_.size())
                .arg(expectedBoxes_.size());
        for (qsizetype i = 0; i < boxes_.size(); ++i) {
            const SeenBox &seen = boxes_[i];
            const SeenBox &want = expectedBoxes_[i];
            if (seen.text != want.text || seen.caption != QString::fromUtf8(BoxCaption) ||
                seen.buttons != want.buttons || seen.playing != want.playing)
                return QStringLiteral("box \"%1\" \"%2\" buttons %3 playing %4; expected \"%5\" "
                                      "buttons %6 playing %7")
                    .arg(seen.text, seen.caption)
                    .arg(int(seen.buttons))
                    .arg(seen.playing)
                    .arg(want.text)
                    .arg(int(want.buttons))
                    .arg(want.playing);
        }
        return {};
    }

    static int QueenCount(const Game &game, int c, int r)
    {
        int n = 0;
        for (int i = 0; i < game.BoardWidth; ++i)
            for (int j = 0; j < game.BoardHeight; ++j) {
                if (i == c && j == r)
                    continue;
                if (OnLines(c, r, i, j) && game.Cells[i][j].HasTreasure)
                    ++n;
            }
        return n;
    }

    // The template with the number drawn `times` times over, as a cell shows it.
    const std::vector<QImage> &NumberLooks(bool treasure, int number)
    {
        std::vector<QImage> &looks = numberLooks_[{treasure, number}];
        if (!looks.empty())
            return looks;
        QImage image = treasure ? treasure_ : empty_;
        const QFont font = CellNumberFont();
        const QPoint box = number <= 9 ? QPoint(16, 9) : QPoint(8, 9);
        // Hint passes draw an opened treasure's number again on top, each time a
        // little bolder until the pixels settle; an empty cell gets a fresh
        // picture first, so only one drawing is right there.
        for (int times = 1; times <= (treasure ? 4096 : 1); ++times) {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(treasure ? Yellow : Blue);
            painter.drawText(box + QPoint(0, QFontMetrics(font).ascent()), QString::number(number));
            painter.end();
            if (!looks.empty() && looks.back() == image)
                break;
            looks.push_back(image.copy());
        }
        return looks;
    }

    QString CheckCellLook(const Game &game, int c, int r, TMyImage *control)
    {
        const Cell &cell = game.Cells[c][r];
        const QImage &shown = control->Picture();
        const auto where = QStringLiteral("cell (%1, %2)").arg(c).arg(r);
        if (!cell.Revealed) {
            // Closed: sand, or green without a number once Ctrl or a hint marked it.
            const bool ctrl = expected_.ctrlMarked.count({c, r}) > 0;
            const bool hint = expected_.hintMarked.count({c, r}) > 0;
            if (shown == ((ctrl || hint) ? empty_ : noKnow_))
                return {};
            return where + (shown == empty_ ? QStringLiteral(": closed, marked empty, with no Ctrl-click "
                                                             "and no hint proof")
                            : shown == noKnow_ ? QStringLiteral(": closed, %1-marked, but shows the closed "
                                                                "picture").arg(ctrl ? "Ctrl" : "hint")
                                               : QStringLiteral(": closed but shows neither the closed nor "
                                                                "the empty picture"));
        }
        // Drawings only add up: the search goes on from the cell's last match.
        const std::vector<QImage> &looks = NumberLooks(cell.HasTreasure, cell.LineCount);
        std::size_t &drawn = drawings_[control];
        for (std::size_t k = drawn; k < looks.size(); ++k)
            if (shown == looks[k]) {
                drawn = k;
                return {};
            }
        return where + QStringLiteral(": opened %1 with %2 but does not show that picture and number")
                           .arg(cell.HasTreasure ? QStringLiteral("treasure") : QStringLiteral("empty"))
                           .arg(cell.LineCount);
    }

    QString Check(const BoardShot &before, const Allowed &allowed)
    {
        Game &game = G();
        const Expected &e = expected_;
        auto mismatch = [](const char *what, auto got, auto want) {
            return QStringLiteral("%1 is %2, expected %3").arg(QLatin1String(what)).arg(got).arg(want);
        };

        // The game's state and the labels against what the actions gave.
        if (game.Playing != e.playing)
            return mismatch("Playing", game.Playing, e.playing);
        if (game.BoardWidth != e.width || game.BoardHeight != e.height)
            return QStringLiteral("board %1 x %2, expected %3 x %4")
                .arg(game.BoardWidth).arg(game.BoardHeight).arg(e.width).arg(e.height);
        if (game.TreasureCount != e.treasureCount)
            return mismatch("TreasureCount", game.TreasureCount, e.treasureCount);
        if (game.FoundCount != e.foundCount)
            return mismatch("FoundCount", game.FoundCount, e.foundCount);
        if (game.MoveCount != e.moveCount)
            return mismatch("MoveCount", game.MoveCount, e.moveCount);
        const std::pair<const char *, QString> labels[] = {
            {"lblWH", QStringLiteral("%1 x %2").arg(e.width).arg(e.height)},
            {"lblHod", QStringLiteral("Ход %1").arg(game.MoveCount)},
            {"lblNumTreasures", e.hidden},
            {"lblNumMyTreasures", e.found},
            {"lblRest", e.left},
            {"lblTime", e.time}};
        for (const auto &[name, text] : labels)
            if (Text(name) != text)
                return QStringLiteral("%1 shows \"%2\", expected \"%3\"")
                    .arg(QLatin1String(name), Text(name), text);
        if (timer_->isActive() != e.timerOn)
            return mismatch("clock running", timer_->isActive(), e.timerOn);
        if (form_.IsHintModeOn() != e.hint)
            return mismatch("hint mode", form_.IsHintModeOn(), e.hint);
        if (menu_->isVisible())
            return QStringLiteral("the size menu is still up");
        if (!e.checkedSize->isChecked())
            return QStringLiteral("size item %1 lost its check mark").arg(e.checkedSize->text());
        TfrmNumTreasures *chooser = form_.Chooser();
        if (chooser->isVisible() != e.chooserOpen)
            return mismatch("chooser open", chooser->isVisible(), e.chooserOpen);
        const QSlider *slider = chooser->Slider();
        if (e.chooserOpen && (slider->minimum() != 1 || slider->maximum() != e.chooserMax ||
                              slider->value() < 1 || slider->value() > e.chooserMax ||
                              (e.sliderValue > 0 && slider->value() != e.sliderValue)))
            return QStringLiteral("chooser offers %1..%2 at %3, expected 1..%4 at %5")
                .arg(slider->minimum()).arg(slider->maximum()).arg(slider->value()).arg(e.chooserMax)
                .arg(e.sliderValue);

        // The cell controls: one shown per cell, in its place, nothing else shown.
        int shownControls = 0;
        for (const TMyImage *control : panel_->findChildren<TMyImage *>(Qt::FindDirectChildrenOnly))
            if (!control->isHidden())
                ++shownControls;
        if (shownControls != e.width * e.height)
            return mismatch("shown cell controls", shownControls, e.width * e.height);
        if (form_.CellControl(e.width, 0) != nullptr || form_.CellControl(0, e.height) != nullptr)
            return QStringLiteral("a control outside the board");
        if (game.BoardLeft != CellOrigin(e.width) || game.BoardTop != CellOrigin(e.height))
            return QStringLiteral("board origin (%1, %2)").arg(game.BoardLeft).arg(game.BoardTop);

        int revealed = 0;
        int treasures = 0;
        int foundTreasures = 0;
        for (int c = 0; c < e.width; ++c)
            for (int r = 0; r < e.height; ++r) {
                const auto where = QStringLiteral("cell (%1, %2)").arg(c).arg(r);
                TMyImage *control = form_.CellControl(c, r);
                if (control == nullptr || control->isHidden() || control->parentWidget() != panel_)
                    return where + QStringLiteral(": no shown control on the board panel");
                if (control->Col() != c || control->Row() != r)
                    return where + QStringLiteral(": control names (%1, %2)")
                                       .arg(control->Col()).arg(control->Row());
                const QRect place(CellOrigin(e.width) + CellPitch * c,
                                  CellOrigin(e.height) + CellPitch * r, CellSize, CellSize);
                if (control->geometry() != place)
                    return where + QStringLiteral(": control not in its place");
                const bool rebuilt = allowed.scope == Allowed::Rebuild;
                if (rebuilt ? control == before.controls[c][r].data()
                            : control != before.controls[c][r].data())
                    return where + (rebuilt ? QStringLiteral(": control not rebuilt")
                                            : QStringLiteral(": control replaced"));

                const Cell &cell = game.Cells[c][r];
                if (cell.Col != c || cell.Row != r)
                    return where + QStringLiteral(": cell names (%1, %2)").arg(cell.Col).arg(cell.Row);
                if (cell.Revealed != (cell.LineCount >= 0))
                    return where + QStringLiteral(": Revealed %1 with LineCount %2")
                                       .arg(cell.Revealed).arg(cell.LineCount);
                if (cell.Revealed && cell.LineCount != QueenCount(game, c, r))
                    return where + QStringLiteral(": shows %1, %2 treasures on its lines")
                                       .arg(cell.LineCount).arg(QueenCount(game, c, r));
                if (!rebuilt) {
                    const Cell &was = before.cells[c][r];
                    if (was.HasTreasure != cell.HasTreasure)
                        return where + QStringLiteral(": a treasure moved");
                    const bool mayOpen = allowed.scope == Allowed::Opening && allowed.col == c &&
                                         allowed.row == r;
                    if (was.Revealed != cell.Revealed && !mayOpen)
                        return where + QStringLiteral(": opened or closed by this action");
                    // Only the clicked cell, and in hint mode any cell that a pass marks.
                    const bool mayRepaint = (allowed.col == c && allowed.row == r) ||
                                            (allowed.scope == Allowed::Opening && e.hint);
                    if (!mayRepaint && control->Picture() != before.pictures[c][r])
                        return where + QStringLiteral(": picture changed by this action");
                }
                if (QString error = CheckCellLook(game, c, r, control);
                    !error.isEmpty())
                    return error;
                revealed += cell.Revealed;
                treasures += cell.HasTreasure;
                foundTreasures += cell.Revealed && cell.HasTreasure;
            }

        // The rules' own invariants, as long as they apply to the board shown.
        if (!e.gameBoard && (treasures != 0 || revealed != 0))
            return QStringLiteral("a board built by the size menu has %1 treasures, %2 opened")
                .arg(treasures).arg(revealed);
        if (e.gameBoard && e.countsKept) {
            if (game.MoveCount != revealed)
                return mismatch("MoveCount against opened cells", game.MoveCount, revealed);
            if (game.FoundCount != foundTreasures)
                return mismatch("FoundCount against opened treasures", game.FoundCount, foundTreasures);
            if (treasures != game.TreasureCount)
                return mismatch("treasures on the board", treasures, game.TreasureCount);
        }
        return {};
    }

    // A hint opening that did not win: the closed cells on the lines of a 0 just
    // opened, and on the lines of every satisfied number, are proven empty.
    QString AddHintMarks(int c0, int r0)
    {
        Game &game = G();
        auto linesMarked = [&](int pc, int pr) -> QString {
            for (int c = 0; c < game.BoardWidth; ++c)
                for (int r = 0; r < game.BoardHeight; ++r) {
                    if (!OnLines(pc, pr, c, r) || game.Cells[c][r].Revealed)
                        continue;
                    if (game.Cells[c][r].HasTreasure)
                        return QStringLiteral("(%1, %2) proves hidden treasure (%3, %4) empty")
                            .arg(pc).arg(pr).arg(c).arg(r);
                    expected_.hintMarked.insert({c, r});
                }
            return {};
        };
        if (game.Cells[c0][r0].LineCount == 0)
            if (QString error = linesMarked(c0, r0); !error.isEmpty())
                return error;
        for (int c = 0; c < game.BoardWidth; ++c)
            for (int r = 0; r < game.BoardHeight; ++r) {
                const Cell &proof = game.Cells[c][r];
                if (proof.LineCount <= 0)
                    continue;
                int found = 0;
                for (int i = 0; i < game.BoardWidth; ++i)
                    for (int j = 0; j < game.BoardHeight; ++j)
                        if ((i != c || j != r) && OnLines(c, r, i, j) &&
                            game.Cells[i][j].HasTreasure && game.Cells[i][j].Revealed)
                            ++found;
                if (found == proof.LineCount)
                    if (QString error = linesMarked(c, r); !error.isEmpty())
                        return error;
            }
        return {};
    }

    // Once control has been back in the event loop, the old boards' controls are gone.
    QString CheckNoOldControls()
    {
        const qsizetype all = panel_->findChildren<TMyImage *>(Qt::FindDirectChildrenOnly).size();
        if (all != expected_.width * expected_.height)
            return QStringLiteral("%1 cell controls live after an event loop turn, %2 expected")
                .arg(all).arg(expected_.width * expected_.height);
        PruneOld();
        return old_.empty() ? QString() : QStringLiteral("an old board's control outlived the loop");
    }

    std::mt19937_64 rng_;
    std::shared_ptr<std::uint64_t> now_ = std::make_shared<std::uint64_t>(0);
    TForm1 form_;
    QTimer *timer_ = nullptr;
    QFrame *panel_ = nullptr;
    QMenu *menu_ = nullptr;
    QList<QAction *> sizes_;
    QTimer boxPoll_;
    QImage noKnow_;
    QImage empty_;
    QImage treasure_;
    std::map<std::pair<bool, int>, std::vector<QImage>> numberLooks_;
    std::map<const TMyImage *, std::size_t> drawings_;  // of the current board's cells

    Expected expected_;
    QList<SeenBox> boxes_;
    QList<SeenBox> expectedBoxes_;
    bool tickInBox_ = false;
    std::vector<QPointer<TMyImage>> old_;

    int step_ = 0;
    std::deque<QString> trace_;
    std::array<int, KindCount> counts_{};
    std::array<int, 3> boxCounts_{};
    int ticksInBoxes_ = 0;
};

} // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void randomActions();
};

// The offscreen platform says, at every raise or popup, what it cannot do.
QtMessageHandler previousHandler = nullptr;
void QuietPlatform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

void SoakTest::randomActions()
{
    previousHandler = qInstallMessageHandler(QuietPlatform);
    const auto restore = qScopeGuard([] { qInstallMessageHandler(previousHandler); });
    std::uint64_t seed = EnvNumber("SOAK_SEED", 0);
    if (qEnvironmentVariableIsEmpty("SOAK_SEED"))
        seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
    const int events = static_cast<int>(EnvNumber("SOAK_EVENTS", DefaultEvents));
    qInfo("soak seed %llu, %d events (replay with SOAK_SEED=%llu)",
          static_cast<unsigned long long>(seed), events, static_cast<unsigned long long>(seed));

    Soak soak(seed);
    QVERIFY(soak.Exposed());
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= events; ++i) {
        const QString error = soak.Step();
        if (!error.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2: %3\n  last events:\n%4")
                                 .arg(seed).arg(i).arg(error, soak.Trace())));
    }
    qInfo("soak: %d events in %.1f s: %s", events, static_cast<double>(clock.elapsed()) / 1000.0,
          qPrintable(soak.Summary()));
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"

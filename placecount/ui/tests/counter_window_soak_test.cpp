// A long random session with the counter window, driven through its controls as
// a user would: the field size by the size track bar (keys or position), the
// treasure count by "<" ">" and its track bar, the check box, "Стереть",
// "Число вариантов" and "Разместить клады", every box answered from a timer by
// Enter, Escape, its close box, OK or now and then "Остановить", with stray
// clicks on the window while a box is up. After every step the window is
// compared with a model kept here; every run's boxes, log lines, count label and
// grid are compared with placements generated here independently, and the
// counts with Pascal's triangle.
//
// SOAK_SEED=<number> replays a session (the seed is printed at the start);
// SOAK_STEPS=<number> sets its length.
#include "counter_window.h"
#include "field_grid.h"
#include "log_view.h"
#include "offscreen_test_support.h"
#include "try_support.h"

#include <QCheckBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace placecount;

namespace {

constexpr int DefaultSteps = 400;
constexpr std::int64_t LogCapacity = 400'000;     // lines; small enough to fill now and then
constexpr std::int64_t LargestQuietRun = 20'000;  // placements without boxes
constexpr std::int64_t LargestBoxRun = 1000;      // placements with a box each
constexpr std::int64_t BoxesPerStep = 15;         // a session's box budget, on average

using boost::multiprecision::cpp_int;

// The value when it fits in 64 bits.
std::optional<std::int64_t> Small(const cpp_int &value)
{
    if (value > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return value.convert_to<std::int64_t>();
}

// C(n, k) for 0 <= k <= n <= 144, by additions only.
class Pascal {
public:
    Pascal()
    {
        rows_.resize(145);
        for (std::size_t n = 0; n < rows_.size(); ++n) {
            rows_[n].resize(n + 1, cpp_int(1));
            for (std::size_t k = 1; k < n; ++k)
                rows_[n][k] = rows_[n - 1][k - 1] + rows_[n - 1][k];
        }
    }
    const cpp_int &operator()(int n, int k) const
    {
        return rows_[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
    }

private:
    std::vector<std::vector<cpp_int>> rows_;
};

const Pascal &Binomials()
{
    static const Pascal table;
    return table;
}

// Exact decimal digits rounded to 15 significant digits (halves up), trailing
// zeros dropped; plain up to 15 integer digits, else "d.ddd" "E" exponent.
QString Rounded15(const std::string &digits)
{
    if (digits.size() <= 15)
        return QString::fromStdString(digits);
    std::string head = digits.substr(0, 15);
    int exponent = static_cast<int>(digits.size()) - 1;
    if (digits[15] >= '5') {
        int i = 14;
        for (; i >= 0 && head[static_cast<std::size_t>(i)] == '9'; --i)
            head[static_cast<std::size_t>(i)] = '0';
        if (i < 0) {
            head = "1" + head.substr(0, 14);
            ++exponent;
        } else {
            ++head[static_cast<std::size_t>(i)];
        }
    }
    while (head.size() > 1 && head.back() == '0')
        head.pop_back();
    std::string text = head.substr(0, 1);
    if (head.size() > 1)
        text += "." + head.substr(1);
    return QString::fromStdString(text + "E" + std::to_string(exponent));
}

// Every set of k cells out of `cells`, as increasing cell numbers, in
// lexicographic order: a mask with the first k cells chosen, stepped backwards
// through its permutations.
class CellSets {
public:
    CellSets(int cells, int k) : mask_(static_cast<std::size_t>(cells), false)
    {
        std::fill_n(mask_.begin(), k, true);
        Collect();
    }
    const std::vector<int> &Current() const { return current_; }
    bool Next()
    {
        if (!std::prev_permutation(mask_.begin(), mask_.end()))
            return false;
        Collect();
        return true;
    }

private:
    void Collect()
    {
        current_.clear();
        for (std::size_t p = 0; p < mask_.size(); ++p)
            if (mask_[p])
                current_.push_back(static_cast<int>(p));
    }

    std::vector<bool> mask_;
    std::vector<int> current_;
};

// The log entry of a placement: its number, the rows of "." and "X", an empty
// line, the split of the cells at the treasures unless the first treasure is in
// cell 0, an empty line.
std::vector<std::string> EntryText(std::int64_t number, int side, const std::vector<int> &treasures)
{
    std::vector<std::string> lines{"Вариант: " + std::to_string(number)};
    std::vector<std::string> rows(static_cast<std::size_t>(side),
                                  std::string(static_cast<std::size_t>(side), '.'));
    for (const int cell : treasures)
        rows[static_cast<std::size_t>(cell / side)][static_cast<std::size_t>(cell % side)] = 'X';
    lines.insert(lines.end(), rows.begin(), rows.end());
    lines.emplace_back();
    if (treasures.front() != 0) {
        std::string split = std::to_string(side * side) + " = ";
        int previous = 0;
        for (const int cell : treasures) {
            split += std::to_string(cell - previous) + "+";
            previous = cell;
        }
        lines.push_back(split + std::to_string(side * side - previous));
    }
    lines.emplace_back();
    return lines;
}

// Field as a run leaves it at a placement: the field's cells free or treasure,
// [column][row], everything else outside.
FieldMarks MarksOf(int side, const std::vector<int> &treasures)
{
    FieldMarks marks{};
    for (int p = 0; p < side * side; ++p)
        MarkAt(marks, p % side, p / side) = CellFree;
    for (const int p : treasures)
        MarkAt(marks, p % side, p / side) = CellTreasure;
    return marks;
}

// One character per grid cell: 'o' outside, '.' free, 'X' treasure, '?' anything
// else; rows joined by '/'.
QString MarksPicture(const FieldMarks &marks)
{
    QString picture;
    for (int row = 0; row < MaxBoardSide; ++row) {
        if (row > 0)
            picture += QLatin1Char('/');
        for (int column = 0; column < MaxBoardSide; ++column) {
            const std::int32_t mark = MarkAt(marks, column, row);
            picture += QLatin1Char(mark == CellOutside    ? 'o'
                                   : mark == CellFree     ? '.'
                                   : mark == CellTreasure ? 'X'
                                                          : '?');
        }
    }
    return picture;
}

using desktop::test::Find;

// The grid as the screen shows it, in the notation of MarksPicture.
QString ShownGrid(const CounterWindow &window)
{
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    const QWidget *grid = Find<QWidget>(window, "dgPole");
    const QPoint origin = grid->mapTo(&window, QPoint(0, 0));
    FieldMarks shown{};
    for (int row = 0; row < MaxBoardSide; ++row) {
        for (int column = 0; column < MaxBoardSide; ++column) {
            const QColor colour = shot.pixelColor(origin + FieldGrid::CellCentre(column, row));
            MarkAt(shown, column, row) = colour == QColor(0x97, 0xAF, 0xA0)   ? CellOutside
                                         : colour == QColor(0xFF, 0xFF, 0xFF) ? CellFree
                                         : colour == QColor(0x00, 0x00, 0x00) ? CellTreasure
                                                                              : -1;
        }
    }
    return MarksPicture(shown);
}

// Answers every message box the window shows, from a timer, as planned for the
// run; records what each box showed and what the window showed meanwhile.
class BoxAnswerer : public QObject {
public:
    struct BoxSeen {
        QString Caption;
        QString Text;
        QStringList Buttons;  // sorted
        FieldMarks Field;
        std::int64_t LogRows;
        bool ControlsEnabled;
    };

    BoxAnswerer(CounterWindow &window, std::mt19937_64 &random) : window_(window), random_(random)
    {
        connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::Poll);
        timer_.start(0);
    }

    // For the next run: "Остановить" at box stopAt (1-based; 0 never).
    void Plan(std::int64_t stopAt)
    {
        stopAt_ = stopAt;
        Seen.clear();
    }

    std::vector<BoxSeen> Seen;
    std::int64_t Pokes = 0;

private:
    int Uniform(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    void Poll()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (box == nullptr || !box->isVisible())
                continue;
            QStringList buttons;
            QAbstractButton *stop = nullptr;
            for (QAbstractButton *button : box->buttons()) {
                buttons << button->text();
                if (button->text() == QStringLiteral("Остановить"))
                    stop = button;
            }
            buttons.sort();
            Seen.push_back({box->windowTitle(), box->text(), buttons, window_.State().Field,
                            Find<LogView>(window_, "lstProtokol")->RowCount(),
                            Find<QWidget>(window_, "btnRazm")->isEnabled()});
            // Now and then the user clicks at the window behind the box.
            if (Uniform(0, 19) == 0)
                Poke();
            if (stop != nullptr && static_cast<std::int64_t>(Seen.size()) == stopAt_) {
                QTest::mouseClick(stop, Qt::LeftButton);
                return;
            }
            switch (Uniform(0, 3)) {
            case 0:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case 1:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case 2:
                box->close();
                break;
            default:
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                break;
            }
            return;
        }
    }

    // A click through the window system at one of the window's controls.
    void Poke()
    {
        static const char *const targets[] = {"btnRazm", "btnClear", "btnNumVar", "Button3",
                                              "Button4", "cbo1",     "tbWH",      "tbNumTreasures"};
        const auto *control =
            Find<QWidget>(window_, targets[Uniform(0, static_cast<int>(std::size(targets)) - 1)]);
        QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {},
                          control->mapTo(&window_, control->rect().center()));
        ++Pokes;
    }

    CounterWindow &window_;
    std::mt19937_64 &random_;
    std::int64_t stopAt_ = 0;
    QTimer timer_;
};

// What the window should show, kept from the steps alone.
struct Model {
    struct Segment {
        int Side;
        int K;
        std::int64_t Entries;
    };

    int Side = 2;
    int K = 1;
    bool OneAtATime = true;
    QString Count = QStringLiteral("0");
    QString CountFloat = QStringLiteral("0");
    FieldMarks Field{};
    std::int64_t LogRows = 0;
    std::vector<Segment> Log;  // the log's runs, oldest first

    int LargestK() const { return Side * Side / 2; }
};

struct Tally {
    int Steps = 0;
    int Finished = 0;
    int Stopped = 0;
    int Refused = 0;
    int Counts = 0;
    std::int64_t Placements = 0;  // reported by runs and checked
    std::int64_t Boxes = 0;
    std::int64_t LinesChecked = 0;
};

}  // namespace

class CounterWindowSoakTest : public QObject {
    Q_OBJECT

    std::optional<desktop::test::QuietOffscreenPlatform> quiet_;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        quiet_.emplace();
    }
    void cleanupTestCase() { quiet_.reset(); }

    void RandomSession()
    {
        const QByteArray seedText = qgetenv("SOAK_SEED");
        const std::uint64_t seed =
            seedText.isEmpty()
                ? (std::uint64_t{std::random_device{}()} << 32)
                      ^ static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch())
                : seedText.toULongLong();
        const int steps = qEnvironmentVariableIsSet("SOAK_STEPS")
                              ? qEnvironmentVariableIntValue("SOAK_STEPS")
                              : DefaultSteps;
        qInfo("soak seed %llu, %d steps (replay with SOAK_SEED=%llu)",
              static_cast<unsigned long long>(seed), steps, static_cast<unsigned long long>(seed));
        random_.seed(seed);
        boxBudget_ = BoxesPerStep * steps;

        QElapsedTimer clock;
        clock.start();
        CounterWindow window(LogCapacity);
        window_ = &window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        BoxAnswerer answerer(window, random_);
        answerer_ = &answerer;
        model_ = Model{};
        tally_ = Tally{};

        for (int step = 1; step <= steps; ++step) {
            tally_.Steps = step;
            const int roll = Uniform(0, 99);
            if (roll < 12)
                ChooseSide(Uniform(2, 12));
            else if (roll < 24)
                PressArrows();
            else if (roll < 32)
                ChooseK(Uniform(1, model_.LargestK()));
            else if (roll < 40)
                ToggleOneAtATime();
            else if (roll < 46)
                ClearLog();
            else if (roll < 58)
                CountInClosedForm();
            else
                Enumerate();
            if (!QTest::currentTestFailed())
                CheckWindow();
            if (QTest::currentTestFailed()) {
                qWarning("failed at step %d: %s (seed %llu)", step, qPrintable(doing_),
                         static_cast<unsigned long long>(seed));
                return;
            }
        }
        CheckWholeLog();
        if (QTest::currentTestFailed())
            return;
        qInfo("soak done in %lld ms: %d steps; %d runs finished, %d stopped at a box, %d ended by "
              "a full log; "
              "%d closed-form counts; %lld placements, %lld boxes, %lld log lines checked; "
              "%lld clicks at the window behind a box",
              static_cast<long long>(clock.elapsed()), tally_.Steps, tally_.Finished,
              tally_.Stopped, tally_.Refused, tally_.Counts,
              static_cast<long long>(tally_.Placements), static_cast<long long>(tally_.Boxes),
              static_cast<long long>(tally_.LinesChecked), static_cast<long long>(answerer.Pokes));
        // A session of any length runs to the end of some of its enumerations.
        QVERIFY(steps < 100 || tally_.Finished > 0);
    }

private:
    int Uniform(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool Chance(int percent) { return Uniform(0, 99) < percent; }

    QSlider *Bar(const char *name) const { return Find<QSlider>(*window_, name); }
    // Clicks a button; "Разместить клады" returns once its run has ended, as the
    // run goes on from the event loop.
    void Click(const char *button)
    {
        QSignalSpy ended(window_, &CounterWindow::RunEnded);
        QTest::mouseClick(Find<QAbstractButton>(*window_, button), Qt::LeftButton);
        if (qstrcmp(button, "btnRazm") == 0 && window_->RunGoing())
            QVERIFY(ended.wait(600'000));
    }

    // Moves a track bar to target by its keys, as a user with the keyboard would.
    void KeysTo(QSlider *bar, int target)
    {
        const int mostPresses = bar->maximum() - bar->minimum();
        for (int presses = 0; bar->value() != target; ++presses) {
            QVERIFY2(presses <= mostPresses, "track bar does not follow its keys");
            const int gap = target - bar->value();
            Qt::Key key = gap > 0 ? Qt::Key_Right : Qt::Key_Left;
            if (target == bar->maximum() && Chance(50))
                key = Qt::Key_End;
            else if (target == bar->minimum() && Chance(50))
                key = Qt::Key_Home;
            else if (std::abs(gap) >= 2 && Chance(50))
                key = gap > 0 ? Qt::Key_PageUp : Qt::Key_PageDown;
            QTest::keyClick(bar, key);
        }
    }

    void MoveBar(const char *name, int target)
    {
        if (Chance(50))
            Bar(name)->setValue(target);
        else
            KeysTo(Bar(name), target);
    }

    void ChooseSide(int side)
    {
        doing_ = QStringLiteral("field side %1").arg(side);
        MoveBar("tbWH", side);
        model_.Side = side;
        model_.K = std::min(model_.K, model_.LargestK());
    }

    void ChooseK(int k)
    {
        doing_ = QStringLiteral("treasures %1 by the track bar").arg(k);
        MoveBar("tbNumTreasures", k);
        model_.K = k;
    }

    // "<" or ">" a few times, past the ends as well.
    void PressArrows()
    {
        const bool up = Chance(50);
        const int presses = Uniform(1, 4);
        doing_ =
            QStringLiteral("%1 x %2").arg(up ? QLatin1Char('>') : QLatin1Char('<')).arg(presses);
        for (int i = 0; i < presses; ++i)
            Click(up ? "Button3" : "Button4");
        model_.K = std::clamp(model_.K + (up ? presses : -presses), 1, model_.LargestK());
    }

    void ToggleOneAtATime()
    {
        doing_ = QStringLiteral("click the check box");
        QTest::mouseClick(Find<QCheckBox>(*window_, "cbo1"), Qt::LeftButton);
        model_.OneAtATime = !model_.OneAtATime;
    }

    void ClearLog()
    {
        doing_ = QStringLiteral("Стереть");
        CheckWholeLog();
        if (QTest::currentTestFailed())
            return;
        Click("btnClear");
        model_.LogRows = 0;
        model_.Log.clear();
    }

    void CountInClosedForm()
    {
        doing_ =
            QStringLiteral("Число вариантов on %1 x %1 with %2").arg(model_.Side).arg(model_.K);
        Click("btnNumVar");
        const std::string digits = Binomials()(model_.Side * model_.Side, model_.K).str();
        model_.Count = QString::fromStdString(digits);
        model_.CountFloat = Rounded15(digits);
        ++tally_.Counts;
    }

    // Brings the field size and treasure count, through the controls, to a pair
    // whose run takes at most `largest` placements.
    void ChooseSmallRun(std::int64_t largest)
    {
        std::vector<std::pair<int, int>> pairs;
        for (int side = 2; side <= 12; ++side)
            for (int k = 1; k <= side * side / 2; ++k)
                if (Small(Binomials()(side * side, k)).value_or(largest + 1) <= largest)
                    pairs.emplace_back(side, k);
        const int pick = Uniform(0, static_cast<int>(pairs.size()) - 1);
        const auto [side, k] = pairs[static_cast<std::size_t>(pick)];
        if (side != model_.Side || Chance(30))
            ChooseSide(side);
        if (QTest::currentTestFailed())
            return;
        if (Chance(50)) {
            while (model_.K != k && !QTest::currentTestFailed()) {
                Click(model_.K < k ? "Button3" : "Button4");
                model_.K += model_.K < k ? 1 : -1;
            }
        } else {
            ChooseK(k);
        }
    }

    void Enumerate()
    {
        // A run larger than the session can afford fills the log and fails
        // there; now and then, without boxes, try one of those, else bring the
        // controls to a run of a size this session can afford.
        const std::int64_t boxesLeft = std::max<std::int64_t>(30, boxBudget_ - tally_.Boxes);
        const std::int64_t largest =
            model_.OneAtATime ? std::min(LargestBoxRun, boxesLeft) : LargestQuietRun;
        const std::int64_t current =
            Small(Binomials()(model_.Side * model_.Side, model_.K)).value_or(LogCapacity);
        if (current > largest && (current < LogCapacity || model_.OneAtATime || !Chance(20)))
            ChooseSmallRun(largest);
        if (QTest::currentTestFailed())
            return;

        const int side = model_.Side;
        const int k = model_.K;
        const int cells = side * side;
        const cpp_int &count = Binomials()(cells, k);
        const std::int64_t placements = Small(count).value_or(LogCapacity);
        const std::int64_t stopAt =
            model_.OneAtATime && Chance(35) ? Uniform(1, static_cast<int>(placements)) : 0;
        doing_ = QStringLiteral("Разместить клады on %1 x %1 with %2, %3, boxes %4, stop at %5")
                     .arg(side)
                     .arg(k)
                     .arg(QString::fromStdString(count.str()))
                     .arg(model_.OneAtATime ? QStringLiteral("on") : QStringLiteral("off"))
                     .arg(stopAt);

        answerer_->Plan(stopAt);
        Click("btnRazm");
        const std::vector<BoxAnswerer::BoxSeen> &seen = answerer_->Seen;
        tally_.Boxes += static_cast<std::int64_t>(seen.size());

        // Walk the placements alongside the log and the boxes.
        const LogView *log = Find<LogView>(*window_, "lstProtokol");
        CellSets sets(cells, k);
        std::int64_t row = model_.LogRows;
        std::int64_t appended = 0;
        std::int64_t number = 1;
        std::int64_t refusedAt = 0;
        FieldMarks lastMarks{};
        for (;; ++number) {
            const std::vector<int> &treasures = sets.Current();
            lastMarks = MarksOf(side, treasures);
            if (model_.OneAtATime) {
                QVERIFY2(number <= static_cast<std::int64_t>(seen.size()),
                         qPrintable(QStringLiteral("no box for placement %1").arg(number)));
                const BoxAnswerer::BoxSeen &box = seen[static_cast<std::size_t>(number - 1)];
                QCOMPARE(box.Text, QStringLiteral("Вариант: %1").arg(number));
                QCOMPARE(box.Caption, QStringLiteral("Variants"));
                QCOMPARE(box.Buttons,
                         (QStringList{QStringLiteral("OK"), QStringLiteral("Остановить")}));
                QCOMPARE(MarksPicture(box.Field), MarksPicture(lastMarks));
                QCOMPARE(box.LogRows, row);
                QVERIFY(!box.ControlsEnabled);
                if (number == stopAt)
                    break;
            }
            const std::vector<std::string> entry = EntryText(number, side, treasures);
            if (row + static_cast<std::int64_t>(entry.size()) > LogCapacity) {
                refusedAt = number;  // the log is full: the run fails here
                break;
            }
            for (const std::string &line : entry) {
                const QString shown = log->RowText(row);
                if (shown != QString::fromStdString(line))
                    QFAIL(qPrintable(
                        QStringLiteral("log line %1 (placement %2): \"%3\", expected \"%4\"")
                            .arg(row)
                            .arg(number)
                            .arg(shown, QString::fromStdString(line))));
                ++row;
            }
            ++appended;
            if (!sets.Next())
                break;
        }
        tally_.LinesChecked += row - model_.LogRows;
        tally_.Placements += number;
        model_.LogRows = row;
        model_.Field = lastMarks;
        if (appended > 0)
            model_.Log.push_back({side, k, appended});

        if (refusedAt > 0) {
            // One error box after the boxes of the placements shown, the count
            // label as it was.
            ++tally_.Refused;
            const std::size_t boxes = model_.OneAtATime ? static_cast<std::size_t>(refusedAt) : 0;
            QCOMPARE(seen.size(), boxes + 1);
            const BoxAnswerer::BoxSeen &box = seen.back();
            QCOMPARE(box.Caption, QStringLiteral("Variants"));
            QCOMPARE(box.Buttons, QStringList{QStringLiteral("OK")});
            QCOMPARE(box.Text,
                     QStringLiteral("В журнале нет места для варианта %1: перебор прерван.")
                         .arg(refusedAt));
            QCOMPARE(box.LogRows, row);
            QCOMPARE(MarksPicture(box.Field), MarksPicture(lastMarks));
        } else if (stopAt > 0) {
            ++tally_.Stopped;
            QCOMPARE(seen.size(), static_cast<std::size_t>(stopAt));
        } else {
            ++tally_.Finished;
            QCOMPARE(number, placements);
            model_.Count = QString::number(placements);
            if (model_.OneAtATime) {
                QCOMPARE(seen.size(), static_cast<std::size_t>(placements + 1));
                const BoxAnswerer::BoxSeen &last = seen.back();
                QCOMPARE(last.Text, QStringLiteral("Все варианты: %1").arg(placements));
                QCOMPARE(last.Buttons, QStringList{QStringLiteral("OK")});
                QCOMPARE(last.LogRows, row);
                QCOMPARE(MarksPicture(last.Field), MarksPicture(lastMarks));
            } else {
                QCOMPARE(seen.size(), std::size_t{0});
            }
        }
        // The grid on the screen follows Field once the window has painted.
        TRY_COMPARE_WITH_TIMEOUT(ShownGrid(*window_), MarksPicture(model_.Field), 5000);
    }

    // Controls, labels, state and log length as the model has them.
    void CheckWindow()
    {
        const CounterWindow &window = *window_;
        const QString size = QStringLiteral("%1 x %1").arg(model_.Side);
        QCOMPARE(Find<QLabel>(window, "lblWH")->text(), size);
        QCOMPARE(Bar("tbWH")->value(), model_.Side);
        QCOMPARE(Bar("tbNumTreasures")->value(), model_.K);
        QCOMPARE(Bar("tbNumTreasures")->maximum(), model_.LargestK());
        QCOMPARE(Find<QLabel>(window, "lblNumTreasures")->text(), QString::number(model_.K));
        QCOMPARE(window.State().FieldWidth, model_.Side);
        QCOMPARE(window.State().FieldHeight(), model_.Side);
        QCOMPARE(window.State().CellCount(), model_.Side * model_.Side);
        QCOMPARE(window.State().TreasureCount, model_.K);
        QCOMPARE(Find<QCheckBox>(window, "cbo1")->isChecked(), model_.OneAtATime);
        QCOMPARE(Find<QLineEdit>(window, "lblNumVar")->text(), model_.Count);
        QCOMPARE(Find<QLabel>(window, "lblNumVarFloat")->text(), model_.CountFloat);
        QCOMPARE(Find<LogView>(window, "lstProtokol")->RowCount(), model_.LogRows);
        QCOMPARE(MarksPicture(window.State().Field), MarksPicture(model_.Field));
        QVERIFY(Find<QWidget>(window, "btnRazm")->isEnabled());
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(top == window_ || !top->isVisible(), qPrintable(top->windowTitle()));
    }

    // Every line of the log against the runs the model has seen.
    void CheckWholeLog()
    {
        const LogView *log = Find<LogView>(*window_, "lstProtokol");
        std::int64_t row = 0;
        for (const Model::Segment &segment : model_.Log) {
            CellSets sets(segment.Side * segment.Side, segment.K);
            for (std::int64_t number = 1; number <= segment.Entries; ++number, sets.Next()) {
                for (const std::string &line : EntryText(number, segment.Side, sets.Current())) {
                    if (log->RowText(row) != QString::fromStdString(line))
                        QFAIL(qPrintable(
                            QStringLiteral("earlier log line %1: \"%2\", expected \"%3\"")
                                .arg(row)
                                .arg(log->RowText(row), QString::fromStdString(line))));
                    ++row;
                }
            }
        }
        QCOMPARE(log->RowCount(), row);
        tally_.LinesChecked += row;
    }

    std::mt19937_64 random_;
    CounterWindow *window_ = nullptr;
    BoxAnswerer *answerer_ = nullptr;
    Model model_;
    Tally tally_;
    std::int64_t boxBudget_ = 0;
    QString doing_;
};

DESKTOP_TEST_MAIN(CounterWindowSoakTest, placecount::CounterStart())
#include "counter_window_soak_test.moc"

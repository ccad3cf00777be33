// Plays one scripted game through the game window, offscreen, with the game's
// real sound output, for the real-sound test: a start, plain openings, a Ctrl
// mark, a restart cut short by an opening, a treasure, the winning treasure and
// the stop command, each box closed after a while. It prints "cue <name> <ms>"
// for every cue the window starts (ms on a monotonic clock, taken as the window
// asks for it), and fails when the cues asked for are not the expected ones.
#include "audio_sink_output.h"
#include "sound_player.h"

// The only names of the window's classes in this file.
#include "board_panel.h"
#include "cell_widget.h"
#include "game_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

using namespace huntfield;

namespace {

// Hides the treasures at (1, 3) and (3, 3) in every game.
class TwoTreasures final : public RandomSource {
public:
    int Uniform(int n) override
    {
        static constexpr int Draws[] = {1, 3, 3, 3};  // column, row, column, row
        const int v = Draws[next_];
        next_ = (next_ + 1) % 4;
        return v % n;
    }

private:
    int next_ = 0;
};

// Prints each cue as it is started, then hands it to the game's own output.
class LoggingOutput final : public SoundOutput {
public:
    LoggingOutput(const QElapsedTimer &clock, QStringList &log) : clock_(clock), log_(log) {}

    std::unique_ptr<Sound> Start(const QString &path) override
    {
        const QString name = QFileInfo(path).completeBaseName();
        std::printf("cue %s %.1f\n", qPrintable(name), static_cast<double>(clock_.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        log_ << name;
        return real_.Start(path);
    }

private:
    const QElapsedTimer &clock_;
    QStringList &log_;
    AudioSinkOutput real_;
};

void Fail(const QString &why)
{
    std::fprintf(stderr, "driver: %s\n", qPrintable(why));
    std::exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    QStringList cues;

    auto window = std::make_unique<GameWindow>(std::make_unique<TwoTreasures>());
    window->Sounds()->SetOutput(std::make_unique<LoggingOutput>(clock, cues));
    window->AcceptTreasureCount(2);
    window->show();

    const auto button = [&](const char *name) {
        auto *b = window->findChild<QAbstractButton *>(QLatin1String(name));
        if (b == nullptr)
            Fail(QStringLiteral("no button %1").arg(QLatin1String(name)));
        QTest::mouseClick(b, Qt::LeftButton);
    };
    const auto cell = [&](int c, int r, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(window->Board()->CellAt(c, r), Qt::LeftButton, modifiers);
    };
    const auto closeBox = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr)
            Fail(QStringLiteral("no box to close"));
        box->buttons().constFirst()->click();
    };

    // Whole cues end well before the next step; the restart's "newgame" is cut
    // by an opening. A click on a treasure asks for "click2" and "buljk" at
    // once, the winning one "Quest" as well; the boxes wait inside the clicks.
    const struct Step {
        int at;  // ms after the first step
        std::function<void()> action;
    } steps[] = {
        {0, [&] { button("sbtStartNewGame"); }},
        {1000, [&] { cell(0, 0); }},
        {1400, [&] { cell(1, 0); }},
        {1800, [&] { cell(2, 0); }},
        {2200, [&] { cell(3, 0, Qt::ControlModifier); }},
        {2600, [&] { cell(3, 0); }},
        {3000, [&] { button("sbtStartNewGame"); }},
        {3250, [&] { cell(0, 1); }},
        {3800, [&] { cell(1, 3); }},
        {4800, [&] { cell(2, 1); }},
        {5200, [&] { cell(3, 3); }},
        {6700, closeBox},
        {7200, [&] { button("sbtStop"); }},
        {8200, closeBox},
        {8700, [&] { button("sbtExit"); }},
    };
    // The first step waits for the window and the sound server to settle.
    constexpr int Lead = 1000;
    for (const Step &step : steps)
        QTimer::singleShot(Lead + step.at, Qt::PreciseTimer, &app, step.action);
    QTimer::singleShot(30'000, &app, [] { Fail(QStringLiteral("the game did not end")); });

    const int status = QApplication::exec();
    // Sounds hand their streams to the event loop to close: run it once more.
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QStringList expected{"newgame", "click2", "click2", "click2", "click2",
                               "newgame", "click2", "click2", "buljk",  "click2",
                               "click2",  "buljk",  "Quest",  "end"};
    if (cues != expected)
        Fail(QStringLiteral("the game asked for %1, not %2")
                 .arg(cues.join(' '), expected.join(' ')));
    return status;
}

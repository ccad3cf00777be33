// Measures the window on a large enumeration, as a user would meet it: 5 x 5
// with 12 treasures (5,200,300 placements) run by "Разместить клады" with one
// placement at a time off, beside the bare loop that only counts the same
// placements, then a jump from the first log line to the last. Prints wall
// times, their ratio, the run's workers (PLACECOUNT_THREADS, else one per core)
// and the process's peak memory. Then 6 x 6 with 18 (9,075,135,300
// placements): the time the window estimated before the run, the run's real
// time, and their ratio. Not a test, just figures.
#include "bare_loop.h"
#include "count_chart.h"
#include "counter_window.h"
#include "log_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace placecount;

namespace {

// Peak resident memory of this process, from the kernel, in MB.
double PeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

}  // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer process;
    process.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    desktop::StartWindows(CounterStart());
    CounterWindow window;
    const int workers = CounterRun::WorkerCountFor(std::getenv(CounterRun::WorkersVariable),
                                                   std::thread::hardware_concurrency());
    window.SetWorkerCount(workers);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    // The rate's measurement uses the workers' cores: done before anything is timed.
    if (!QTest::qWaitFor([&window] { return window.RunRate().has_value(); }, 10'000))
        return 1;
    window.findChild<QSlider *>(QStringLiteral("tbWH"))->setValue(5);
    window.findChild<QSlider *>(QStringLiteral("tbNumTreasures"))->setValue(12);
    window.findChild<QCheckBox *>(QStringLiteral("cbo1"))->setChecked(false);
    auto *log = window.findChild<LogView *>(QStringLiteral("lstProtokol"));

    QElapsedTimer clock;
    clock.start();
    const std::int64_t bareCount = bench::BareLoopCount(25, 12);
    const qint64 bareNs = clock.nsecsElapsed();
    clock.restart();
    // The click starts the run; the event loop carries it to its end.
    QSignalSpy ended(&window, &CounterWindow::RunEnded);
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnRazm")), Qt::LeftButton);
    if (window.RunGoing() && !ended.wait(600'000))
        return 1;
    const qint64 runNs = clock.nsecsElapsed();
    std::printf(
        "enumeration 5 x 5 with 12: %s placements shown, %lld log lines, %.1f ms; "
        "bare loop %lld placements, %.1f ms; ratio %.2f; cores %d\n",
        qPrintable(
            window.findChild<QWidget *>(QStringLiteral("lblNumVar"))->property("text").toString()),
        static_cast<long long>(log->RowCount()), static_cast<double>(runNs) / 1e6,
        static_cast<long long>(bareCount), static_cast<double>(bareNs) / 1e6,
        static_cast<double>(runNs) / static_cast<double>(bareNs), workers);

    log->setFocus();
    log->viewport()->repaint();
    clock.restart();
    QTest::keyClick(log, Qt::Key_End);
    log->viewport()->repaint();
    const qint64 endKeyUs = clock.nsecsElapsed() / 1000;
    clock.restart();
    log->verticalScrollBar()->setValue(0);
    log->viewport()->repaint();
    log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
    log->viewport()->repaint();
    const qint64 dragUs = clock.nsecsElapsed() / 1000;
    std::printf("first to last line: End key and repaint %lld us; scroll bar to top and back "
                "to bottom with repaints %lld us; last line \"%s\"\n",
                static_cast<long long>(endKeyUs), static_cast<long long>(dragUs),
                qPrintable(log->RowText(log->RowCount() - 2)));

    // The estimate the window shows for 6 x 6 with 18, against the run's real time.
    window.findChild<QSlider *>(QStringLiteral("tbWH"))->setValue(6);
    window.findChild<QSlider *>(QStringLiteral("tbNumTreasures"))->setValue(18);
    const ChartFigures &figures = window.findChild<CountChart *>()->Figures();
    const auto estimate = static_cast<double>(
        figures.Rows[static_cast<std::size_t>(figures.Current)].Seconds.value_or(0));
    const bool measured = window.RunRate()->Source == RateSource::Measured;
    clock.restart();
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnRazm")), Qt::LeftButton);
    if (window.RunGoing() && !ended.wait(24 * 3600 * 1000))
        return 1;
    const double real = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    std::printf(
        "6 x 6 with 18: estimate %.2f s (from the %s), run %.2f s, %s placements; "
        "estimate ratio R %.2f\n",
        estimate, measured ? "measurement" : "last long run", real,
        qPrintable(
            window.findChild<QWidget *>(QStringLiteral("lblNumVar"))->property("text").toString()),
        estimate / real);

    std::printf("whole process: %lld ms, peak memory %.1f MB\n",
                static_cast<long long>(process.elapsed()), PeakMegabytes());
    return 0;
}

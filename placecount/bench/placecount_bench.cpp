// Runs whole enumerations into the log model through the window's run object,
// with one placement at a time off, exactly as the window runs them: started,
// then given a Step once a frame or when its workers wake it, on as many
// workers as PLACECOUNT_THREADS says (else one per core). Beside each, in the
// same process, the bare lexicographic loop over the same placements that only
// counts them, on one core. Prints placements, lines, both wall times (the best
// of five for the short cases) and their ratio, the workers, the time to read
// the last screenful after the first line (a jump from the top of the log to
// its end), and the process's peak memory over what it held before the case
// began; MISMATCH when the run did not visit every placement once (its
// checksum against a plain loop's, taken untimed) or counted otherwise. Each
// case runs in a fresh process of its own so that its peak is its own.
//
//   placecount_bench            all cases, each in a child process
//   placecount_bench SIDE K     one case in this process
#include "bare_loop.h"
#include "counter.h"
#include "counter_run.h"
#include "placement_log.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// A window that shows nothing of a run but its error box, on stderr.
class QuietView : public placecount::RunView {
public:
    void ShowRunStarted(const placecount::WidestLines &) override {}
    void ShowRunEnded() override {}
    void ShowBox(const placecount::CoreText &text, bool) override
    {
        std::fprintf(stderr, "%s\n", text.Written().c_str());
        Boxes = true;
    }
    void ShowLog() override {}
    void ShowField() override {}
    void ShowProgress(std::int64_t, const placecount::BigInt &, std::int64_t) override {}
    void ShowCount(std::int64_t) override {}

    bool Boxes = false;
};

// The frame interval of a 60 Hz screen, at which the window steps a run.
constexpr std::int64_t FrameMs = 17;

// What the window's event loop does for a run without boxes: a Step once a
// frame, and one as soon as the workers wake it.
class EventLoop {
public:
    placecount::CounterRun::Wake Wake()
    {
        return [this] {
            {
                const std::scoped_lock lock(lock_);
                woken_ = true;
            }
            wakeUp_.notify_one();
        };
    }

    placecount::EnumerationResult Run(placecount::CounterRun &run, QuietView &view)
    {
        run.Start(false, FrameMs);
        while (run.Running()) {
            {
                std::unique_lock lock(lock_);
                wakeUp_.wait_for(lock, std::chrono::milliseconds(FrameMs),
                                 [this] { return woken_; });
                woken_ = false;
            }
            run.Step();
            if (view.Boxes)
                run.AnswerBox(placecount::BoxAnswer::Ok);
        }
        return *run.LastResult();
    }

private:
    std::mutex lock_;
    std::condition_variable wakeUp_;
    bool woken_ = false;
};

// Peak resident memory of this process in kB: VmHWM, or ru_maxrss without /proc.
long PeakKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

int RunCase(std::int32_t side, std::int32_t k)
{
    const long idleKilobytes = PeakKilobytes();
    placecount::Counter counter;
    counter.SetSide(side);
    counter.SetTreasureCount(k);
    if (counter.Side() != side || counter.TreasureCount() != k) {
        std::fprintf(stderr, "%d x %d with %d is not offered\n", side, side, k);
        return 1;
    }

    // Short cases are timed five times, alternating, and the best time of each
    // kept, so that a busy machine's noise does not make the ratio.
    const int repeats = counter.PlacementTotal() < 100'000'000 ? 5 : 1;
    double bareSeconds = 1e300;
    double enumerateSeconds = 1e300;
    std::int64_t bareCount = 0;
    placecount::PlacementLog log;
    QuietView view;
    EventLoop loop;
    placecount::CounterRun run(counter, log, view, &placecount::CounterRun::SteadyMilliseconds,
                               loop.Wake());
    run.SetWorkerCount(placecount::CounterRun::WorkerCountFor(
        std::getenv(placecount::CounterRun::WorkersVariable), std::thread::hardware_concurrency()));
    placecount::EnumerationResult result{};
    for (int i = 0; i < repeats; ++i) {
        auto start = Clock::now();
        bareCount = placecount::bench::BareLoopCount(counter.CellCount(), k);
        bareSeconds = std::min(bareSeconds, Seconds(Clock::now() - start));
        log.Clear();
        start = Clock::now();
        result = loop.Run(run, view);
        enumerateSeconds = std::min(enumerateSeconds, Seconds(Clock::now() - start));
    }

    // A view showing the first line, then the last screenful after a jump to the end.
    const auto start = Clock::now();
    std::size_t shownBytes = log.Line(0).Written().size();
    const std::int64_t lines = log.LineCount();
    for (std::int64_t i = lines > 16 ? lines - 16 : 0; i < lines; ++i)
        shownBytes += log.Line(i).Written().size();
    const double jumpSeconds = Seconds(Clock::now() - start);

    const std::uint64_t plainChecksum = placecount::bench::PlainChecksum(counter.CellCount(), k);
    const bool ok =
        result.End == placecount::EnumerationEnd::Finished && run.Checksum() == plainChecksum
        && result.PlacementCount == counter.PlacementTotal() && bareCount == result.PlacementCount
        && lines == counter.RunLineCount() && shownBytes > 0;
    std::printf(
        "%2d x %-2d k=%-2d  placements %10lld  lines %11lld  bare loop %8.4f s  "
        "enumerate %8.4f s  ratio %5.2f  cores %d  jump to end %6.1f us  peak over idle %5.2f "
        "MB%s\n",
        side, side, k, static_cast<long long>(result.PlacementCount), static_cast<long long>(lines),
        bareSeconds, enumerateSeconds, enumerateSeconds / bareSeconds, run.WorkerCount(),
        jumpSeconds * 1e6, static_cast<double>(PeakKilobytes() - idleKilobytes) / 1024.0,
        ok ? "" : "  MISMATCH");
    return ok ? 0 : 1;
}

int RunInChild(const char *self, std::int32_t side, std::int32_t k)
{
    const std::string sideText = std::to_string(side);
    const std::string kText = std::to_string(k);
    char *argv[] = {const_cast<char *>(self), const_cast<char *>(sideText.c_str()),
                    const_cast<char *>(kText.c_str()), nullptr};
    std::fflush(stdout);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) {
        std::perror("posix_spawn");
        return 1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc == 3)
        return RunCase(std::atoi(argv[1]), std::atoi(argv[2]));
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [SIDE K]\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (const auto &[side, k] : {std::pair{4, 8}, {5, 10}, {5, 12}, {6, 18}})
        failures += RunInChild(argv[0], side, k) != 0;
    return failures == 0 ? 0 : 1;
}

// Runs whole enumerations into the log model, as the window does with one
// placement at a time off, and prints placements, lines, wall time and the
// process's peak memory. Each case runs in a fresh process of its own so that
// its peak is its own.
//
//   placecount_bench            all cases, each in a child process
//   placecount_bench SIDE K     one case in this process
#include "counter.h"
#include "placement_log.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// The window's part during a run without boxes: the log and nothing else.
class LogOnlyView : public placecount::PlacementView {
public:
    placecount::PlacementLog Log;

    bool AppendPlacement(const placecount::PlacementRef &placement) override
    {
        return Log.Append(placement);
    }
    void RepaintField() override {}
    bool OneAtATime() const override { return false; }
    placecount::BoxAnswer ShowModalBox(const std::string &, const std::string &, bool) override
    {
        return placecount::BoxAnswer::Ok;
    }
    bool KeepGoing(std::int64_t, std::int64_t) override { return true; }
    void ShowError(const std::string &text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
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
    const auto start = Clock::now();
    LogOnlyView view;
    placecount::Counter counter;
    counter.SetSide(side);
    counter.SetTreasureCount(k);
    if (counter.Side() != side || counter.TreasureCount() != k) {
        std::fprintf(stderr, "%d x %d with %d is not offered\n", side, side, k);
        return 1;
    }
    if (!counter.RunFits(view.Log.Room())) {
        std::fprintf(stderr, "%d x %d with %d: %s lines do not fit in %lld\n", side, side, k,
                     counter.RunLineCount().str().c_str(), static_cast<long long>(view.Log.Room()));
        return 1;
    }
    const auto result = counter.Enumerate(view);
    const auto enumerated = Clock::now();

    // A view showing the last screenful after a jump to the end.
    std::size_t shownBytes = 0;
    const std::int64_t lines = view.Log.LineCount();
    for (std::int64_t i = lines > 20 ? lines - 20 : 0; i < lines; ++i)
        shownBytes += view.Log.Line(i).size();
    const auto shown = Clock::now();

    const bool ok = result.End == placecount::EnumerationEnd::Finished
                    && result.PlacementCount == counter.PlacementTotal()
                    && lines == counter.RunLineCount() && shownBytes > 0;
    std::printf("%2d x %-2d k=%-2d  placements %9lld  lines %10lld  enumerate %7.4f s  "
                "last 20 lines %6.1f us  peak %7.1f MB%s\n",
                side, side, k, static_cast<long long>(result.PlacementCount),
                static_cast<long long>(lines), Seconds(enumerated - start),
                Seconds(shown - enumerated) * 1e6, static_cast<double>(PeakKilobytes()) / 1024.0,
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
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) {
        std::perror("posix_spawn");
        return 1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::printf("%29s whole process %7.4f s\n", "", Seconds(Clock::now() - start));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3)
        return RunCase(std::atoi(argv[1]), std::atoi(argv[2]));
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [SIDE K]\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (const auto &[side, k] : {std::pair{4, 8}, {5, 10}, {5, 12}})
        failures += RunInChild(argv[0], side, k) != 0;
    return failures == 0 ? 0 : 1;
}

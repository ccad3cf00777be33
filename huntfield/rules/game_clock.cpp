#include "game_clock.h"

#include <cstdio>

namespace huntfield {

ClockReading ReadClock(std::uint64_t tick, std::uint64_t startTick)
{
    const std::uint64_t ms = tick > startTick ? tick - startTick : 0;

    // Exact integer rounding of ms / 1000, a tie going to the even neighbour.
    std::uint64_t seconds = ms / 1000;
    const std::uint64_t rest = ms % 1000;
    if (rest > 500 || (rest == 500 && seconds % 2 == 1))
        ++seconds;

    const std::uint64_t minutes = seconds / 60;
    if (minutes > 59)
        return {true, {}};

    char text[16];
    std::snprintf(text, sizeof text, "%02u : %02u", static_cast<unsigned>(minutes),
                  static_cast<unsigned>(seconds % 60));
    return {false, text};
}

}  // namespace huntfield

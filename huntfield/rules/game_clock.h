// The game clock's arithmetic: what the clock label shows at a tick, or that the
// one-hour limit is reached. Pure: the window passes the time in.
#pragma once

#include <cstdint>
#include <string>

namespace huntfield {

struct ClockReading {
    bool LimitReached;  // a full hour (3600 s after rounding) has passed
    std::string Text;   // "mm : ss"; empty when LimitReached
};

// Reads the clock at tick, for a game started at startTick (both monotonic ms).
// The seconds are rounded half to even: 2.5 s shows 00 : 02, 3.5 s 00 : 04.
// A tick before startTick reads as 0 seconds.
ClockReading ReadClock(std::uint64_t tick, std::uint64_t startTick);

}  // namespace huntfield

// The seed of a randomized test: RULES_SEED from the environment replays a run,
// otherwise a fresh one each time.
#pragma once

#include <cstdlib>
#include <random>

namespace huntfield::test {

inline unsigned TestSeed()
{
    if (const char *given = std::getenv("RULES_SEED"))
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

}  // namespace huntfield::test

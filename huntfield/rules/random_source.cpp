/*
 * Draws bounded integers from one engine, by default seeded with random_device XOR clock ticks.
 */
#include "random_source.h"

#include <chrono>

namespace huntfield {

SeededRandom::SeededRandom()
    : engine_(
        std::random_device{}()
        ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()))
{}

int SeededRandom::Uniform(int n)
{
    // Both bounds are inclusive, so n = 4 yields 0..3.
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

}  // namespace huntfield

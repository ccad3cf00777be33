// Uniform integers for placing treasures; a test substitutes its own sequence.
#pragma once

#include <random>

namespace huntfield {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniformly distributed integer from 0 to n - 1; n is at least 1.
    virtual int Uniform(int n) = 0;
};

// Seeded once, when it is made: the program makes one per run.
class SeededRandom final : public RandomSource {
public:
    SeededRandom();
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    int Uniform(int n) override;

private:
    std::mt19937_64 engine_;
};

}  // namespace huntfield

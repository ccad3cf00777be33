// Hint marking checked against the puzzle's meaning: a brute-force solver lists
// every placement of the hidden treasures that agrees with all the numbers and
// treasures shown so far, and every cell that hint mode marks must be empty in all.
#include "game.h"
#include "recording_view.h"
#include "test_seed.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace huntfield::test {
namespace {

using Mask = std::uint32_t;

// Cells of a side x side board as bits p = row * side + col; the queen lines of each
// cell, the cell itself excluded, worked out from geometry alone.
std::vector<Mask> QueenLines(int side)
{
    std::vector<Mask> lines(static_cast<size_t>(side * side), 0);
    for (int p = 0; p < side * side; ++p)
        for (int q = 0; q < side * side; ++q) {
            const int dc = q % side - p % side, dr = q / side - p / side;
            if (p != q && (dc == 0 || dr == 0 || dc == dr || dc == -dr))
                lines[static_cast<size_t>(p)] |= Mask{1} << q;
        }
    return lines;
}

// Every placement of k treasures on cells bits.
std::vector<Mask> AllPlacements(int cells, int k)
{
    std::vector<Mask> all;
    for (Mask m = 0; m < (Mask{1} << cells); ++m)
        if (std::popcount(m) == k)
            all.push_back(m);
    return all;
}

TEST(HintSoundnessTest, EveryMarkedCellIsEmptyInEveryPlacementThatAgreesWithTheBoard)
{
    const unsigned seed = TestSeed();
    std::printf("hint soundness seed %u (replay with RULES_SEED=%u)\n", seed, seed);
    std::mt19937 chance(seed);
    int games = 0, openings = 0, marksChecked = 0;

    for (int side : {4, 5}) {
        const std::vector<Mask> lines = QueenLines(side);
        for (int k = 1; k <= MaxTreasuresForWidth(side) + 1; ++k) {
            const std::vector<Mask> all = AllPlacements(side * side, k);
            for (int round = 0; round < (side == 4 ? 60 : 12); ++round, ++games) {
                RecordingView view;
                SeededRandom placement(chance());
                Game game(view, placement);
                game.SetHintMode(true);
                game.ResetBoard();
                ASSERT_TRUE(game.ChooseBoardSize(side, side));
                game.AcceptTreasureCount(k);
                game.StartNewGame(1000);

                std::vector<Mask> agreeing = all;
                while (game.Playing()) {
                    const int p = static_cast<int>(chance() % static_cast<unsigned>(side * side));
                    if (game.CellAt(p % side, p / side).Revealed)
                        continue;
                    game.OpenCell(p % side, p / side);
                    ++openings;

                    // What the player now knows from this cell, read off the screen.
                    const auto &shown = view.ShownAt(p % side, p / side);
                    const bool treasure = shown.Picture == CellPicture::Treasure;
                    const Mask bit = Mask{1} << p;
                    std::erase_if(agreeing, [&](Mask m) {
                        return ((m & bit) != 0) != treasure
                               || std::popcount(m & lines[static_cast<size_t>(p)]) != shown.Number;
                    });
                    ASSERT_FALSE(agreeing.empty()) << "seed " << seed;

                    for (int q = 0; q < side * side; ++q) {
                        const auto &mark = view.ShownAt(q % side, q / side);
                        if (mark.Picture != CellPicture::Empty || mark.Number >= 0)
                            continue;  // not a closed cell marked empty
                        ++marksChecked;
                        for (Mask m : agreeing)
                            ASSERT_EQ(m & (Mask{1} << q), 0u)
                                << "seed " << seed << ": cell " << q % side << "," << q / side
                                << " marked on " << side << " x " << side << " with " << k;
                    }
                }
            }
        }
    }
    std::printf("hint soundness: %d games, %d openings, %d marks checked\n", games, openings,
                marksChecked);
}

}  // namespace
}  // namespace huntfield::test

// Many random games with random clicks on every board size: after every click the
// counters agree with the board, and no hint pass touches a closed treasure cell.
#include "game.h"
#include "recording_view.h"
#include "test_seed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace huntfield::test {
namespace {

// Treasures on the row, column and diagonals of (c, r), the cell itself
// excluded, counted by walking out from it in the eight directions.
int QueenLineTreasures(const Game &game, int c, int r)
{
    int n = 0;
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
            if (dc == 0 && dr == 0)
                continue;
            for (int x = c + dc, y = r + dr;
                 x >= 0 && y >= 0 && x < game.BoardWidth() && y < game.BoardHeight();
                 x += dc, y += dr)
                n += game.CellAt(x, y).HasTreasure;
        }
    return n;
}

void CheckInvariants(const Game &game, const RecordingView &view)
{
    int revealed = 0, found = 0, treasures = 0;
    for (int c = 0; c < game.BoardWidth(); ++c)
        for (int r = 0; r < game.BoardHeight(); ++r) {
            const Cell &cell = game.CellAt(c, r);
            const auto &shown = view.ShownAt(c, r);
            revealed += cell.Revealed;
            found += cell.Revealed && cell.HasTreasure;
            treasures += cell.HasTreasure;
            ASSERT_EQ(cell.Col, c);
            ASSERT_EQ(cell.Row, r);
            if (cell.Revealed) {
                ASSERT_EQ(cell.LineCount, QueenLineTreasures(game, c, r));
                ASSERT_EQ(shown.Number, cell.LineCount);
                ASSERT_EQ(shown.Picture,
                          cell.HasTreasure ? CellPicture::Treasure : CellPicture::Empty);
            } else {
                ASSERT_EQ(cell.LineCount, -1);
                ASSERT_EQ(shown.Number, -1);
                ASSERT_NE(shown.Picture, CellPicture::Treasure);
            }
        }
    ASSERT_EQ(game.MoveCount(), revealed);
    ASSERT_EQ(game.FoundCount(), found);
    ASSERT_EQ(treasures, game.TreasureCount());
}

TEST(RandomPlayTest, InvariantsHoldAfterEveryClickOnEveryBoardSize)
{
    const unsigned seed = TestSeed();
    std::printf("random play seed %u (replay with RULES_SEED=%u)\n", seed, seed);
    std::mt19937 chance(seed);
    RecordingView view;
    SeededRandom placement(seed);
    Game game(view, placement);
    game.ResetBoard();

    int games = 0, clicks = 0;
    for (int side = 4; side <= MaxBoardSide; ++side) {
        ASSERT_TRUE(game.ChooseBoardSize(side, side)) << "seed " << seed;
        for (int round = 0; round < 25; ++round, ++games) {
            // Now and then a count chosen on a larger board.
            const auto upTo = static_cast<unsigned>(MaxTreasuresForWidth(side));
            game.AcceptTreasureCount(round % 10 == 9 ? 36 : 1 + static_cast<int>(chance() % upTo));
            game.StartNewGame(1000);
            while (game.Playing()) {
                const int c = static_cast<int>(chance() % static_cast<unsigned>(side));
                const int r = static_cast<int>(chance() % static_cast<unsigned>(side));
                const bool ctrl = chance() % 5 == 0;
                game.SetHintMode(chance() % 3 != 0);
                const bool opens = !ctrl && !game.CellAt(c, r).Revealed;
                view.Take();
                if (ctrl)
                    game.MarkEmpty(c, r);
                else
                    game.OpenCell(c, r);
                ++clicks;
                CheckInvariants(game, view);
                if (HasFatalFailure()) {
                    ADD_FAILURE() << "seed " << seed << " side " << side << " click " << c << ","
                                  << r;
                    return;
                }
                if (!opens)
                    continue;
                // Every repaint after the opening's own number is a hint pass.
                for (const Repaint &repaint : RepaintsAfterOwnNumber(view.Take(), c, r)) {
                    if (repaint.Number)
                        continue;
                    const Cell &marked = game.CellAt(repaint.Col, repaint.Row);
                    ASSERT_FALSE(marked.HasTreasure && !marked.Revealed)
                        << "seed " << seed << ": hint repainted a hidden treasure at "
                        << repaint.Col << "," << repaint.Row;
                }
            }
        }
    }
    std::printf("random play: %d games, %d clicks\n", games, clicks);
}

}  // namespace
}  // namespace huntfield::test

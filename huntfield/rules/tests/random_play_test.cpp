// Many random games with random clicks on every board size: after every click the
// counters agree with the board, no hint pass touches a closed treasure cell, and
// the move returned tells what the screen shows changed.
#include "game.h"
#include "recording_view.h"
#include "test_seed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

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
                ASSERT_FALSE(cell.Marked);
            } else {
                ASSERT_EQ(cell.LineCount, -1);
                ASSERT_EQ(shown.Number, -1);
                ASSERT_NE(shown.Picture, CellPicture::Treasure);
                ASSERT_EQ(cell.Marked, shown.Picture == CellPicture::Empty);
            }
        }
    ASSERT_EQ(game.MoveCount(), revealed);
    ASSERT_EQ(game.FoundCount(), found);
    ASSERT_EQ(treasures, game.TreasureCount());
}

using Screen = decltype(RecordingView::Screen);

// The move of a click on clicked against the screen: its hint marks are the
// cells shown closed before the click and marked after it, the clicked one aside.
void CheckMove(const Game &game, const RecordingView &view, const std::optional<Move> &move,
               CellPos clicked, bool ctrl, bool acted, const Screen &before)
{
    ASSERT_EQ(move.has_value(), acted);
    if (!move)
        return;
    const Cell &cell = game.CellAt(clicked.Col, clicked.Row);
    ASSERT_EQ(move->Clicked, clicked);
    ASSERT_EQ(move->State, ctrl ? CellState::MarkedEmpty : CellState::Opened);
    ASSERT_EQ(move->FoundTreasure, !ctrl && cell.HasTreasure);
    ASSERT_EQ(move->FoundCount, game.FoundCount());

    std::vector<CellPos> expected;
    for (int c = 0; c < game.BoardWidth(); ++c)
        for (int r = 0; r < game.BoardHeight(); ++r)
            if (CellPos{c, r} != clicked
                && before[static_cast<size_t>(c)][static_cast<size_t>(r)].Picture
                       == CellPicture::NoKnow
                && view.ShownAt(c, r).Picture == CellPicture::Empty)
                expected.push_back({c, r});
    std::vector<CellPos> hintMarks = move->HintMarks;
    std::sort(hintMarks.begin(), hintMarks.end(), [](const CellPos &a, const CellPos &b) {
        return std::tie(a.Col, a.Row) < std::tie(b.Col, b.Row);
    });
    ASSERT_EQ(hintMarks, expected);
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
                const bool acts = !game.CellAt(c, r).Revealed;
                const bool opens = !ctrl && acts;
                const Screen before = view.Screen;
                view.Take();
                const std::optional<Move> move = ctrl ? game.MarkEmpty(c, r) : game.OpenCell(c, r);
                ++clicks;
                CheckInvariants(game, view);
                if (!HasFatalFailure())
                    CheckMove(game, view, move, {c, r}, ctrl, acts, before);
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

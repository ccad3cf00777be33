// The rules of huntfield: the board and its counters, a new game, opening a cell,
// the win, hint marking, the clock tick, the stop command and the set-up between
// games. No window and no clock of its own: everything goes through GameView.
#pragma once

#include "game_clock.h"
#include "game_view.h"
#include "random_source.h"

#include <array>
#include <cstdint>

namespace huntfield {

inline constexpr int MaxBoardSide = 12;
inline constexpr int CellSize = 48;   // pixels of a cell's picture
inline constexpr int CellPitch = 49;  // a cell plus the one-pixel gap
inline constexpr const char *BoxCaption = "ЗЛАТОХОД 2007";

// One board position. LineCount is -1 while the cell is closed, and the number of
// treasures on its lines from its opening on.
struct Cell {
    int Col = 0;
    int Row = 0;
    bool Revealed = false;
    bool HasTreasure = false;
    int LineCount = -1;
};

// The largest treasure count the chooser offers on a board of width w.
constexpr int MaxTreasuresForWidth(int w) { return w * w / 4; }

class Game {
public:
    // Neither reference may dangle while the game lives. Builds no board:
    // the window calls ResetBoard once it is ready (the default 4 x 4 board).
    Game(GameView &view, RandomSource &random);

    // --- state; cells are indexed [column][row], only the current board's count
    int BoardWidth = 4;
    int BoardHeight = 4;
    int TreasureCount = 1;
    int FoundCount = 0;
    int MoveCount = 0;
    bool Playing = false;
    int BoardLeft = 0;
    int BoardTop = 0;
    std::array<std::array<Cell, MaxBoardSide>, MaxBoardSide> Cells{};
    std::uint64_t StartTick = 0;  // TickCount() at the start of the game, exact
    double ElapsedSeconds = 0;

    // Shows the size and builds a fresh board of closed cells. The caller has
    // freed the previous board first.
    void ResetBoard();
    // Centres the board in the panel and makes the cells; called by ResetBoard.
    void BuildBoard();
    // Destroys the controls of the current board's cells.
    void FreeBoard();
    // Resets board and counters, hides TreasureCount treasures (first brought
    // within the board), starts the clock and the game. The board has been freed.
    void NewGame();
    // A click on a cell: opens it, or marks it with Ctrl held; nothing outside a
    // game or on an opened cell.
    void OpenCell(Cell &cell);

    // Treasures (all, or only opened ones) on the row, column and diagonals of
    // (c, r), the cell itself excluded.
    int CountTreasuresOnLines(int c, int r) const;
    int CountFoundOnLines(int c, int r) const;

    // Hint marking after an opening that did not win: repaints as empty every
    // closed cell that the numbers on the board prove free of treasure.
    void ApplyHints(const Cell &opened);
    void MarkLinesOf(int c0, int r0);
    void MarkProvenEmpty(const Cell &cell);

    // --- set-up between games and the commands
    // Start button: a new game on a fresh board, at any time.
    void StartNewGame();
    // Size menu: a board of width x height, only while no game runs. Returns
    // whether the choice was taken. Sizes outside 4..12 are refused.
    bool ChooseBoardSize(int width, int height);
    // Whether the treasure-count chooser may open now.
    bool CanChooseTreasures() const { return !Playing; }
    // The chooser's accepted count: becomes TreasureCount, nothing found yet.
    void AcceptTreasureCount(int count);
    // One tick of the one-second clock.
    void ClockTick();
    // Stop button: ends the game, with its cue and box, running or not.
    void Stop();

private:
    bool OnLines(int c0, int r0, int c, int r) const;
    template <typename Pred>
    int CountOnLines(int c, int r, Pred counts) const;

    GameView &view_;
    RandomSource &random_;
};

} // namespace huntfield

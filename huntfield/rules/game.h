// The rules of huntfield: the board and its counters, a new game, opening a cell,
// the win, hint marking, the clock tick, the stop command and the set-up between
// games. No window and no clock of its own: everything goes through GameView.
// Anyone may read the state; only the commands below change it.
#pragma once

#include "game_clock.h"
#include "game_view.h"
#include "random_source.h"

#include <array>
#include <cstdint>

namespace huntfield {

inline constexpr int MaxBoardSide = 12;
inline constexpr int MinBoardSide = 4;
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
    // the window calls ResetBoard once it is ready.
    Game(GameView &view, RandomSource &random);

    // --- the state
    int BoardWidth() const { return boardWidth_; }
    int BoardHeight() const { return boardHeight_; }
    int TreasureCount() const { return treasureCount_; }
    int FoundCount() const { return foundCount_; }
    int MoveCount() const { return moveCount_; }
    bool Playing() const { return playing_; }
    // Pixel offset of the board's first cell in the board panel.
    int BoardLeft() const { return boardLeft_; }
    int BoardTop() const { return boardTop_; }
    // TickCount() at the start of the last game, exact; 0 before the first.
    std::uint64_t StartTick() const { return startTick_; }
    // The game's age at the last clock tick that found it running.
    double ElapsedSeconds() const { return elapsedSeconds_; }
    // The cell at column col and row row; both lie within 0..MaxBoardSide - 1, and
    // only cells of the current board (col < BoardWidth(), row < BoardHeight())
    // say anything about it.
    const Cell &CellAt(int col, int row) const;
    // Whether the treasure-count chooser may open, and a count be accepted, now.
    bool CanChooseTreasures() const { return !playing_; }

    // --- the commands
    // The initial board: shows the size, builds a fresh board of the current
    // BoardWidth() x BoardHeight() and closes every cell. The window calls it once,
    // before any other command, when the view is ready.
    void ResetBoard();
    // Start button: a new game on a fresh board, at any time. A treasure count
    // above the board's cells comes down to MaxTreasuresForWidth first.
    void StartNewGame();
    // Size menu: a fresh board of width x height, only while no game runs. Returns
    // whether the choice was taken. Sizes outside 4..12 are refused.
    bool ChooseBoardSize(int width, int height);
    // The chooser's accepted count: becomes TreasureCount, nothing found yet, only
    // while no game runs (a count swapped under a running game would leave it
    // unwinnable or won too early). Returns whether the count was taken.
    bool AcceptTreasureCount(int count);
    // A click on the cell at (col, row) of the current board: opens it, or marks
    // it with Ctrl held; nothing outside a game or on an opened cell.
    void OpenCell(int col, int row);
    // One tick of the one-second clock.
    void ClockTick();
    // Stop button: ends the game, with its cue and box, running or not.
    void Stop();

private:
    Cell &MutableCell(int col, int row);
    void BuildBoard();
    void FreeBoard();
    void NewGame();
    int CountOnLines(int c, int r, bool onlyFound) const;
    void ApplyHints(const Cell &opened);
    void MarkLinesOf(int c0, int r0);
    void MarkProvenEmpty(const Cell &cell);

    GameView &view_;
    RandomSource &random_;

    int boardWidth_ = MinBoardSide;
    int boardHeight_ = MinBoardSide;
    int treasureCount_ = 1;
    int foundCount_ = 0;
    int moveCount_ = 0;
    bool playing_ = false;
    int boardLeft_ = 0;
    int boardTop_ = 0;
    std::array<std::array<Cell, MaxBoardSide>, MaxBoardSide> cells_{};  // [column][row]
    std::uint64_t startTick_ = 0;
    double elapsedSeconds_ = 0;
};

} // namespace huntfield

// The rules of huntfield: the board and its counters, a new game, opening and
// marking a cell, the win, hint marking, the clock tick, the stop command and the
// set-up between games. No window and no clock of its own: the kind of a click,
// the time and the hint button's state come in as the commands' arguments, and
// everything shown goes out through GameView. No command waits: a box is shown
// and the command returns; what follows its closing is a command of its own
// (BoxClosed). Anyone may read the state; only the commands below change it.
#pragma once

#include "game_clock.h"
#include "game_view.h"
#include "random_source.h"
#include "rules_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace huntfield {

inline constexpr int MaxBoardSide = 12;
inline constexpr int MinBoardSide = 4;
inline constexpr const char *BoxCaption = HUNTFIELD_TEXT("huntfield::Game", "ЗЛАТОХОД 2007");

// One board position. LineCount is -1 while the cell is closed, and the number of
// treasures on its lines from its opening on. Marked: the cell is closed and shows
// the empty picture, by a Ctrl+click or a hint pass.
struct Cell {
    int Col = 0;
    int Row = 0;
    bool Revealed = false;
    bool HasTreasure = false;
    int LineCount = -1;
    bool Marked = false;
};

// A cell of the board by its column and row.
struct CellPos {
    int Col = 0;
    int Row = 0;

    friend bool operator==(const CellPos &, const CellPos &) = default;
};

// The state a click leaves its cell in.
enum class CellState { Opened, MarkedEmpty };

// What one click on a cell did, for telling the player: the cell and its state
// now, whether its opening found a treasure, the treasures found after the click,
// and the closed cells that the hint passes marked empty, each once, in the order
// they were marked (cells marked before, or opened, are not among them).
struct Move {
    CellPos Clicked;
    CellState State = CellState::Opened;
    bool FoundTreasure = false;
    int FoundCount = 0;
    std::vector<CellPos> HintMarks;

    friend bool operator==(const Move &, const Move &) = default;
};

// The largest treasure count the chooser offers on a board of width w.
constexpr int MaxTreasuresForWidth(int w)
{
    return w * w / 4;
}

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
    // Whether the running game is paused: its clock stands and its board is covered.
    bool Paused() const { return paused_; }
    // The time StartNewGame was given for the last game, exact; 0 before the first.
    std::uint64_t StartTick() const { return startTick_; }
    // Whether openings are followed by the hint passes; off at the start.
    bool HintModeOn() const { return hintModeOn_; }
    // The cell at column col and row row; both lie within 0..MaxBoardSide - 1, and
    // only cells of the current board (col < BoardWidth(), row < BoardHeight())
    // say anything about it.
    const Cell &CellAt(int col, int row) const;
    // Whether the treasure-count chooser may open, and a count be accepted, now.
    bool CanChooseTreasures() const { return !playing_; }
    // Whether the running game has reached its time limit and ends once the
    // time-out box is closed: its clock is off, and it cannot be paused.
    bool TimedOut() const { return timeOutBox_.has_value(); }
    // What the last OpenCell or MarkEmpty on this board returned. It is whole
    // before the box of a winning opening, which may tell it first.
    const std::optional<Move> &LastMove() const { return lastMove_; }

    // --- the commands
    // The initial board: shows the size, builds a fresh board of the current
    // BoardWidth() x BoardHeight() and closes every cell. The window calls it once,
    // before any other command, when the view is ready.
    void ResetBoard();
    // Start button: a new game on a fresh board, at any time, started at now
    // (milliseconds of a monotonic clock, as ClockTick takes them). A treasure
    // count above the board's cells comes down to MaxTreasuresForWidth first.
    void StartNewGame(std::uint64_t now);
    // Size menu: a fresh board of width x height, only while no game runs. Returns
    // whether the choice was taken. Sizes outside 4..12 are refused.
    bool ChooseBoardSize(int width, int height);
    // The chooser's accepted count, 1 or more: it becomes TreasureCount with
    // nothing found yet, and the three counters show it. Taken only while no
    // game runs (a count swapped under a running game would leave it unwinnable
    // or won too early). The chooser offers 1 to MaxTreasuresForWidth(BoardWidth());
    // a larger count is taken as it is, and StartNewGame brings a count above
    // the board's cells within it. A count below 1 is refused. Returns whether
    // the count was taken.
    bool AcceptTreasureCount(int count);
    // A plain click on the cell at (col, row) opens it; a Ctrl+click marks it
    // empty and leaves it closed, to be opened later like any closed cell.
    // Either does nothing outside a game, while paused, on an opened cell, or
    // for a (col, row) outside the current board, and then returns no Move.
    std::optional<Move> OpenCell(int col, int row);
    std::optional<Move> MarkEmpty(int col, int row);
    // Hint button: whether the openings from now on are followed by the hint
    // passes. Repaints nothing; it outlasts games and size changes.
    void SetHintMode(bool on);
    // One tick of the one-second clock, at now (see StartNewGame). At the time
    // limit the clock goes off and the time-out box opens; the game ends when
    // that box is closed (BoxClosed). A tick on its way meanwhile reads nothing.
    void ClockTick(std::uint64_t now);
    // The box that ShowBox opened as number has been closed. Closing the time-out
    // box ends its game; a game that ended or was replaced while the box was up
    // (a win, the stop button, a new game) stays as it is. Any other box, and a
    // number reported again, change nothing.
    void BoxClosed(BoxNumber number);
    // Stop button: ends the game, with its cue and box, running or not; a pause
    // ends first.
    void Stop();
    // Pause key, at now (see StartNewGame): pauses a running game, or resumes a
    // paused one. Paused, the clock is off and stands at the time it showed, the
    // board is covered and openings and marks do nothing; the time until the
    // resume does not count toward the limit, and resuming switches the clock
    // on again. Outside a game, and once the game has timed out, it does nothing.
    // StartNewGame and Stop end a pause.
    void TogglePause(std::uint64_t now);

private:
    Cell &MutableCell(int col, int row);
    Cell *ClickableCell(int col, int row);
    void BuildBoard();
    void NewGame(std::uint64_t now);
    int CountOnLines(int c, int r, bool onlyFound) const;
    void ApplyHints(const Cell &opened, std::vector<CellPos> &marked);
    void MarkLinesOf(int c0, int r0, std::vector<CellPos> &marked);
    void MarkProvenEmpty(Cell &cell, std::vector<CellPos> &marked);
    void EndPause();
    void EndGame();
    void ShowBox(const BoxText &text, MessageButtons buttons, bool endsTheGame = false);

    GameView &view_;
    RandomSource &random_;

    int boardWidth_ = MinBoardSide;
    int boardHeight_ = MinBoardSide;
    int treasureCount_ = 1;
    int foundCount_ = 0;
    int moveCount_ = 0;
    bool playing_ = false;
    bool hintModeOn_ = false;
    std::array<std::array<Cell, MaxBoardSide>, MaxBoardSide> cells_{};  // [column][row]
    std::uint64_t startTick_ = 0;
    bool paused_ = false;
    std::uint64_t pauseStart_ = 0;  // when the pause began
    std::uint64_t pausedMs_ = 0;    // the game's time spent paused before the pause now
    std::optional<Move> lastMove_;
    BoxNumber boxesShown_ = 0;
    std::optional<BoxNumber> timeOutBox_;  // up, its game not yet ended
};

}  // namespace huntfield

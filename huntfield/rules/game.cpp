#include "game.h"

#include <cstddef>
#include <string>
#include <utility>

namespace huntfield {

namespace {

constexpr std::uint8_t AllCounters = 7;
constexpr std::uint8_t FoundAndLeft = 6;

// Whether (c, r) lies on the row, column or a diagonal of (c0, r0), itself included.
bool OnLines(int c0, int r0, int c, int r)
{
    return c == c0 || r == r0 || c + r == c0 + r0 || c - r == c0 - r0;
}

}  // namespace

Game::Game(GameView &view, RandomSource &random) : view_(view), random_(random) {}

const Cell &Game::CellAt(int col, int row) const
{
    return cells_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

Cell &Game::MutableCell(int col, int row)
{
    return cells_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

void Game::ResetBoard()
{
    lastMove_.reset();
    view_.ShowBoardSize(boardWidth_, boardHeight_);
    BuildBoard();
    for (int c = 0; c < boardWidth_; ++c)
        for (int r = 0; r < boardHeight_; ++r) {
            Cell &cell = MutableCell(c, r);
            view_.ShowCellPicture(cell, CellPicture::NoKnow);
            cell.Revealed = false;
            cell.HasTreasure = false;
            cell.Marked = false;
        }
}

void Game::BuildBoard()
{
    for (int c = 0; c < boardWidth_; ++c)
        for (int r = 0; r < boardHeight_; ++r)
            MutableCell(c, r) = Cell{c, r, false, false, -1, false};
}

void Game::NewGame(std::uint64_t now)
{
    // A count chosen on a larger board may not fit this one: bring it down to
    // the chooser's largest count for this width before the counters show it.
    if (treasureCount_ > boardWidth_ * boardHeight_)
        treasureCount_ = MaxTreasuresForWidth(boardWidth_);

    ResetBoard();
    moveCount_ = 0;
    view_.ShowMoveCount(moveCount_);
    foundCount_ = 0;
    view_.UpdateCounters(AllCounters, treasureCount_, foundCount_);

    // Rejection sampling; the count now fits the cells, so it ends.
    for (int placed = 0; placed < treasureCount_;) {
        const int c = random_.Uniform(boardWidth_);
        const int r = random_.Uniform(boardHeight_);
        Cell &cell = MutableCell(c, r);
        if (!cell.HasTreasure) {
            cell.HasTreasure = true;
            ++placed;
        }
    }

    view_.PlaySoundCue("newgame");
    view_.StartClock();
    playing_ = true;
    timeOutBox_.reset();  // a time-out box still up belongs to the game replaced
    startTick_ = now;
    pausedMs_ = 0;
}

// The cell a click on (col, row) acts on: a closed cell of the current board
// while a game runs; null for any other click.
Cell *Game::ClickableCell(int col, int row)
{
    if (!playing_ || paused_ || col < 0 || row < 0 || col >= boardWidth_ || row >= boardHeight_)
        return nullptr;
    Cell &cell = MutableCell(col, row);
    return cell.Revealed ? nullptr : &cell;
}

std::optional<Move> Game::MarkEmpty(int col, int row)
{
    lastMove_.reset();
    Cell *cell = ClickableCell(col, row);
    if (cell == nullptr)
        return std::nullopt;
    cell->Marked = true;
    view_.ShowCellPicture(*cell, CellPicture::Empty);
    lastMove_ = Move{{col, row}, CellState::MarkedEmpty, false, foundCount_, {}};
    return lastMove_;
}

std::optional<Move> Game::OpenCell(int col, int row)
{
    lastMove_.reset();
    Cell *clicked = ClickableCell(col, row);
    if (clicked == nullptr)
        return std::nullopt;
    Cell &cell = *clicked;
    // Built apart and stored whole: GCC 14 takes an optional emplaced in place
    // after its reset for one that may be read uninitialized.
    Move move{{col, row}, CellState::Opened, false, 0, {}};

    cell.Revealed = true;
    cell.Marked = false;
    view_.PlaySoundCue("click2");
    ++moveCount_;
    view_.ShowMoveCount(moveCount_);
    if (cell.HasTreasure) {
        view_.PlaySoundCue("buljk");
        ++foundCount_;
        move.FoundTreasure = true;
        view_.UpdateCounters(FoundAndLeft, treasureCount_, foundCount_);
        view_.ShowCellPicture(cell, CellPicture::Treasure);
    } else {
        view_.ShowCellPicture(cell, CellPicture::Empty);
    }
    move.FoundCount = foundCount_;
    cell.LineCount = CountOnLines(cell.Col, cell.Row, false);
    view_.DrawLineCount(cell);

    if (foundCount_ == treasureCount_) {
        // Playing goes false before the box, so a clock tick during it ends the clock.
        EndGame();
        lastMove_ = move;
        view_.PlaySoundCue("Quest");
        ShowBox({HUNTFIELD_TEXT("huntfield::Game", "Вы нашли все клады! (%1)"), treasureCount_},
                MessageButtons::Ok);
        return lastMove_;
    }
    ApplyHints(cell, move.HintMarks);
    lastMove_ = std::move(move);
    return lastMove_;
}

// Treasures on the row, column and diagonals of (c, r), the cell itself
// excluded: all of them, or with onlyFound only the opened ones.
int Game::CountOnLines(int c, int r, bool onlyFound) const
{
    int n = 0;
    for (int i = 0; i < boardWidth_; ++i)
        for (int j = 0; j < boardHeight_; ++j) {
            const Cell &cell = CellAt(i, j);
            if ((i != c || j != r) && OnLines(c, r, i, j) && cell.HasTreasure
                && (!onlyFound || cell.Revealed))
                ++n;
        }
    return n;
}

// Hint marking after an opening that did not win: repaints as empty every
// closed cell that the numbers on the board prove free of treasure; the closed
// cells that were not marked yet are added to marked.
void Game::ApplyHints(const Cell &opened, std::vector<CellPos> &marked)
{
    if (!hintModeOn_)
        return;
    if (opened.LineCount == 0)
        MarkLinesOf(opened.Col, opened.Row, marked);
    // Row by row; a satisfied number marks its lines before the scan moves on.
    for (int r = 0; r < boardHeight_; ++r)
        for (int c = 0; c < boardWidth_; ++c) {
            const Cell &proof = CellAt(c, r);
            if (proof.LineCount > 0 && CountOnLines(c, r, true) == proof.LineCount)
                MarkLinesOf(c, r, marked);
        }
}

void Game::MarkLinesOf(int c0, int r0, std::vector<CellPos> &marked)
{
    for (int r = 0; r < boardHeight_; ++r)
        for (int c = 0; c < boardWidth_; ++c)
            if (OnLines(c0, r0, c, r))
                MarkProvenEmpty(MutableCell(c, r), marked);
}

void Game::MarkProvenEmpty(Cell &cell, std::vector<CellPos> &marked)
{
    if (!cell.HasTreasure) {
        if (!cell.Revealed && !cell.Marked) {
            cell.Marked = true;
            marked.push_back({cell.Col, cell.Row});
        }
        view_.ShowCellPicture(cell, CellPicture::Empty);
    }
    if (cell.LineCount > -1)
        view_.DrawLineCount(cell);
}

void Game::StartNewGame(std::uint64_t now)
{
    EndPause();
    NewGame(now);
}

bool Game::ChooseBoardSize(int width, int height)
{
    if (playing_ || width < MinBoardSide || width > MaxBoardSide || height < MinBoardSide
        || height > MaxBoardSide)
        return false;
    boardWidth_ = width;
    boardHeight_ = height;
    ResetBoard();
    return true;
}

bool Game::AcceptTreasureCount(int count)
{
    if (playing_ || count < 1)
        return false;
    treasureCount_ = count;
    foundCount_ = 0;
    view_.UpdateCounters(AllCounters, treasureCount_, foundCount_);
    return true;
}

void Game::SetHintMode(bool on)
{
    hintModeOn_ = on;
}

void Game::ClockTick(std::uint64_t now)
{
    if (!playing_) {
        view_.StopClock();
        return;
    }
    // The clock is off during a pause and once the time is up; a tick still on
    // its way reads nothing.
    if (paused_ || TimedOut())
        return;
    const std::uint64_t playedTo = now > pausedMs_ ? now - pausedMs_ : 0;
    const ClockReading reading = ReadClock(playedTo, startTick_);
    if (reading.LimitReached) {
        // The clock is off before the box; the game ends only once it is closed.
        view_.StopClock();
        view_.PlaySoundCue("gameover");
        ShowBox({HUNTFIELD_TEXT("huntfield::Game", "Время вышло!")}, MessageButtons::OkCancel,
                true);
        return;
    }
    view_.ShowTime(reading.Text);
}

void Game::BoxClosed(BoxNumber number)
{
    if (timeOutBox_ != number)
        return;
    EndGame();
}

void Game::Stop()
{
    EndPause();
    EndGame();
    view_.PlaySoundCue("end");
    ShowBox({HUNTFIELD_TEXT("huntfield::Game", "Игра остановлена!")}, MessageButtons::Ok);
}

void Game::TogglePause(std::uint64_t now)
{
    if (!playing_ || TimedOut())
        return;
    if (!paused_) {
        paused_ = true;
        pauseStart_ = now;
        view_.StopClock();
        view_.ShowPause(true);
        return;
    }
    pausedMs_ += now > pauseStart_ ? now - pauseStart_ : 0;
    EndPause();
    view_.StartClock();
}

// No game runs any more, and a time-out box still up has nothing left to end.
void Game::EndGame()
{
    playing_ = false;
    timeOutBox_.reset();
}

// Opens a box with the rules' caption; with endsTheGame, its closing ends the
// game (the time-out box). The box is marked so before the view hears of it.
void Game::ShowBox(const BoxText &text, MessageButtons buttons, bool endsTheGame)
{
    const BoxNumber number = ++boxesShown_;
    if (endsTheGame)
        timeOutBox_ = number;
    view_.ShowBox(number, text, BoxCaption, buttons);
}

// The board shows again; the clock is left as it is (off, from the pause).
void Game::EndPause()
{
    if (!paused_)
        return;
    paused_ = false;
    view_.ShowPause(false);
}

}  // namespace huntfield

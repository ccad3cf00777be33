#include "game.h"

#include <cstdlib>
#include <string>

namespace huntfield {

namespace {
constexpr std::uint8_t AllCounters = 7;
constexpr std::uint8_t FoundAndLeft = 6;
} // namespace

Game::Game(GameView &view, RandomSource &random) : view_(view), random_(random) {}

void Game::ResetBoard()
{
    view_.ShowBoardSize(BoardWidth, BoardHeight);
    BuildBoard();
    for (int c = 0; c < BoardWidth; ++c)
        for (int r = 0; r < BoardHeight; ++r) {
            Cell &cell = Cells[c][r];
            view_.ShowCellPicture(cell, CellPicture::NoKnow);
            cell.Revealed = false;
            cell.HasTreasure = false;
        }
}

void Game::BuildBoard()
{
    // Integer division truncates toward zero, as the layout of the board expects.
    const PanelSize panel = view_.BoardPanelSize();
    BoardLeft = (panel.Width - CellPitch * BoardWidth + 1) / 2;
    BoardTop = (panel.Height - CellPitch * BoardHeight + 1) / 2;
    for (int c = 0; c < BoardWidth; ++c)
        for (int r = 0; r < BoardHeight; ++r) {
            Cell &cell = Cells[c][r];
            cell = Cell{c, r, false, false, -1};
            view_.MakeCellControl(cell, c * CellPitch + BoardLeft, r * CellPitch + BoardTop,
                                  CellSize, CellSize);
        }
}

void Game::FreeBoard()
{
    for (int c = 0; c < BoardWidth; ++c)
        for (int r = 0; r < BoardHeight; ++r)
            view_.DestroyCellControl(Cells[c][r]);
}

void Game::NewGame()
{
    // A count chosen on a larger board may not fit this one: bring it down to
    // the chooser's largest count for this width before the counters show it.
    if (TreasureCount > BoardWidth * BoardHeight)
        TreasureCount = MaxTreasuresForWidth(BoardWidth);

    ResetBoard();
    MoveCount = 0;
    view_.ShowMoveCount(MoveCount);
    FoundCount = 0;
    view_.UpdateCounters(AllCounters, TreasureCount, FoundCount);

    // Rejection sampling; TreasureCount now fits the cells, so it ends.
    for (int placed = 0; placed < TreasureCount;) {
        const int c = random_.Uniform(BoardWidth);
        const int r = random_.Uniform(BoardHeight);
        Cell &cell = Cells[c][r];
        if (!cell.HasTreasure) {
            cell.HasTreasure = true;
            ++placed;
        }
    }

    view_.PlaySoundCue("newgame");
    view_.StartClock();
    Playing = true;
    StartTick = view_.TickCount();
}

void Game::OpenCell(Cell &cell)
{
    if (!Playing || cell.Revealed)
        return;
    if (view_.IsCtrlHeld()) {
        view_.ShowCellPicture(cell, CellPicture::Empty);
        return;
    }

    cell.Revealed = true;
    view_.PlaySoundCue("click2");
    ++MoveCount;
    view_.ShowMoveCount(MoveCount);
    if (cell.HasTreasure) {
        view_.PlaySoundCue("buljk");
        ++FoundCount;
        view_.UpdateCounters(FoundAndLeft, TreasureCount, FoundCount);
        view_.ShowCellPicture(cell, CellPicture::Treasure);
    } else {
        view_.ShowCellPicture(cell, CellPicture::Empty);
    }
    cell.LineCount = CountTreasuresOnLines(cell.Col, cell.Row);
    view_.DrawLineCount(cell);

    if (FoundCount == TreasureCount) {
        // Playing goes false before the box, so a clock tick during it ends the clock.
        Playing = false;
        view_.PlaySoundCue("Quest");
        view_.ShowMessageBox("Вы нашли все клады! (" + std::to_string(TreasureCount) + ")",
                             BoxCaption, MessageButtons::Ok);
        return;
    }
    ApplyHints(cell);
}

bool Game::OnLines(int c0, int r0, int c, int r) const
{
    return c == c0 || r == r0 || c + r == c0 + r0 || c - r == c0 - r0;
}

template <typename Pred>
int Game::CountOnLines(int c, int r, Pred counts) const
{
    int n = 0;
    for (int i = 0; i < BoardWidth; ++i)
        for (int j = 0; j < BoardHeight; ++j)
            if ((i != c || j != r) && OnLines(c, r, i, j) && counts(Cells[i][j]))
                ++n;
    return n;
}

int Game::CountTreasuresOnLines(int c, int r) const
{
    return CountOnLines(c, r, [](const Cell &cell) { return cell.HasTreasure; });
}

int Game::CountFoundOnLines(int c, int r) const
{
    return CountOnLines(c, r, [](const Cell &cell) { return cell.HasTreasure && cell.Revealed; });
}

void Game::ApplyHints(const Cell &opened)
{
    if (opened.LineCount == 0 && view_.IsHintModeOn())
        MarkLinesOf(opened.Col, opened.Row);

    if (!view_.IsHintModeOn())
        return;
    // Row by row; a satisfied number marks its lines before the scan moves on.
    for (int r = 0; r < BoardHeight; ++r)
        for (int c = 0; c < BoardWidth; ++c) {
            const Cell &proof = Cells[c][r];
            if (proof.LineCount > 0 && CountFoundOnLines(c, r) == proof.LineCount)
                MarkLinesOf(c, r);
        }
}

void Game::MarkLinesOf(int c0, int r0)
{
    for (int r = 0; r < BoardHeight; ++r)
        for (int c = 0; c < BoardWidth; ++c)
            if (OnLines(c0, r0, c, r))
                MarkProvenEmpty(Cells[c][r]);
}

void Game::MarkProvenEmpty(const Cell &cell)
{
    if (!cell.HasTreasure)
        view_.ShowCellPicture(cell, CellPicture::Empty);
    if (cell.LineCount > -1)
        view_.DrawLineCount(cell);
}

void Game::StartNewGame()
{
    FreeBoard();
    NewGame();
}

bool Game::ChooseBoardSize(int width, int height)
{
    if (Playing || width < 4 || width > MaxBoardSide || height < 4 || height > MaxBoardSide)
        return false;
    FreeBoard();
    BoardWidth = width;
    BoardHeight = height;
    ResetBoard();
    return true;
}

void Game::AcceptTreasureCount(int count)
{
    TreasureCount = count;
    FoundCount = 0;
    view_.UpdateCounters(AllCounters, TreasureCount, FoundCount);
}

void Game::ClockTick()
{
    if (!Playing) {
        view_.StopClock();
        return;
    }
    const ClockReading reading = ReadClock(view_.TickCount(), StartTick);
    ElapsedSeconds = reading.ElapsedSeconds;
    if (reading.LimitReached) {
        // The clock is off before the box; the game ends only once it is closed.
        view_.StopClock();
        view_.PlaySoundCue("gameover");
        view_.ShowMessageBox("Время вышло!", BoxCaption, MessageButtons::OkCancel);
        Playing = false;
        return;
    }
    view_.ShowTime(reading.Text);
}

void Game::Stop()
{
    Playing = false;
    view_.PlaySoundCue("end");
    view_.ShowMessageBox("Игра остановлена!", BoxCaption, MessageButtons::Ok);
}

} // namespace huntfield

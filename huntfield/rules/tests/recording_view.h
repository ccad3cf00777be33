// A GameView that records every call as a line of text and keeps what each cell
// shows, so the rules can be tested without a window.
#pragma once

#include "game.h"
#include "game_view.h"

#include <array>
#include <cstdio>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace huntfield::test {

class RecordingView : public GameView {
public:
    // What each cell shows now, as the window would: its picture and any number.
    struct Shown {
        CellPicture Picture = CellPicture::NoKnow;
        int Number = -1;
        bool Exists = false;
    };

    std::vector<std::string> Calls;
    std::array<std::array<Shown, MaxBoardSide>, MaxBoardSide> Screen{};
    bool ClockOn = false;
    // The boxes up, by their numbers, in the order they were opened; a test
    // closes one by handing its number to Game::BoxClosed and taking it out.
    std::vector<BoxNumber> OpenBoxes;
    // Runs as a box opens, to look at the state at that moment.
    std::function<void()> DuringBox;

    // A fresh board: the cells of width x height exist and are closed, no other.
    void ShowBoardSize(int width, int height) override
    {
        if (width < MinBoardSide || width > MaxBoardSide || height < MinBoardSide
            || height > MaxBoardSide)
            throw std::logic_error("board size out of range");
        for (int c = 0; c < MaxBoardSide; ++c)
            for (int r = 0; r < MaxBoardSide; ++r)
                Screen.at(static_cast<std::size_t>(c)).at(static_cast<std::size_t>(r)) =
                    Shown{CellPicture::NoKnow, -1, c < width && r < height};
        Record("size " + std::to_string(width) + " x " + std::to_string(height));
    }
    void ShowCellPicture(const Cell &cell, CellPicture picture) override
    {
        Live(cell) = Shown{picture, -1, true};
        Record("picture " + Name(cell) + " " + PictureName(picture));
    }
    void DrawLineCount(const Cell &cell) override
    {
        if (cell.LineCount < 0)
            throw std::logic_error("number drawn on a closed cell");
        Live(cell).Number = cell.LineCount;
        Record("number " + Name(cell) + " " + std::to_string(cell.LineCount)
               + (cell.HasTreasure ? " yellow" : " blue"));
    }
    void UpdateCounters(std::uint8_t mask, int treasureCount, int foundCount) override
    {
        Record("counters " + std::to_string(mask) + " " + std::to_string(treasureCount) + "/"
               + std::to_string(foundCount));
    }
    void ShowMoveCount(int n) override { Record("moves " + std::to_string(n)); }
    void PlaySoundCue(const std::string &name) override { Record("cue " + name); }
    void StartClock() override
    {
        ClockOn = true;
        Record("clock on");
    }
    void StopClock() override
    {
        ClockOn = false;
        Record("clock off");
    }
    void ShowTime(const std::string &text) override { Record("time " + text); }
    void ShowPause(bool paused) override { Record(paused ? "paused" : "unpaused"); }
    void ShowBox(BoxNumber number, const BoxText &text, const char *caption,
                 MessageButtons buttons) override
    {
        OpenBoxes.push_back(number);
        Record("box " + text.Written() + " | " + caption
               + (buttons == MessageButtons::OkCancel ? " | ok cancel" : " | ok"));
        if (DuringBox)
            DuringBox();
    }

    // The player closes the box opened last that is still up.
    void CloseLastBox(Game &game)
    {
        if (OpenBoxes.empty())
            throw std::logic_error("no box up");
        const BoxNumber number = OpenBoxes.back();
        OpenBoxes.pop_back();
        game.BoxClosed(number);
    }

    // What the cell at (col, row) shows now.
    const Shown &ShownAt(int col, int row) const
    {
        return Screen.at(static_cast<std::size_t>(col)).at(static_cast<std::size_t>(row));
    }

    // The calls recorded since the last Take(), and forgets them.
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }

    static std::string PictureName(CellPicture picture)
    {
        switch (picture) {
        case CellPicture::NoKnow:
            return "closed";
        case CellPicture::Empty:
            return "empty";
        case CellPicture::Treasure:
            return "treasure";
        }
        return "?";
    }

private:
    static std::string Name(const Cell &cell)
    {
        return "(" + std::to_string(cell.Col) + "," + std::to_string(cell.Row) + ")";
    }
    Shown &At(const Cell &cell)
    {
        return Screen.at(static_cast<std::size_t>(cell.Col)).at(static_cast<std::size_t>(cell.Row));
    }
    // A cell of the board shown; anything else is a fault of the rules.
    Shown &Live(const Cell &cell)
    {
        Shown &shown = At(cell);
        if (!shown.Exists)
            throw std::logic_error("call on a cell off the board shown: " + Name(cell));
        return shown;
    }
    void Record(std::string line) { Calls.push_back(std::move(line)); }
};

// A cell repainted by the hint passes of an opening.
struct Repaint {
    int Col = 0;
    int Row = 0;
    bool Number = false;  // its number redrawn, not its picture
};

// Every picture or number call in calls after the opening's own number, the one
// drawn on (col, row); none if that number is not among them.
inline std::vector<Repaint> RepaintsAfterOwnNumber(const std::vector<std::string> &calls, int col,
                                                   int row)
{
    std::vector<Repaint> repaints;
    bool afterOwn = false;
    for (const std::string &call : calls) {
        int x = 0, y = 0;
        const bool picture = std::sscanf(call.c_str(), "picture (%d,%d)", &x, &y) == 2;
        const bool number = !picture && std::sscanf(call.c_str(), "number (%d,%d)", &x, &y) == 2;
        if (afterOwn && (picture || number))
            repaints.push_back(Repaint{x, y, number});
        else if (number && x == col && y == row)
            afterOwn = true;
    }
    return repaints;
}

// Hands out a fixed sequence of numbers; running dry or out of range is a test fault.
class ScriptedRandom : public RandomSource {
public:
    std::deque<int> Next;

    int Uniform(int n) override
    {
        if (Next.empty())
            throw std::logic_error("random source ran dry");
        const int value = Next.front();
        Next.pop_front();
        if (value < 0 || value >= n)
            throw std::logic_error("scripted value out of range");
        return value;
    }
};

}  // namespace huntfield::test

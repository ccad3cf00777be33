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
    // Runs while a message box is "open", to look at the state at that moment.
    std::function<void()> DuringBox;

    void ShowBoardSize(int width, int height) override
    {
        Record("size " + std::to_string(width) + " x " + std::to_string(height));
    }
    void MakeCellControl(const Cell &cell) override
    {
        Shown &shown = At(cell);
        if (shown.Exists)
            throw std::logic_error("cell control made twice");
        shown = Shown{CellPicture::NoKnow, -1, true};
        Record("make " + Name(cell));
    }
    void DestroyCellControl(const Cell &cell) override
    {
        Live(cell).Exists = false;
        Record("destroy " + Name(cell));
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
    void ShowMessageBox(const BoxText &text, const char *caption, MessageButtons buttons) override
    {
        Record("box " + text.Written() + " | " + caption
               + (buttons == MessageButtons::OkCancel ? " | ok cancel" : " | ok"));
        if (DuringBox)
            DuringBox();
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
    // A cell whose control exists; anything else is a fault of the rules.
    Shown &Live(const Cell &cell)
    {
        Shown &shown = At(cell);
        if (!shown.Exists)
            throw std::logic_error("call on a cell without a control: " + Name(cell));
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

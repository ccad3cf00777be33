// The window as the game's rules see it: what the rules tell it to show, play
// and start, in cells, pictures, numbers and texts. It answers no questions and
// waits for nobody: what a click, the clock or a box's closing brings comes into
// the rules as a command. The game window implements it; tests use a recording fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace huntfield {

struct Cell;

// The three picture templates a cell can be given a fresh copy of.
enum class CellPicture { NoKnow, Empty, Treasure };

enum class MessageButtons { Ok, OkCancel };

// Names one box that the rules asked for, for the report of its closing.
using BoxNumber = std::uint64_t;

// A box's text as the rules write it: Source, marked with HUNTFIELD_TEXT in the
// context RulesTextContext, where "%1" stands for Number when there is one.
struct BoxText {
    BoxText(const char *source, std::optional<int> number = std::nullopt)
        : Source(source), Number(number)
    {}

    const char *Source;
    std::optional<int> Number;

    // The text as written: Source with Number in place of "%1".
    std::string Written() const
    {
        std::string text = Source;
        if (const auto at = text.find("%1"); Number && at != std::string::npos)
            text.replace(at, 2, std::to_string(*Number));
        return text;
    }
};

class GameView {
public:
    virtual ~GameView() = default;

    // A fresh board of width x height closed cells (MinBoardSide to MaxBoardSide
    // each) takes the place of the one shown: the size label shows
    // "<width> x <height>", and no click on a cell of the board before reaches the
    // rules any more. The cells' pictures follow, one ShowCellPicture each.
    virtual void ShowBoardSize(int width, int height) = 0;
    // The cell shows a fresh copy of the picture; whatever was painted on it is gone.
    virtual void ShowCellPicture(const Cell &cell, CellPicture picture) = 0;
    // Paints the cell's LineCount (0 or more) onto its current picture, in the
    // treasure colour when it HasTreasure.
    virtual void DrawLineCount(const Cell &cell) = 0;
    // Rewrites the counter labels named by mask (1 hidden, 2 found, 4 left).
    virtual void UpdateCounters(std::uint8_t mask, int treasureCount, int foundCount) = 0;
    // The move label shows "Ход <n>".
    virtual void ShowMoveCount(int n) = 0;
    // Starts the cue "wav/<name>.wav" and returns at once; a new cue cuts off the last.
    virtual void PlaySoundCue(const std::string &name) = 0;
    // Switches the one-second clock on; switching on a running clock keeps its period.
    virtual void StartClock() = 0;
    virtual void StopClock() = 0;
    // The clock label shows the text.
    virtual void ShowTime(const std::string &text) = 0;
    // The game is paused: the board is covered by a panel saying so, and shows
    // again, as it was, once the pause ends (false). Comes only when it changes.
    virtual void ShowPause(bool paused) = 0;
    // Opens a box captioned caption (a text of the rules too) over the window and
    // returns at once, the box still up. While it is up the window takes no clicks
    // and no keys; the clock ticks on. Once the player has closed it, by any
    // button, the window hands number to Game::BoxClosed; the answer is not used.
    virtual void ShowBox(BoxNumber number, const BoxText &text, const char *caption,
                         MessageButtons buttons) = 0;
};

}  // namespace huntfield

// The window as the game's rules see it: what the rules tell it to show, play
// and start. It answers no questions: what a click or the clock brings comes into
// the rules as arguments. The game window implements it; tests use a recording fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace huntfield {

struct Cell;

// The three picture templates a cell can be given a fresh copy of.
enum class CellPicture { NoKnow, Empty, Treasure };

enum class MessageButtons { Ok, OkCancel };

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

    // The board is now width x height cells: the size label shows
    // "<width> x <height>", and the cell controls made next belong to a board of
    // that size. Comes before the first MakeCellControl of every board.
    virtual void ShowBoardSize(int width, int height) = 0;
    // A control for the cell, at its place on the board (see CellOffset), that
    // reports a click on it for this cell's column and row.
    virtual void MakeCellControl(const Cell &cell) = 0;
    // The cell's control goes; no event may reach the cell through it afterwards.
    virtual void DestroyCellControl(const Cell &cell) = 0;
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
    // A modal box captioned caption (a text of the rules too); returns when the
    // player has closed it. The answer is not used.
    virtual void ShowMessageBox(const BoxText &text, const char *caption,
                                MessageButtons buttons) = 0;
};

}  // namespace huntfield

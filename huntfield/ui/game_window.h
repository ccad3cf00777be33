// The main window of the game: toolbar, board panel and status labels. It is the
// game's view: the rules draw only through the GameView operations, the board's
// cells through the board panel, which makes, lays out and owns them. Its boxes
// are shown without waiting (window-modal), and each box of the rules reports
// its closing to them. Every handler here maps one
// event to one call of the rules, handing in what the event brings: the kind of
// a click, the time of the window's clock, the hint button's state.
#pragma once

#include "application_start.h"
#include "game.h"
#include "game_view.h"
#include "random_source.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTextBrowser;
class QTimer;

namespace desktop {
class Announcer;
}

namespace huntfield {

class BoardPanel;
class SoundPlayer;
class SpeedButton;
class TreasureChooser;

class GameWindow : public QWidget, public GameView {
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock.
    using TickSource = std::function<std::uint64_t()>;

    // Builds the window and the hidden chooser and shows the default board.
    // Without a random source one seeded from the clock is made; without a tick
    // source the steady clock is read. The rules get their time from it.
    explicit GameWindow(std::unique_ptr<RandomSource> random = nullptr, TickSource ticks = {});
    ~GameWindow() override;

    // The rules behind the window, to read their state.
    const Game &CurrentGame() const { return game_; }
    // The board panel, which holds the cells of the current board.
    BoardPanel *Board() const { return boardPanel_; }
    TreasureChooser *Chooser() const { return chooser_; }
    SoundPlayer *Sounds() const { return sounds_; }
    // What a screen reader is told, at once, of each click's result.
    desktop::Announcer *Announcer() const { return announcer_; }
    // Where the help page is looked for: Help.htm beside the program file, else in
    // the installed data folder (see DataFiles).
    static QString HelpFilePath();

    // GameView
    void ShowBoardSize(int width, int height) override;
    void ShowCellPicture(const Cell &cell, CellPicture picture) override;
    void DrawLineCount(const Cell &cell) override;
    void UpdateCounters(std::uint8_t mask, int treasureCount, int foundCount) override;
    void ShowMoveCount(int n) override;
    void PlaySoundCue(const std::string &name) override;
    void StartClock() override;
    void StopClock() override;
    void ShowTime(const std::string &text) override;
    void ShowPause(bool paused) override;
    void ShowBox(BoxNumber number, const BoxText &text, const char *caption,
                 MessageButtons buttons) override;

public slots:
    // The handlers: each maps one event of a control to the rules.
    // Start button: closes the chooser without accepting, then a new game on the
    // size in force; the board takes the keyboard.
    void StartNewGame();
    // A click on a cell of the board: with ctrl a Ctrl+click, which marks it.
    void ClickCell(int col, int row, bool ctrl);
    // The hint button went down (on) or up.
    void SetHintMode(bool on);
    // Size button: pops the size menu up below it.
    void PopUpSizeMenu();
    // An item of the size menu; a refused choice keeps the mark on the size in force.
    void ChooseBoardSize(QAction *item);
    // Any mouse button down on the count button: opens the chooser between games.
    void OpenTreasureChooser();
    // How far the client area lies right of and below the frame's top-left.
    QPoint FrameMargins() const;
    // The chooser's accepted count.
    void AcceptTreasureCount(int count);
    // The one-second clock.
    void ClockTick();
    // The pause keys and the board's assistive action: pauses or resumes a game.
    void TogglePause();
    void StopGame();
    void Exit();
    void ShowHelp();

protected:
    // A window that closes closes its boxes first, each as if the player had.
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildToolbar();
    void BuildStatusColumn();
    void BuildSizeMenu();
    void NameControls();
    void PaintBackgrounds();
    void BindKeys();
    void SetCounterText(QLabel *label, const QString &text);
    // Opens a box over the window and returns at once; closed runs once the box
    // has been closed, by any button.
    void OpenBox(const QString &text, MessageButtons buttons, const QString &caption,
                 std::function<void()> closed = {});
    // Tells a screen reader what a click's move did.
    void SayMove(const Move &move, bool beforeBox = false);

    std::unique_ptr<RandomSource> random_;
    TickSource tickSource_;
    Game game_;

    SpeedButton *startButton_ = nullptr;
    SpeedButton *sizeButton_ = nullptr;
    SpeedButton *treasureCountButton_ = nullptr;
    QWidget *hintHolder_ = nullptr;
    SpeedButton *hintButton_ = nullptr;
    SpeedButton *helpButton_ = nullptr;
    SpeedButton *stopButton_ = nullptr;
    SpeedButton *exitButton_ = nullptr;
    BoardPanel *boardPanel_ = nullptr;
    QLabel *boardSizeLabel_ = nullptr;
    QLabel *clockLabel_ = nullptr;
    QLabel *moveCountLabel_ = nullptr;
    QLabel *hiddenCountLabel_ = nullptr;
    QLabel *foundCountLabel_ = nullptr;
    QLabel *leftCountLabel_ = nullptr;
    QMenu *sizeMenu_ = nullptr;
    QActionGroup *sizeGroup_ = nullptr;
    QAction *checkedSize_ = nullptr;
    QTimer *clock_ = nullptr;

    SoundPlayer *sounds_ = nullptr;
    TreasureChooser *chooser_ = nullptr;
    std::unique_ptr<QTextBrowser> helpWindow_;
    desktop::Announcer *announcer_ = nullptr;
    // A click is being handled and what it did is not said yet: it is said when
    // the rules are done, or before the box they open.
    bool clickUnsaid_ = false;
    // The clicked cell's state before the click: a reader that says the
    // focus's new name hears a changed one.
    QString stateBeforeClick_;
};

// How the game's application comes up, in the program and in the tests of its
// windows: its name, and what a screen reader sees of its widgets.
desktop::ProgramStart GameStart();

}  // namespace huntfield

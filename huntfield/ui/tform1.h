// The main window of the game: toolbar, board panel and status labels. It is the
// game's view: the rules draw only through the GameView operations, and every
// handler here maps one event to one call of the rules.
#pragma once

#include "game.h"
#include "game_view.h"
#include "random_source.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QTextBrowser;

namespace huntfield {

class SoundPlayer;
class SpeedButton;
class TMyImage;
class TfrmNumTreasures;

class TForm1 : public QWidget, public GameView {
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock.
    using TickSource = std::function<std::uint64_t()>;

    // Builds the window and the hidden chooser and shows the default board.
    // Without a random source one seeded from the clock is made; without a tick
    // source the steady clock is read.
    explicit TForm1(std::unique_ptr<RandomSource> random = nullptr, TickSource ticks = {});
    ~TForm1() override;

    Game &CurrentGame() { return game_; }
    // The control of the cell at (col, row) of the current board, or null.
    TMyImage *CellControl(int col, int row) const;
    TfrmNumTreasures *Chooser() const { return frmNumTreasures_.get(); }
    SoundPlayer *Sounds() const { return sounds_; }
    // Where the help page is looked for: Help.htm beside the program file, else in
    // the installed data folder (see DataFiles).
    static QString HelpFilePath();

    // GameView
    void ShowBoardSize(int width, int height) override;
    PanelSize BoardPanelSize() const override;
    void MakeCellControl(const Cell &cell, int left, int top, int width, int height) override;
    void DestroyCellControl(const Cell &cell) override;
    void ShowCellPicture(const Cell &cell, CellPicture picture) override;
    void DrawLineCount(const Cell &cell) override;
    void UpdateCounters(std::uint8_t mask, int treasureCount, int foundCount) override;
    void ShowMoveCount(int n) override;
    void PlaySoundCue(const std::string &name) override;
    void StartClock() override;
    void StopClock() override;
    void ShowTime(const std::string &text) override;
    std::uint64_t TickCount() const override;
    void ShowMessageBox(const std::string &text, const std::string &caption,
                        MessageButtons buttons) override;
    bool IsCtrlHeld() const override { return ctrlHeld_; }
    bool IsHintModeOn() const override;

public slots:
    void sbtStartNewGameClick();
    void sbtCreateNewSizeGameClick();
    void N4x41Click(QAction *item);
    void sbtNumTreasuresMouseDown();
    void Timer1Timer();
    void sbtStopClick();
    void sbtExitClick();
    void sbtHelpClick();

private:
    void FormCreate();
    void BuildToolbar();
    void BuildStatusColumn();
    void BuildSizeMenu();
    void CellClicked(TMyImage *control, bool ctrl);
    void SetCounterText(QLabel *label, const QString &text);
    void ShowBox(const QString &text, MessageButtons buttons);

    std::unique_ptr<RandomSource> random_;
    TickSource tickSource_;
    Game game_;

    QImage imgNoKnow;
    QImage imgEmpty;
    QImage imgTreasure;

    SpeedButton *sbtStartNewGame = nullptr;
    SpeedButton *sbtCreateNewSizeGame = nullptr;
    SpeedButton *sbtNumTreasures = nullptr;
    QWidget *Panel3 = nullptr;
    SpeedButton *sbtHint = nullptr;
    SpeedButton *sbtHelp = nullptr;
    SpeedButton *sbtStop = nullptr;
    SpeedButton *sbtExit = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *lblWH = nullptr;
    QLabel *lblTime = nullptr;
    QLabel *lblHod = nullptr;
    QLabel *lblNumTreasures = nullptr;
    QLabel *lblNumMyTreasures = nullptr;
    QLabel *lblRest = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QActionGroup *sizeGroup_ = nullptr;
    QAction *checkedSize_ = nullptr;
    QTimer *Timer1 = nullptr;

    SoundPlayer *sounds_ = nullptr;
    std::unique_ptr<TfrmNumTreasures> frmNumTreasures_;
    std::unique_ptr<QTextBrowser> helpWindow_;
    std::array<std::array<TMyImage *, MaxBoardSide>, MaxBoardSide> cellControls_{};
    bool ctrlHeld_ = false;
};

} // namespace huntfield

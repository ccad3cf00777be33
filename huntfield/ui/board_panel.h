// The board panel: the dark-green frame that holds the board. It owns the board's
// size and its cell widgets, lays them out centred in itself (CellOffset), gives
// them their pictures and numbers, and reports each click on a cell of the board,
// by mouse, keyboard or an assistive tool, as one signal.
//
// It is also the board's keyboard. It keeps a focus position on the board; the
// arrow keys move it (stopping at the edges), Space or Enter click that cell and
// Ctrl+Space or Ctrl+Enter Ctrl+click it. The focus frame shows only while the
// panel has the keyboard and the player has used it since the last mouse press:
// a player who uses only the mouse never sees it. Keys click only a framed
// cell: where the frame does not show, the first Space or Enter only shows it.
//
// During a pause a plain cover lies over the board: the cells are hidden, and
// keys and clicks on the board do nothing until it is taken away.
#pragma once

#include "game.h"

#include <QFrame>
#include <QImage>
#include <QPointer>

#include <array>

class QLabel;

namespace huntfield {

class CellWidget;

class BoardPanel : public QFrame {
    Q_OBJECT
public:
    // Loads the cell pictures at the screen's resolution; no board yet.
    explicit BoardPanel(QWidget *parent);

    // A board of width x height cells (each 1 to MaxBoardSide) for the cells made
    // from here on; any cell of the board before that is left goes as by
    // DestroyCell. The focus position stays where it was when it still lies on
    // the board, and goes to its nearest cell otherwise.
    void SetBoardSize(int width, int height);
    int BoardWidth() const { return width_; }
    int BoardHeight() const { return height_; }
    // A widget for the cell at (col, row) of the board, CellSize square at its
    // place in the panel, with the hand cursor, shown; a cell that has one
    // already, or lies outside the board, gets none.
    void MakeCell(int col, int row);
    // The cell's widget leaves the board at once: it is hidden, a click it still
    // delivers reaches nothing, and it is deleted once control is back in the
    // event loop (an event for it may be on its way in a message box's loop).
    void DestroyCell(int col, int row);
    // The widget of the cell at (col, row) of the board, or null.
    CellWidget *CellAt(int col, int row) const;

    // The cell shows a fresh copy of the picture; whatever was painted on it is gone.
    void ShowCellPicture(const Cell &cell, CellPicture picture);
    // Paints the cell's LineCount, when 0 or more, into its picture: yellow on a
    // treasure, blue otherwise, further left when it has two digits.
    void DrawLineCount(const Cell &cell);

    // The state words of a closed and of a marked cell, as a cell's state says them.
    static QString ClosedWords();
    static QString MarkedWords();

    int FocusCol() const { return focusCol_; }
    int FocusRow() const { return focusRow_; }
    CellWidget *FocusCell() const { return CellAt(focusCol_, focusRow_); }
    // Takes the keyboard; with showFrame the focus frame shows at once.
    void TakeFocus(bool showFrame);
    // Whether the focus frame is on screen now.
    bool FrameShown() const;

    // Covers the board with a plain panel showing text: the cells are hidden,
    // the focus frame is off, and keys and clicks on the board do nothing.
    // Uncover shows the board again as it was, the frame where it was.
    void Cover(const QString &text);
    void Uncover();
    bool Covered() const;
    // The cover's text while covered.
    QString CoverText() const;

signals:
    // The player clicked the cell at (col, row) of the board; ctrl: with Ctrl held
    // (as of the mouse button's release, or with the key).
    void CellClicked(int col, int row, bool ctrl);
    // An assistive tool asked, through the board's action, for a pause or its end.
    void PauseRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    bool OnBoard(int col, int row) const;
    CellWidget *&Slot(int col, int row);
    void MoveFocus(int col, int row);
    // Puts the frame on the focus cell, or takes it off.
    void RefreshFrame();

    QImage noKnowPicture_;
    QImage emptyPicture_;
    QImage treasurePicture_;
    int width_ = 0;
    int height_ = 0;
    std::array<std::array<CellWidget *, MaxBoardSide>, MaxBoardSide> cells_{};  // [column][row]
    int focusCol_ = 0;
    int focusRow_ = 0;
    bool keyboardUsed_ = false;
    QPointer<CellWidget> framed_;
    QLabel *cover_ = nullptr;  // made at the first pause
};

}  // namespace huntfield

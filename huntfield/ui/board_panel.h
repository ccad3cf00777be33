// The board panel: the dark-green frame that holds the board. It owns the board's
// size on screen, its cell widgets and their pixel layout, centred in itself
// (CellOffset); it makes and drops the widgets itself when a board is shown,
// gives them their pictures and numbers, and reports each click on a cell of the
// board, by mouse, keyboard or an assistive tool, as one signal.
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
    static constexpr int CellSize = 48;   // pixels of a cell's picture
    static constexpr int CellPitch = 49;  // a cell plus the one-pixel gap

    // The pixel offset, along one axis, of the cell at index of a board `cells`
    // long, centred in a panel panelExtent pixels long: the first cell at
    // (panelExtent - CellPitch * cells + 1) / 2, truncated toward zero, each next
    // one CellPitch further. A 600-pixel panel puts a 4-cell board at 202, a
    // 12-cell one at 6.
    static constexpr int CellOffset(int panelExtent, int cells, int index)
    {
        return (panelExtent - CellPitch * cells + 1) / 2 + CellPitch * index;
    }

    // Loads the cell pictures at the screen's resolution; no board yet.
    explicit BoardPanel(QWidget *parent);

    // A fresh board of width x height cells, MinBoardSide to MaxBoardSide each (a
    // size outside that is refused and the board left as it is), takes the place
    // of the one shown. Every widget of the board before leaves at once: it is
    // hidden, a click it still delivers reaches nothing, and it is deleted once
    // control is back in the event loop (the event that asked for the board may
    // have come through one of them). Every cell of the new board gets a widget,
    // CellSize square at its place in the panel, with the hand cursor, shown; its
    // picture comes with ShowCellPicture. The focus position stays where it was
    // when it still lies on the board, and goes to its nearest cell otherwise.
    void ShowBoard(int width, int height);
    int BoardWidth() const { return width_; }
    int BoardHeight() const { return height_; }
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
    void DropCells();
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

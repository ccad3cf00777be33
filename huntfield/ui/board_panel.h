// The board panel: the dark-green frame that holds the cells, and the board's
// keyboard. It keeps a focus position on the board; the arrow keys move it
// (stopping at the edges), Space or Enter asks for a plain click on that cell and
// Ctrl+Space or Ctrl+Enter for a Ctrl+click. The focus frame shows only while the
// panel has the keyboard and the player has used it since the last mouse press,
// so a game played by mouse looks exactly as before.
#pragma once

#include <QFrame>
#include <QPointer>

#include <functional>

namespace huntfield {

class CellWidget;

class BoardPanel : public QFrame {
    Q_OBJECT
public:
    // cellAt answers the widget of a cell of the current board, or null.
    using CellLookup = std::function<CellWidget *(int col, int row)>;

    BoardPanel(CellLookup cellAt, QWidget *parent);

    // A new board of width x height: the focus position stays where it was when
    // it still lies on the board, and goes to its nearest cell otherwise.
    void SetBoardSize(int width, int height);
    int BoardWidth() const { return width_; }
    int BoardHeight() const { return height_; }
    // The widget of the cell at (col, row) of the current board, or null.
    CellWidget *CellAt(int col, int row) const { return cellAt_(col, row); }
    int FocusCol() const { return focusCol_; }
    int FocusRow() const { return focusRow_; }
    CellWidget *FocusCell() const;
    // Takes the keyboard; with showFrame the focus frame shows at once.
    void TakeFocus(bool showFrame);
    // Whether the focus frame is on screen now.
    bool FrameShown() const;
    // Puts the frame on the focus cell, or takes it off; after cells are made.
    void RefreshFrame();

signals:
    // The player asked, from the keyboard, to click the cell at (col, row).
    void CellActivated(int col, int row, bool ctrl);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    void MoveFocus(int col, int row);

    CellLookup cellAt_;
    int width_ = 0;
    int height_ = 0;
    int focusCol_ = 0;
    int focusRow_ = 0;
    bool keyboardUsed_ = false;
    QPointer<CellWidget> framed_;
};

} // namespace huntfield

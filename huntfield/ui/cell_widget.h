// A board cell on the screen: 48 x 48, hand cursor, drawn opaque from its own
// private picture. It knows only its column and row and reports left clicks to
// the board panel, which owns it.
// For the keyboard it can show a focus frame, drawn over the picture on screen
// and never into it; for screen readers it carries its state in words.
#pragma once

#include <QImage>
#include <QWidget>

namespace huntfield {

class CellWidget : public QWidget {
    Q_OBJECT
public:
    CellWidget(int col, int row, QWidget *panel);

    int Col() const { return col_; }
    int Row() const { return row_; }

    // The cell shows a fresh copy of picture; whatever was painted before is gone.
    void SetPicture(const QImage &picture);
    // Paints text into the cell's own picture, without background, with the top
    // of its character cell at topLeft.
    void PaintText(const QString &text, const QFont &font, const QColor &colour, QPoint topLeft);
    const QImage &Picture() const { return picture_; }

    // The keyboard's focus frame over this cell, on or off.
    void SetFocusFrame(bool on);
    bool HasFocusFrame() const { return focusFrame_; }

    // What the player would see, in words ("закрыта", "открыта, число 2", ...);
    // its accessible name changes with it, and screen readers are told so.
    void SetStateText(const QString &state);
    const QString &StateText() const { return state_; }
    // The cell's accessible name: its column and row counted from 1, and its state.
    QString AccessibleName() const;

signals:
    // A left press and release inside this cell; ctrl as of the release.
    void Clicked(bool ctrl);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int col_;
    int row_;
    QImage picture_;
    QString state_;
    bool pressed_ = false;
    bool focusFrame_ = false;
};

}  // namespace huntfield

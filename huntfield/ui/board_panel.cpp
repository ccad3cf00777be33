#include "board_panel.h"

#include "cell_widget.h"

#include <QAccessible>
#include <QChildEvent>
#include <QKeyEvent>

#include <algorithm>

namespace huntfield {

BoardPanel::BoardPanel(CellLookup cellAt, QWidget *parent)
    : QFrame(parent), cellAt_(std::move(cellAt))
{
    // Click focus too: a click on a cell (which takes no focus itself) hands the
    // keyboard to the panel.
    setFocusPolicy(Qt::StrongFocus);
}

void BoardPanel::SetBoardSize(int width, int height)
{
    width_ = width;
    height_ = height;
    focusCol_ = std::clamp(focusCol_, 0, std::max(0, width - 1));
    focusRow_ = std::clamp(focusRow_, 0, std::max(0, height - 1));
    RefreshFrame();
}

CellWidget *BoardPanel::FocusCell() const { return cellAt_(focusCol_, focusRow_); }

void BoardPanel::TakeFocus(bool showFrame)
{
    if (showFrame)
        keyboardUsed_ = true;
    setFocus(showFrame ? Qt::ShortcutFocusReason : Qt::OtherFocusReason);
    RefreshFrame();
}

bool BoardPanel::FrameShown() const { return framed_ != nullptr && framed_->HasFocusFrame(); }

void BoardPanel::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Left: MoveFocus(focusCol_ - 1, focusRow_); break;
    case Qt::Key_Right: MoveFocus(focusCol_ + 1, focusRow_); break;
    case Qt::Key_Up: MoveFocus(focusCol_, focusRow_ - 1); break;
    case Qt::Key_Down: MoveFocus(focusCol_, focusRow_ + 1); break;
    case Qt::Key_Home: MoveFocus(0, focusRow_); break;
    case Qt::Key_End: MoveFocus(width_ - 1, focusRow_); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->isAutoRepeat())
            break;
        keyboardUsed_ = true;
        RefreshFrame();
        emit CellActivated(focusCol_, focusRow_, ctrl);
        break;
    default: QFrame::keyPressEvent(event); return;
    }
    event->accept();
}

void BoardPanel::MoveFocus(int col, int row)
{
    keyboardUsed_ = true;
    col = std::clamp(col, 0, std::max(0, width_ - 1));
    row = std::clamp(row, 0, std::max(0, height_ - 1));
    focusCol_ = col;
    focusRow_ = row;
    RefreshFrame();
    // A screen reader follows the focus frame as the focused cell.
    if (CellWidget *cell = FocusCell(); cell != nullptr && hasFocus()) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void BoardPanel::focusInEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        keyboardUsed_ = true;
    QFrame::focusInEvent(event);
    RefreshFrame();
}

void BoardPanel::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    RefreshFrame();
}

void BoardPanel::mousePressEvent(QMouseEvent *event)
{
    keyboardUsed_ = false;
    RefreshFrame();
    QFrame::mousePressEvent(event);
}

// A mouse press on a cell hides the frame again: the mouse player never sees it.
bool BoardPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && keyboardUsed_) {
        keyboardUsed_ = false;
        RefreshFrame();
    }
    return QFrame::eventFilter(watched, event);
}

void BoardPanel::childEvent(QChildEvent *event)
{
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QFrame::childEvent(event);
}

void BoardPanel::RefreshFrame()
{
    CellWidget *want = keyboardUsed_ && hasFocus() ? FocusCell() : nullptr;
    if (framed_ != want && framed_ != nullptr)
        framed_->SetFocusFrame(false);
    framed_ = want;
    if (want != nullptr)
        want->SetFocusFrame(true);
}

} // namespace huntfield

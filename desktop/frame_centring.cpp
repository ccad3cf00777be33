#include "frame_centring.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace desktop {

FrameCentring::FrameCentring(QWidget *window) : QObject(window), window_(window)
{
    window_->installEventFilter(this);
}

void FrameCentring::Centre()
{
    awaitingFrame_ = true;
    MoveToCentre();
}

void FrameCentring::MoveToCentre()
{
    const QScreen *screen = window_->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window_->frameGeometry().size();
    // The position of a top-level widget is that of its frame.
    window_->move(area.left() + (area.width() - frame.width()) / 2,
                  area.top() + (area.height() - frame.height()) / 2);
}

bool FrameCentring::eventFilter(QObject *watched, QEvent *event)
{
    // The window manager decorates the window after it is mapped and then moves
    // the client area inside its frame: the first move or resize that finds the
    // frame's margins known is the moment to centre the real frame.
    if (awaitingFrame_ && watched == window_
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize
            || event->type() == QEvent::Show)) {
        const QWindow *handle = window_->windowHandle();
        if (window_->isVisible() && handle != nullptr && !handle->frameMargins().isNull()) {
            awaitingFrame_ = false;
            MoveToCentre();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace desktop

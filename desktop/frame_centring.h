// Puts a top-level window's whole frame, title bar and borders included, in the
// middle of the available area of its screen. A window manager reports the frame
// only once it has decorated the window, after the first show: until then the
// frame is the client area, and the window is centred again, once, as soon as the
// frame's margins are known.
#pragma once

#include <QObject>

class QWidget;

namespace desktop {

class FrameCentring : public QObject {
    Q_OBJECT
public:
    // Watches window, which owns the object; centres nothing yet.
    explicit FrameCentring(QWidget *window);

    // Centres the frame as far as it is known now, and once more when the window
    // manager's frame becomes known.
    void Centre();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MoveToCentre();

    QWidget *window_;
    bool awaitingFrame_ = false;
};

}  // namespace desktop

// The treasure-count chooser: a frameless, partly see-through red top-level window
// with a vertical slider from 1 to a maximum set at each opening. A click on the
// red surface accepts the slider's value and hides the window. From the keyboard:
// Page Down and Page Up move the thumb one step down or up (the arrow keys do not
// move it), Home and End to the ends, Enter or Space accepts, Escape closes the
// chooser without taking its value.
#pragma once

#include "track_bar.h"

#include <QWidget>

namespace huntfield {

class TreasureChooser : public QWidget {
    Q_OBJECT
public:
    TreasureChooser();

    // Shows the chooser with its top-left at topLeft (screen), the range 1..maximum
    // and the thumb at 1, in front; also when it is open already.
    void OpenAt(QPoint topLeft, int maximum);
    // Hides the chooser without accepting anything; nothing when it is hidden.
    void Dismiss();
    TrackBar *Slider() const { return slider_; }

signals:
    // The player accepted count; the chooser hides right after.
    void Accepted(int count);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Hands on the slider's value and hides the chooser.
    void Accept();
    void ShowValueTip(int value);

    TrackBar *slider_;
    bool pressed_ = false;
};

}  // namespace huntfield

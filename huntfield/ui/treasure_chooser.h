// The treasure-count chooser: a partly see-through red panel (red at alpha 200,
// over whatever lies beneath) inside the main window, with no window of its own,
// so that neither a window manager, a compositor nor a display protocol decides
// its place or its look. It holds a vertical slider from 1 to a maximum set at
// each opening. A click on the
// red surface accepts the slider's value and hides the window. From the keyboard:
// Page Down and Page Up move the thumb one step down or up (the arrow keys do not
// move it), Home and End to the ends, Enter or Space accepts, Escape closes the
// chooser without taking its value. Closing hands the keyboard focus back to
// where it was before the chooser opened.
#pragma once

#include "track_bar.h"

#include <QPointer>
#include <QWidget>

namespace huntfield {

class TreasureChooser : public QWidget {
    Q_OBJECT
public:
    // Hidden until opened; parent is the window it lies in.
    explicit TreasureChooser(QWidget *parent);

    // Shows the chooser with its top-left at topLeft (in its parent), the range
    // 1..maximum and the thumb at 1, in front of its siblings and with the
    // keyboard focus; also when it is open already.
    void OpenAt(QPoint topLeft, int maximum);
    // Hides the chooser without accepting anything; nothing when it is hidden.
    void Dismiss();
    // Hands on the slider's value and closes the chooser: what a click on its
    // red surface does.
    void Accept();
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
    // Hides the chooser and gives the focus back.
    void Close();
    void ShowValueTip(int value);

    TrackBar *slider_;
    bool pressed_ = false;
    // Where the keyboard focus was when the chooser opened.
    QPointer<QWidget> focusBefore_;
};

}  // namespace huntfield

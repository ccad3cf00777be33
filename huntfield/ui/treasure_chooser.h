// The treasure-count chooser: a frameless, partly see-through red top-level window
// with a vertical slider from 1 to a maximum set at each opening. A click on the
// red surface accepts the slider's value and hides the window.
#pragma once

#include <QWidget>

class QSlider;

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
    QSlider *Slider() const { return slider_; }

signals:
    // The player accepted count; the chooser hides right after.
    void Accepted(int count);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void ShowValueTip(int value);

    QSlider *slider_;
    bool pressed_ = false;
};

} // namespace huntfield

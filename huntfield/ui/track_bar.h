// The chooser's track bar: a slider whose track, clicked beside the thumb, moves
// the thumb one page step towards the click under every style (some styles would
// jump it to the click), with a one-pixel border round the whole bar.
#pragma once

#include <QSlider>

namespace huntfield {

class TrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TrackBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace huntfield

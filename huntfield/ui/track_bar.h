// The chooser's track bar: a slider whose track, clicked beside the thumb, moves
// the thumb one page step towards the click under every style (some styles would
// jump it to the click), with a one-pixel border round the whole bar.
#pragma once

#include <QSlider>
#include <QStyle>

namespace huntfield {

class TrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TrackBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Where part of the bar (the groove, the thumb) lies now, in the bar's own
    // coordinates, as the bar's style lays it out.
    QRect PartRect(QStyle::SubControl part) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace huntfield

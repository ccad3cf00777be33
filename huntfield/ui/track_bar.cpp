#include "track_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace huntfield {

TrackBar::TrackBar(Qt::Orientation orientation, QWidget *parent) : QSlider(orientation, parent) {}

QRect TrackBar::PartRect(QStyle::SubControl part) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, part, this);
}

void TrackBar::mousePressEvent(QMouseEvent *event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QPoint at = event->position().toPoint();
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_Slider, &option, at, this);
    if (event->button() != Qt::LeftButton || hit != QStyle::SC_SliderGroove) {
        QSlider::mousePressEvent(event);  // the thumb, and the other buttons
        return;
    }
    const QRect thumb =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // Which way along the bar the click lies from the thumb, on screen...
    int towards = 0;
    if (orientation() == Qt::Vertical)
        towards = at.y() < thumb.top() ? -1 : at.y() > thumb.bottom() ? 1 : 0;
    else
        towards = at.x() < thumb.left() ? -1 : at.x() > thumb.right() ? 1 : 0;
    // ...and which way in value: down and right count up unless the bar is shown
    // upside down.
    if (option.upsideDown)
        towards = -towards;
    if (towards > 0)
        triggerAction(SliderPageStepAdd);
    else if (towards < 0)
        triggerAction(SliderPageStepSub);
    event->accept();
}

void TrackBar::paintEvent(QPaintEvent *event)
{
    QSlider::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace huntfield

#include "tmy_image.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace huntfield {

TMyImage::TMyImage(int col, int row, QWidget *panel) : QWidget(panel), col_(col), row_(row)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMyImage::SetPicture(const QImage &picture)
{
    // A deep copy in a paintable format: painting on it must never reach the
    // template or another cell.
    picture_ = picture.convertToFormat(QImage::Format_RGB32).copy();
    update();
}

void TMyImage::PaintText(const QString &text, const QFont &font, const QColor &colour,
                         QPoint topLeft)
{
    if (picture_.isNull())
        return;
    QPainter painter(&picture_);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(topLeft + QPoint(0, QFontMetrics(font).ascent()), text);
    painter.end();
    update();
}

void TMyImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void TMyImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void TMyImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool inside = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (inside)
        emit clicked(event->modifiers().testFlag(Qt::ControlModifier));
}

} // namespace huntfield

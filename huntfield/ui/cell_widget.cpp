#include "cell_widget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace huntfield {

CellWidget::CellWidget(int col, int row, QWidget *panel) : QWidget(panel), col_(col), row_(row)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CellWidget::SetPicture(const QImage &picture)
{
    // A deep copy in a paintable format: painting on it must never reach the
    // template or another cell.
    picture_ = picture.convertToFormat(QImage::Format_RGB32).copy();
    update();
}

void CellWidget::PaintText(const QString &text, const QFont &font, const QColor &colour,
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

void CellWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void CellWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void CellWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool inside = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (inside)
        emit Clicked(event->modifiers().testFlag(Qt::ControlModifier));
}

} // namespace huntfield

#include "cell_widget.h"

#include <QAccessible>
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
    // On a high-density screen the picture has more pixels than the cell; the
    // text is set in the font at that many pixels, hinted as at its own size,
    // not a small text stretched.
    const qreal ratio = picture_.devicePixelRatio();
    QFont deviceFont = font;
    if (ratio != 1.0 && font.pixelSize() > 0)
        deviceFont.setPixelSize(qRound(font.pixelSize() * ratio));
    picture_.setDevicePixelRatio(1.0);
    QPainter painter(&picture_);
    painter.setFont(deviceFont);
    painter.setPen(colour);
    painter.drawText(QPoint(qRound(topLeft.x() * ratio),
                            qRound(topLeft.y() * ratio) + QFontMetrics(deviceFont).ascent()),
                     text);
    painter.end();
    picture_.setDevicePixelRatio(ratio);
    update();
}

void CellWidget::SetFocusFrame(bool on)
{
    if (focusFrame_ == on)
        return;
    focusFrame_ = on;
    update();
}

void CellWidget::SetStateText(const QString &state)
{
    if (state_ == state)
        return;
    state_ = state;
    // Readers that cache the name learn of the new one. Orca 43 speaks no name
    // change of a table cell, orca 48 that of the focused one only: the window
    // says the rest of a click's result itself.
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
}

QString CellWidget::AccessibleName() const
{
    QString name = tr("Столбец %1, строка %2").arg(col_ + 1).arg(row_ + 1);
    if (!state_.isEmpty())
        name += QStringLiteral(", ") + state_;
    return name;
}

void CellWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    if (!focusFrame_)
        return;
    // On screen only: a dark and a light ring inside the cell, seen on sand,
    // green and the chest alike.
    const QRectF inner = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(inner);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(inner.adjusted(1.5, 1.5, -1.5, -1.5));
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

}  // namespace huntfield

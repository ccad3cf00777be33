/*
 * Cuts a glyph strip once, in the constructor, into one pixmap per look; each paint picks one by
 * the button's state and centres it over what the style draws. A mouse press and Press() both emit
 * WentDown before the base class acts.
 */
#include "speed_button.h"

#include <QBitmap>
#include <QImage>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace huntfield {

SpeedButton::SpeedButton(const QImage &glyphs, int frames, const QString &hint, QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(hint);
    // With no glyphs, paintEvent stops after the style's part; the check also keeps zero out of
    // the division below.
    if (glyphs.isNull() || frames < 1)
        return;

    const QImage strip = glyphs.convertToFormat(QImage::Format_RGB32);
    const QRgb transparent = strip.pixel(0, strip.height() - 1);
    QPixmap all = QPixmap::fromImage(strip);
    all.setMask(QBitmap::fromImage(strip.createMaskFromColor(transparent, Qt::MaskInColor)));

    // A strip drawn for a high-density screen keeps its device pixels.
    const int width = strip.width() / frames;
    // look is also the frame's place in the strip, so the enum must keep the strip's order: with
    // 96 pixels in 4 frames, Pressed (2) starts at 48.
    for (int look = 0; look < static_cast<int>(glyphs_.size()); ++look) {
        const int frame = frames == 1 ? 0 : look;
        QPixmap &glyph = glyphs_[static_cast<std::size_t>(look)];
        glyph = all.copy(frame * width, 0, width, strip.height());
        glyph.setDevicePixelRatio(glyphs.devicePixelRatio());
    }
}

const QPixmap &SpeedButton::CurrentGlyph() const
{
    // The order of the tests matters: a checked button that is being pressed shows Pressed, not
    // HeldDown.
    Look look = Normal;
    if (!isEnabled())
        look = Disabled;
    else if (isDown())
        look = Pressed;
    else if (isChecked())
        look = HeldDown;
    return glyphs_[look];
}

void SpeedButton::paintEvent(QPaintEvent *)
{
    // The style draws the hover frame and the sunken look; the glyph goes on top.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.icon = QIcon();
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QPixmap &glyph = CurrentGlyph();
    if (glyph.isNull())
        return;
    // Between whole ratios the finer glyph is brought down, never a coarser one up.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centred by logical size: 48 pixels at ratio 2 count as 24.
    const QSize size = glyph.deviceIndependentSize().toSize();
    painter.drawPixmap(
        QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), glyph);
}

void SpeedButton::Press()
{
    // click() does nothing on a disabled button, so WentDown must not go out alone.
    if (!isEnabled())
        return;
    emit WentDown();
    click();
}

void SpeedButton::mousePressEvent(QMouseEvent *event)
{
    emit WentDown();
    QToolButton::mousePressEvent(event);
}

}  // namespace huntfield

#include "tfrm_num_treasures.h"

#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

namespace huntfield {

TfrmNumTreasures::TfrmNumTreasures()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      tbNumTreasures_(new QSlider(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("frmNumTreasures"));
    setWindowTitle(QStringLiteral("  Выберите число кладов на поле"));
    setFixedSize(64, 350);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0x00, 0x00));
    setPalette(palette);
    setAutoFillBackground(true);
    setWindowOpacity(200.0 / 255.0);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral(" CLOSE"));
    // A top-level of its own that must not keep the program alive once the main
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    QSlider *slider = tbNumTreasures_;
    slider->setObjectName(QStringLiteral("tbNumTreasures"));
    slider->setGeometry(2, 0, 41, 346);
    slider->setInvertedAppearance(true);  // the smallest count at the top
    slider->setRange(1, 4);
    slider->setValue(1);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setTickInterval(3);
    slider->setPageStep(1);
    slider->setSingleStep(0);  // the arrow keys leave the thumb where it is
    slider->setCursor(Qt::PointingHandCursor);
    slider->setToolTip(QStringLiteral("Выберите число кладов на поле"));
    connect(slider, &QSlider::sliderMoved, this, &TfrmNumTreasures::ShowValueTip);
}

void TfrmNumTreasures::OpenAt(QPoint topLeft, int maximum)
{
    tbNumTreasures_->setMaximum(maximum);
    // Ticks at the two ends of the range only.
    tbNumTreasures_->setTickInterval(qMax(1, maximum - tbNumTreasures_->minimum()));
    tbNumTreasures_->setValue(1);
    move(topLeft);
    show();
    raise();
    activateWindow();
}

void TfrmNumTreasures::ShowValueTip(int value)
{
    QStyleOptionSlider option;
    option.initFrom(tbNumTreasures_);
    option.orientation = tbNumTreasures_->orientation();
    option.minimum = tbNumTreasures_->minimum();
    option.maximum = tbNumTreasures_->maximum();
    option.sliderPosition = value;
    option.sliderValue = value;
    option.upsideDown = !tbNumTreasures_->invertedAppearance();
    option.tickPosition = tbNumTreasures_->tickPosition();
    option.tickInterval = tbNumTreasures_->tickInterval();
    const QRect handle = tbNumTreasures_->style()->subControlRect(
        QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, tbNumTreasures_);
    QToolTip::showText(tbNumTreasures_->mapToGlobal(QPoint(handle.right() + 4, handle.top())),
                       QString::number(value), tbNumTreasures_);
}

void TfrmNumTreasures::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void TfrmNumTreasures::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool inside = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (!inside)
        return;
    emit accepted(tbNumTreasures_->value());
    hide();
}

} // namespace huntfield

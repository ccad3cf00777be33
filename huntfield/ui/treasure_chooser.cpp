#include "treasure_chooser.h"

#include "track_bar.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QToolTip>

#include <utility>

namespace huntfield {

namespace {

// Alpha 200 of 255.
constexpr qreal Opacity = 200.0 / 255.0;

}  // namespace

TreasureChooser::TreasureChooser(QWidget *parent)
    : QWidget(parent), slider_(new TrackBar(Qt::Vertical, this))
{
    hide();
    setWindowTitle(tr("  Выберите число кладов на поле"));
    setFixedSize(64, 350);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0x00, 0x00));
    setPalette(palette);
    setAutoFillBackground(true);
    // The whole chooser, slider and all, is blended at alpha 200 over what lies
    // beneath it in the window.
    auto *blend = new QGraphicsOpacityEffect(this);
    blend->setOpacity(Opacity);
    setGraphicsEffect(blend);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr(" CLOSE"));

    QSlider *slider = slider_;
    slider->setGeometry(2, 0, 41, 346);
    slider->setInvertedAppearance(true);  // the smallest count at the top
    slider->setRange(1, 4);
    slider->setValue(1);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setTickInterval(3);
    slider->setPageStep(1);
    slider->setSingleStep(0);  // the arrow keys leave the thumb where it is
    slider->setCursor(Qt::PointingHandCursor);
    slider->setToolTip(tr("Выберите число кладов на поле"));
    slider->setAccessibleName(tr("Число кладов"));
    connect(slider, &QSlider::sliderMoved, this, &TreasureChooser::ShowValueTip);
    slider->installEventFilter(this);

    // The short names the chooser and its slider are known by; the tests find them by these.
    const std::pair<QObject *, const char *> names[] = {
        {this, "frmNumTreasures"},
        {slider_, "tbNumTreasures"},
    };
    for (const auto &[control, name] : names)
        control->setObjectName(QLatin1String(name));
}

void TreasureChooser::OpenAt(QPoint topLeft, int maximum)
{
    slider_->setMaximum(maximum);
    // Ticks at the two ends of the range only.
    slider_->setTickInterval(qMax(1, maximum - slider_->minimum()));
    slider_->setValue(1);
    if (isHidden()) {
        QWidget *focus = window()->focusWidget();
        focusBefore_ = focus != nullptr && !isAncestorOf(focus) ? focus : nullptr;
    }
    move(topLeft);
    show();
    raise();
    slider_->setFocus(Qt::OtherFocusReason);
}

// The slider steps its page keys against its drawing (Page Up adds, and the
// larger counts lie below): here Page Down moves the thumb down, to more.
bool TreasureChooser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == slider_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            slider_->setValue(slider_->value() + (key == Qt::Key_PageDown ? 1 : -1));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TreasureChooser::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Accept();
        break;
    case Qt::Key_Escape:
        Close();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TreasureChooser::Dismiss()
{
    pressed_ = false;
    if (!isHidden())
        Close();
}

void TreasureChooser::Close()
{
    const bool hadFocus = isAncestorOf(window()->focusWidget());
    hide();
    if (hadFocus && focusBefore_ != nullptr && focusBefore_->isVisible())
        focusBefore_->setFocus(Qt::OtherFocusReason);
    focusBefore_ = nullptr;
}

void TreasureChooser::ShowValueTip(int value)
{
    // The thumb already stands at value when the slider reports the move.
    const QRect handle = slider_->PartRect(QStyle::SC_SliderHandle);
    QToolTip::showText(slider_->mapToGlobal(QPoint(handle.right() + 4, handle.top())),
                       QString::number(value), slider_);
}

void TreasureChooser::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void TreasureChooser::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool inside = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (inside)
        Accept();
}

void TreasureChooser::Accept()
{
    emit Accepted(slider_->value());
    Close();
}

}  // namespace huntfield

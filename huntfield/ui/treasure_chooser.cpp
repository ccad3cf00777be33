#include "treasure_chooser.h"

#include "track_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QToolTip>

#include <utility>

namespace huntfield {

TreasureChooser::TreasureChooser()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      slider_(new TrackBar(Qt::Vertical, this))
{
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
    slider->setToolTip(QStringLiteral("Выберите число кладов на поле"));
    slider->setAccessibleName(QStringLiteral("Число кладов"));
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
    move(topLeft);
    show();
    raise();
    activateWindow();
    slider_->setFocus(Qt::ActiveWindowFocusReason);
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
        hide();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TreasureChooser::Dismiss()
{
    pressed_ = false;
    hide();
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
    hide();
}

}  // namespace huntfield

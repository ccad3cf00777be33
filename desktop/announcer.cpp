#include "announcer.h"

#include "accessible_factory.h"

#include <QAccessible>
#include <QApplication>

#include <utility>

namespace desktop {

namespace {

// The notification inside the status bar; its own class, so that the factory
// knows it.
class Notice : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

constexpr AccessibleMaker Makers[] = {
    WidgetWithRole<Announcer, QAccessible::StatusBar>(),
    WidgetWithRole<Notice, QAccessible::Notification>(),
};

}  // namespace

Announcer::Announcer(QWidget *window) : QWidget(window), notice_(nullptr)
{
    // Here rather than at the program's start: whatever window carries an
    // announcer, its reader hears it.
    InstallAccessibleMakers(Makers);
    setObjectName(QStringLiteral("Announcer"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    notice_ = new Notice(this);
    notice_->setGeometry(0, 0, 0, 0);
    notice_->setFocusPolicy(Qt::NoFocus);
    window->installEventFilter(this);
}

void Announcer::Say(const QString &text)
{
    if (text.isEmpty())
        return;
    waiting_ = text;
    if (QApplication::activeWindow() == window())
        SayWaiting();
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    // Queued: the window's activation moves the focus, and the reader says
    // where it is, first.
    if (watched == window() && event->type() == QEvent::WindowActivate && !waiting_.isEmpty())
        QMetaObject::invokeMethod(this, &Announcer::SayWaiting, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void Announcer::SayWaiting()
{
    if (waiting_.isEmpty())
        return;
    const QString text = std::exchange(waiting_, QString());
    notice_->setAccessibleName(text);
    // Appearing is what makes a reader speak it: the same text twice is two
    // results, and is said twice.
    QAccessibleEvent appeared(notice_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
    emit Said(text);
}

}  // namespace desktop

#include "announcer.moc"

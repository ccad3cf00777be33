#include "announcer.h"

#include "accessible_factory.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace desktop {

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The notification inside the status bar; its own class, so that the factory
// knows it.
class Notice : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
#endif

constexpr AccessibleMaker Makers[] = {
    WidgetWithRole<Announcer, QAccessible::StatusBar>(),
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    WidgetWithRole<Notice, QAccessible::Notification>(),
#endif
};

}  // namespace

void TellBoxText([[maybe_unused]] QMessageBox &box)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    box.setAccessibleDescription(box.text());
#endif
}

void TellNewBoxText(QMessageBox &box)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    box.setAccessibleDescription(QString());
#endif
    auto *notice = box.findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (notice == nullptr)
        notice = new Announcer(&box);
    notice->Say(box.text());
}

Announcer::Announcer(QWidget *window) : QWidget(window)
{
    // Here rather than at the program's start: whatever window carries an
    // announcer, its reader hears it.
    InstallAccessibleMakers(Makers);
    setObjectName(QStringLiteral("Announcer"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    notice_ = new Notice(this);
    notice_->setGeometry(0, 0, 0, 0);
    notice_->setFocusPolicy(Qt::NoFocus);
#endif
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

void Announcer::SayBeforeBox(const QString &text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!text.isEmpty())
        waiting_ = text;
#else
    Say(text);
#endif
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    // Queued twice: the window's activation moves the focus, and the reader
    // says where it is first, also where a widget tells of its focused part
    // one turn later (the game's board of its framed cell).
    if (watched == window() && event->type() == QEvent::WindowActivate && !waiting_.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMetaObject::invokeMethod(this, &Announcer::SayWaiting, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void Announcer::SayWaiting()
{
    if (waiting_.isEmpty())
        return;
    const QString text = std::exchange(waiting_, QString());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announced(this, text);
    QAccessible::updateAccessibility(&announced);
#else
    notice_->setAccessibleName(text);
    // Appearing is what makes a reader speak it: the same text twice is two
    // results, and is said twice.
    QAccessibleEvent appeared(notice_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
#endif
    emit Said(text);
}

}  // namespace desktop

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "announcer.moc"
#endif

// Says a short text through the screen reader at once, wherever the focus is:
// the result of a key the user just pressed. Orca speaks a notification when
// it appears and, inside a status bar, by its name alone; so the window
// carries a status bar of no size, seen by screen readers only, whose
// notification appears anew with each text. Nothing of it shows on screen.
#pragma once

#include <QString>
#include <QWidget>

namespace desktop {

class Announcer : public QWidget {
    Q_OBJECT
public:
    // A status bar of no size in the window's top-left corner, which owns it.
    explicit Announcer(QWidget *window);

    // The notification appears with text as its name: at once while the window
    // is the active one, else once it is again, after the reader has said
    // where the focus is (a text said while a box closes would be said
    // before that, or cut off by it). A newer text takes the place of one not
    // said yet; an empty text says nothing.
    void Say(const QString &text);

signals:
    // Each text as it is said.
    void Said(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SayWaiting();

    QWidget *notice_;
    QString waiting_;
};

}  // namespace desktop

// Says a short text through the screen reader at once, wherever the focus is:
// the result of a key the player just pressed. Orca speaks a notification
// when it appears and, inside a status bar, by its name alone; so the window
// carries a status bar of no size, seen by screen readers only, whose
// notification appears anew with each text. Nothing of it shows on screen.
#pragma once

#include <QWidget>

namespace desktop {

class Announcer : public QWidget {
    Q_OBJECT
public:
    // A status bar of no size in the window's top-left corner, which owns it.
    explicit Announcer(QWidget *window);

    // The notification appears with text as its name; an empty text says nothing.
    void Say(const QString &text);
    // What the notification said last.
    QString LastText() const;

signals:
    // Each text as it is said.
    void Said(const QString &text);

private:
    QWidget *notice_;
};

}  // namespace desktop

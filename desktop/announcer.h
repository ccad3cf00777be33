// Says a short text through the screen reader at once, wherever the focus is:
// the result of a key the user just pressed. With Qt 6.8 and later, as an
// announcement of the window's status bar of no size, seen by screen readers
// only; Qt 6.4 has no announcements, and there, since orca speaks a
// notification when it appears, that status bar holds a notification that
// appears anew with each text. Nothing of it shows on screen.
#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

class QMessageBox;

namespace desktop {

// Lets the screen reader say the box's text as the box appears. Orca 48, beside
// Qt 6.8, reads no label of fewer than three words in a box, but reads the
// box's description: there it holds the text too. Orca 43 reads the label, and
// would say a description as well. Call it once the box's text is set.
void TellBoxText(QMessageBox &box);
// Lets the screen reader say the new text of a box that stays up with the
// focus inside it, once, by a notice of the box's own. With Qt 6.8 the box
// keeps no description then: orca 48 would say a changed one as well, and
// orca 51 would say it, or not, by how like the last it looks. Call it once
// the new text is set.
void TellNewBoxText(QMessageBox &box);

// Whether the screen reader beside this Qt speaks the new name of the object
// it has as the focus: orca 48, beside Qt 6.8, does; orca 43, beside Qt 6.4,
// does not for a table cell. What such a name says is not announced again.
inline constexpr bool ReaderSaysFocusRename = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

class Announcer : public QWidget {
    Q_OBJECT
public:
    // A status bar of no size in the window's top-left corner, which owns it.
    explicit Announcer(QWidget *window);

    // The text is said at once while the window is the active one, else once
    // it is again, after the reader has said where the focus is (a text said
    // while a box closes would be said before that, or cut off by it). A newer
    // text takes the place of one not said yet; an empty text says nothing;
    // the same text twice is two results, and is said twice.
    void Say(const QString &text);
    // The result of a key whose box opens now: with Qt 6.4 as Say; with Qt 6.8
    // it waits until the window is active again, since orca 48 takes the box's
    // window events before what came just before them, and says the text
    // inside the box.
    void SayBeforeBox(const QString &text);

signals:
    // Each text as it is said.
    void Said(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SayWaiting();

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QWidget *notice_ = nullptr;
#endif
    QString waiting_;
};

}  // namespace desktop

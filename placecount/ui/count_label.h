// The exact count: a right-aligned bold number that looks like a label. A count too long
// for the box is shown in a smaller font, down to the window's own size, and
// beyond that shortened: its head and tail digits with the number of digits. The
// whole value stays in the tooltip and in the text, where a click shows it for
// selecting. "Копировать" in its context menu, and Ctrl+C once a click has
// given it the focus, copy the whole value, every digit, whatever is selected.
// No digit is ever shown wrongly. A screen reader reads it by its caption and
// whole value, announced anew at every SetValue.
#pragma once

#include <QLineEdit>

#include <functional>

class QAction;

namespace placecount {

// Gives widget a "Копировать" action that puts digits() on the clipboard: in
// a context menu of its own, and as Ctrl+C while widget has the focus.
QAction *OfferCopy(QWidget *widget, std::function<QString()> digits);

class CountLabel : public QLineEdit {
    Q_OBJECT
public:
    // caption: what the count is, for a screen reader.
    explicit CountLabel(const QString &caption = QString(), QWidget *parent = nullptr);

    // digits: the exact decimal value.
    void SetValue(const QString &digits);
    // "caption: digits".
    static QString AccessibleText(const QString &caption, const QString &digits);
    // What the label shows while it has no focus, and in which font.
    QString ShownText() const { return Shown().Text; }
    QFont ShownFont() const { return Shown().Font; }

    static constexpr int SmallestPixelSize = 11;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Ctrl+C copies the whole value, not the selection.
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Form {
        QString Text;
        QFont Font;
    };
    Form Shown() const;

    QString caption_;
    QAction *copyAction_;
};

}  // namespace placecount

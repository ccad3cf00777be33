// The width a label, push button or check box needs to show its one-line text
// whole in its own font and style, and a check of a window's named controls
// against the widths they were given.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

#include <initializer_list>

namespace desktop::test {

// A button's text with its frame and the style's margin; the style's wish for a
// push button of at least 80 pixels is taste, not room its text needs.
inline int NeededWidth(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    const QStyle *style = button.style();
    return button.fontMetrics().horizontalAdvance(button.text())
           + style->pixelMetric(QStyle::PM_ButtonMargin, &option, &button)
           + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
}

// A check box's indicator, the gap after it and its text: the style's own hint.
inline int NeededWidth(const QCheckBox &box)
{
    return box.sizeHint().width();
}

// A one-line label's text with its frame and margins: the label's own hint.
inline int NeededWidth(const QLabel &label)
{
    return label.sizeHint().width();
}

// Each named control of the window shows its text whole in its width; all that
// do not are listed in the one failure.
inline void CheckTextsFit(const QWidget &window, std::initializer_list<const char *> names)
{
    QStringList cut;
    for (const char *name : names) {
        const QWidget *control = window.findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY2(control != nullptr, name);
        int needed = 0;
        QString text;
        if (const auto *button = qobject_cast<const QPushButton *>(control)) {
            needed = NeededWidth(*button);
            text = button->text();
        } else if (const auto *box = qobject_cast<const QCheckBox *>(control)) {
            needed = NeededWidth(*box);
            text = box->text();
        } else if (const auto *label = qobject_cast<const QLabel *>(control)) {
            needed = NeededWidth(*label);
            text = label->text();
        } else {
            QFAIL(name);
        }
        qInfo("%s \"%s\": needs %d of %d pixels", name, qPrintable(text), needed, control->width());
        if (needed > control->width())
            cut << QStringLiteral("%1 \"%2\" needs %3 pixels, has %4")
                       .arg(QLatin1String(name), text)
                       .arg(needed)
                       .arg(control->width());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

}  // namespace desktop::test

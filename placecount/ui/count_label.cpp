/*
 * Keeps the whole number as the line edit's text and fits only its drawn form to the box. SetValue
 * stores the digits and announces them; a repaint without focus asks Shown for a font and, if need
 * be, a shortened string, while with focus QLineEdit draws the text itself. Copying reads the
 * stored text, so shortening never reaches the clipboard.
 */
#include "count_label.h"

#include "counter_accessibility.h"

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace placecount {

QAction *OfferCopy(QWidget *widget, std::function<QString()> digits)
{
    auto *copy = new QAction(CountLabel::tr("Копировать"), widget);
    copy->setObjectName(QStringLiteral("copy"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    // digits runs at each trigger, not here, so the copy is of the value held at that moment.
    QObject::connect(copy, &QAction::triggered, widget, [digits = std::move(digits)] {
        QGuiApplication::clipboard()->setText(digits());
    });
    widget->addAction(copy);
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, widget,
                     [widget, copy](QPoint at) {
                         auto *menu = new QMenu(widget);
                         // popup returns at once, so the menu lives on the heap and deletes itself
                         // on closing; the action belongs to widget and outlives it.
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->addAction(copy);
                         menu->popup(widget->mapToGlobal(at));
                     });
    return copy;
}

CountLabel::CountLabel(const QString &caption, QWidget *parent)
    : QLineEdit(parent), caption_(caption), copyAction_(OfferCopy(this, [this] { return text(); }))
{
    setReadOnly(true);
    setFrame(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Selectable by click, but not a stop of the tab order.
    setFocusPolicy(Qt::ClickFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(colours);
    setText(QStringLiteral("0"));
    setAccessibleName(AccessibleText(caption_, text()));
}

QString CountLabel::AccessibleText(const QString &caption, const QString &digits)
{
    return caption + QStringLiteral(": ") + digits;
}

void CountLabel::SetValue(const QString &digits)
{
    setText(digits);
    setToolTip(digits);
    deselect();
    update();
    // Announces even a value equal to the last, for which setAccessibleName alone would stay
    // silent.
    AnnounceName(this, AccessibleText(caption_, digits));
}

CountLabel::Form CountLabel::Shown() const
{
    const QString digits = text();
    const int room = contentsRect().width();
    QFont shrunk = font();
    for (int size = font().pixelSize(); size >= SmallestPixelSize; --size) {
        shrunk.setPixelSize(size);
        if (QFontMetrics(shrunk).horizontalAdvance(digits) <= room)
            return {digits, shrunk};
    }
    // No size fitted, so shrunk is left at the smallest one tried.
    const QFontMetrics metrics(shrunk);
    const QString count = tr(" (%n цифр)", nullptr, static_cast<int>(digits.size()));
    // Keep about twice as many leading digits as trailing ones.
    for (qsizetype kept = digits.size() - 1; kept >= 2; --kept) {
        // With kept at 20 the tail is 6 digits and the head 14; at 2, the least tried, each gets
        // one.
        const qsizetype tail = std::max<qsizetype>(1, kept / 3);
        const QString shortened =
            digits.left(kept - tail) + QChar(0x2026) + digits.right(tail) + count;
        if (metrics.horizontalAdvance(shortened) <= room)
            return {shortened, shrunk};
    }
    // The last resort is returned unmeasured, so it may be wider than the box.
    return {digits.left(1) + QChar(0x2026) + count, shrunk};
}

void CountLabel::keyPressEvent(QKeyEvent *event)
{
    // QLineEdit claims this key for itself before the action's shortcut can fire, and would copy
    // just the selection.
    if (event->matches(QKeySequence::Copy)) {
        copyAction_->trigger();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CountLabel::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    const Form shown = Shown();
    QPainter painter(this);
    painter.setFont(shown.Font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignRight | Qt::AlignVCenter, shown.Text);
}

}  // namespace placecount

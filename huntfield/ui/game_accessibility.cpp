#include "game_accessibility.h"

#include "board_panel.h"
#include "cell_widget.h"
#include "read_only_table.h"
#include "speed_button.h"
#include "treasure_chooser.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

namespace huntfield {

namespace {

// What a screen reader reads of the game's own parts, in the player's language.
QString Spoken(const char *text)
{
    return QCoreApplication::translate("huntfield::GameAccessibility", text);
}

QString MarkAction()
{
    return Spoken(QT_TRANSLATE_NOOP("huntfield::GameAccessibility", "Отметить пустой"));
}

QString AcceptAction()
{
    return Spoken(QT_TRANSLATE_NOOP("huntfield::GameAccessibility", "Принять"));
}

QAccessibleInterface *Interface(QWidget *widget)
{
    return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

BoardPanel *PanelOf(const CellWidget *cell)
{
    return qobject_cast<BoardPanel *>(cell->parentWidget());
}

// Runs act on the widget once control is back in the event loop, and not at
// all if the widget is gone by then (its pending calls go with it): what an
// action brings up, a box or a window, must not run inside the assistive
// tool's request.
template <typename Widget, typename Act>
void Later(Widget *widget, Act act)
{
    QMetaObject::invokeMethod(
        widget, [widget, act] { act(widget); }, Qt::QueuedConnection);
}

// While a box is open the window behind it takes no clicks, so it takes no
// assistive tool's actions either.
bool BlockedByBox(const QWidget *widget)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != widget->window();
}

class CellAccessible final : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit CellAccessible(CellWidget *cell) : QAccessibleWidget(cell, QAccessible::Cell) {}

    CellWidget *Cell() const { return static_cast<CellWidget *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The name says the state; a description saying it again would be read
    // after the name, every time the frame comes to the cell.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Cell()->AccessibleName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        const BoardPanel *panel = PanelOf(Cell());
        s.focused = panel != nullptr && panel->hasFocus() && panel->FocusCell() == Cell();
        return s;
    }

    QStringList actionNames() const override { return {pressAction(), MarkAction()}; }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        if (action == MarkAction())
            return {QStringLiteral("Ctrl+Space"), QStringLiteral("Ctrl+Return")};
        return {};
    }
    void doAction(const QString &action) override
    {
        if ((action != pressAction() && action != MarkAction()) || BlockedByBox(Cell()))
            return;
        const bool ctrl = action == MarkAction();
        Later(Cell(), [ctrl](CellWidget *cell) { emit cell->Clicked(ctrl); });
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return Cell()->Col(); }
    int rowIndex() const override { return Cell()->Row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return Interface(PanelOf(Cell())); }
};

class BoardAccessible final : public QAccessibleWidget, public desktop::ReadOnlyTable {
public:
    explicit BoardAccessible(BoardPanel *panel) : QAccessibleWidget(panel, QAccessible::Table) {}

    BoardPanel *Panel() const { return static_cast<BoardPanel *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Spoken(QT_TRANSLATE_NOOP("huntfield::GameAccessibility", "Игровое поле %1 x %2"))
                .arg(Panel()->BoardWidth())
                .arg(Panel()->BoardHeight());
        if (t == QAccessible::Description && Panel()->Covered())
            return Panel()->CoverText();
        return QAccessibleWidget::text(t);
    }

    // The pause keys' action: pauses a running game, or resumes a paused one.
    QStringList actionNames() const override
    {
        return {Panel()->Covered()
                    ? Spoken(QT_TRANSLATE_NOOP("huntfield::GameAccessibility", "Продолжить"))
                    : Spoken(QT_TRANSLATE_NOOP("huntfield::GameAccessibility", "Пауза"))};
    }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (actionNames().contains(action))
            return {QStringLiteral("Pause"), QStringLiteral("P")};
        return {};
    }
    void doAction(const QString &action) override
    {
        if (!actionNames().contains(action) || BlockedByBox(Panel()))
            return;
        Later(Panel(), [](BoardPanel *panel) { emit panel->PauseRequested(); });
    }

    // The children are the cells of the current board, row by row.
    int childCount() const override { return Panel()->BoardWidth() * Panel()->BoardHeight(); }
    QAccessibleInterface *child(int index) const override
    {
        const int width = Panel()->BoardWidth();
        if (index < 0 || index >= childCount() || width <= 0)
            return nullptr;
        return Interface(Panel()->CellAt(index % width, index / width));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *cell = child != nullptr ? qobject_cast<CellWidget *>(child->object()) : nullptr;
        if (cell == nullptr || Panel()->CellAt(cell->Col(), cell->Row()) != cell)
            return -1;
        return cell->Row() * Panel()->BoardWidth() + cell->Col();
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *c = child(i); c != nullptr && c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        return Panel()->hasFocus() && !Panel()->Covered() ? Interface(Panel()->FocusCell())
                                                          : nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        return Interface(Panel()->CellAt(column, row));
    }
    int columnCount() const override { return Panel()->BoardWidth(); }
    int rowCount() const override { return Panel()->BoardHeight(); }
    QString columnDescription(int column) const override
    {
        return Spoken(QT_TRANSLATE_NOOP("huntfield::GameAccessibility", "Столбец %1"))
            .arg(column + 1);
    }
    QString rowDescription(int row) const override
    {
        return Spoken(QT_TRANSLATE_NOOP("huntfield::GameAccessibility", "Строка %1")).arg(row + 1);
    }
};

// A toolbar button: its press does what a click does, on the count button too,
// which acts as soon as a mouse button goes down on it.
class SpeedButtonAccessible final : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(SpeedButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {}

    SpeedButton *Button() const { return static_cast<SpeedButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return Button()->toolTip();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = Button()->isCheckable();
        s.checked = Button()->isChecked();
        s.pressed = Button()->isDown();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action != pressAction() || BlockedByBox(Button()))
            return;
        Later(Button(), [](SpeedButton *button) { button->Press(); });
    }
};

// The treasure chooser: a pane named by its title, whose action "Принять" does
// what a click on its red surface does.
class ChooserAccessible final : public QAccessibleWidget {
public:
    explicit ChooserAccessible(TreasureChooser *chooser)
        : QAccessibleWidget(chooser, QAccessible::Pane)
    {}

    TreasureChooser *Chooser() const { return static_cast<TreasureChooser *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Chooser()->windowTitle().trimmed();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {AcceptAction()}; }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == AcceptAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return {};
    }
    void doAction(const QString &action) override
    {
        if (action != AcceptAction() || BlockedByBox(Chooser()))
            return;
        Later(Chooser(), [](TreasureChooser *chooser) {
            if (chooser->isVisible())
                chooser->Accept();
        });
    }
};

// The game's boxes: an alert named by the caption. The message is its label's
// text, and only there: a reader speaks an alert's labels and then its
// description, and would say the message twice.
class MessageBoxAccessible final : public QAccessibleWidget {
public:
    explicit MessageBoxAccessible(QMessageBox *box)
        : QAccessibleWidget(box, QAccessible::AlertMessage)
    {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QMessageBox *>(widget())->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

constexpr desktop::AccessibleMaker Makers[] = {
    desktop::MakerOf<CellAccessible, CellWidget>(),
    desktop::MakerOf<BoardAccessible, BoardPanel>(),
    desktop::MakerOf<ChooserAccessible, TreasureChooser>(),
    desktop::MakerOf<SpeedButtonAccessible, SpeedButton>(),
    desktop::MakerOf<MessageBoxAccessible, QMessageBox>(),
};

}  // namespace

std::span<const desktop::AccessibleMaker> GameAccessibles()
{
    return Makers;
}

}  // namespace huntfield

// The one accessibility factory of both programs: which widget gets which
// maker's interface, as tables are added one after another.
#include "accessible_factory.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

class Panel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// Has no maker of its own: Qt asks for its base class next.
class InnerPanel : public Panel {
    Q_OBJECT
public:
    using Panel::Panel;
};

class Meter : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

constexpr desktop::AccessibleMaker First[] = {
    desktop::WidgetWithRole<Panel, QAccessible::Pane>(),
};
constexpr desktop::AccessibleMaker Second[] = {
    desktop::WidgetWithRole<Panel, QAccessible::Table>(),  // Panel has one already
    desktop::WidgetWithRole<Meter, QAccessible::ProgressBar>(),
};

QAccessible::Role RoleOf(QWidget &widget)
{
    return QAccessible::queryAccessibleInterface(&widget)->role();
}

}  // namespace

class AccessibleFactoryTest : public QObject {
    Q_OBJECT
private slots:
    void TablesAddUp()
    {
        QWidget window;
        auto *panel = new Panel(&window);
        auto *inner = new InnerPanel(&window);
        auto *meter = new Meter(&window);
        auto *label = new QLabel(QStringLiteral("text"), &window);

        desktop::InstallAccessibleMakers(First);
        QCOMPARE(RoleOf(*panel), QAccessible::Pane);
        QCOMPARE(RoleOf(*inner), QAccessible::Pane);
        QCOMPARE(RoleOf(*label), QAccessible::StaticText);  // Qt's own

        desktop::InstallAccessibleMakers(Second);
        desktop::InstallAccessibleMakers(Second);
        QCOMPARE(RoleOf(*meter), QAccessible::ProgressBar);
        // Qt keeps a widget's interface once made: a new panel shows the maker in use.
        Panel later(&window);
        QCOMPARE(RoleOf(later), QAccessible::Pane);
    }
};

QTEST_MAIN(AccessibleFactoryTest)
#include "accessible_factory_test.moc"

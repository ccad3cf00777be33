// The one way both programs give their own widget classes the interfaces a
// screen reader sees: a table of classes, each with how to make its interface,
// added to one factory that Qt's accessibility asks.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QWidget>

#include <span>

namespace desktop {

// How to make the accessible interface of a widget whose class is exactly
// Class; Qt asks for a widget's own class first and then for each base class
// in turn, so a subclass without an entry gets its base class's interface.
struct AccessibleMaker {
    const QMetaObject *Class;
    QAccessibleInterface *(*Make)(QWidget *widget);
};

// The maker of an Accessible, made from a Widget *, for the widgets of Widget.
template <typename Accessible, typename Widget>
constexpr AccessibleMaker MakerOf()
{
    return {&Widget::staticMetaObject, [](QWidget *widget) -> QAccessibleInterface * {
                return new Accessible(static_cast<Widget *>(widget));
            }};
}

// The maker of Qt's plain widget interface, with role, for the widgets of Widget.
template <typename Widget, QAccessible::Role role>
constexpr AccessibleMaker WidgetWithRole()
{
    return {&Widget::staticMetaObject, [](QWidget *widget) -> QAccessibleInterface * {
                return new QAccessibleWidget(widget, role);
            }};
}

// From now on Qt makes the interfaces of makers' classes with them, beside
// those added before; a class added before keeps its first maker, so adding
// the same table again does nothing. Every other class keeps Qt's own.
void InstallAccessibleMakers(std::span<const AccessibleMaker> makers);

}  // namespace desktop

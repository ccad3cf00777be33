// Helpers for the offscreen tests of either program's window: a test's main
// that starts the application as the program does, finding a named control,
// quieting the notes the offscreen platform gives on what it cannot do, reading
// every text of a window, and checking the language of its texts.
#pragma once

#include "application_start.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>
#include <QtGlobal>

#include <functional>

// QTEST_MAIN for a test of a program's windows: the application is set up as
// the program sets up its own (desktop::StartWindows with start, the program's
// desktop::ProgramStart), language and accessibility included, before the test
// object is made.
#define DESKTOP_TEST_MAIN(TestObject, start)                                                       \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        desktop::StartWindows(start);                                                              \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

namespace desktop::test {

// The child control of that object name; a missing one ends the test at once.
template <typename T>
T *Find(const QWidget &window, const char *name)
{
    T *control = window.findChild<T *>(QString::fromLatin1(name));
    if (control == nullptr)
        qFatal("no control %s", name);
    return control;
}

// Installed for a test's lifetime: drops only the offscreen platform's notes on
// what it cannot do, which it gives at every box, raise and popup.
class QuietOffscreenPlatform {
public:
    QuietOffscreenPlatform() { Previous() = qInstallMessageHandler(&Handle); }
    ~QuietOffscreenPlatform() { qInstallMessageHandler(Previous()); }
    QuietOffscreenPlatform(const QuietOffscreenPlatform &) = delete;
    QuietOffscreenPlatform &operator=(const QuietOffscreenPlatform &) = delete;

private:
    static QtMessageHandler &Previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.startsWith(QLatin1String("This plugin does not support")))
            return;
        if (QtMessageHandler next = Previous())
            next(type, context, message);
    }
};

inline bool HasRussianLetter(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    return false;
}

// Every text a user reads of the window and its children, and every name,
// description, value and action a screen reader reads of them, each marked by
// where it was found.
inline void CollectTexts(QWidget *window, QMap<QString, QString> &texts)
{
    auto add = [&texts](const QString &where, const QString &text) {
        if (!text.isEmpty())
            texts.insert(where, text);
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        const QString where = QStringLiteral("%1 %2").arg(
            QLatin1String(w->metaObject()->className()), w->objectName());
        add(where + QStringLiteral(" title"), w->windowTitle());
        add(where + QStringLiteral(" tooltip"), w->toolTip());
        if (auto *label = qobject_cast<QLabel *>(w))
            add(where + QStringLiteral(" text"), label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(where + QStringLiteral(" text"), button->text());
        if (auto *browser = qobject_cast<QTextBrowser *>(w)) {
            add(where + QStringLiteral(" page"), browser->toPlainText());
            add(where + QStringLiteral(" page title"), browser->documentTitle());
        }
        for (QAction *action : w->actions()) {
            add(where + QStringLiteral(" action ") + action->objectName(), action->text());
            add(where + QStringLiteral(" action tip ") + action->objectName(), action->toolTip());
        }
    }
    std::function<void(QAccessibleInterface *, const QString &)> walk = [&](QAccessibleInterface *a,
                                                                            const QString &path) {
        if (a == nullptr || !a->isValid())
            return;
        for (const QAccessible::Text t :
             {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
            add(QStringLiteral("%1 text%2").arg(path).arg(t), a->text(t));
        if (QAccessibleActionInterface *actions = a->actionInterface())
            for (const QString &name : actions->actionNames()) {
                add(path + QStringLiteral(" action"), name);
                add(path + QStringLiteral(" action name"), actions->localizedActionName(name));
                add(path + QStringLiteral(" action description"),
                    actions->localizedActionDescription(name));
            }
        for (int i = 0; i < a->childCount(); ++i)
            walk(a->child(i), path + QStringLiteral("/") + QString::number(i));
    };
    walk(QAccessible::queryAccessibleInterface(window),
         QStringLiteral("accessible ") + window->objectName());
}

// The language a language test checks, from EXPECTED_LANGUAGE: "en" or "ru".
inline QString ExpectedLanguage()
{
    return qEnvironmentVariable("EXPECTED_LANGUAGE");
}

// Of the texts gathered over a session (more than `least` of them), none has a
// Russian letter in English, and some do in Russian.
inline void CheckLanguageOfEveryText(const QMap<QString, QString> &texts, qsizetype least)
{
    QVERIFY(texts.size() > least);
    QStringList russian;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        if (HasRussianLetter(it.value()))
            russian << it.key() + QStringLiteral(": ") + it.value().left(80);
    qInfo("%lld texts read, %lld with a Russian letter", static_cast<long long>(texts.size()),
          static_cast<long long>(russian.size()));
    if (ExpectedLanguage() == QLatin1String("en"))
        QVERIFY2(russian.isEmpty(), qPrintable(russian.join(QLatin1Char('\n'))));
    else
        QVERIFY(!russian.isEmpty());
}

}  // namespace desktop::test

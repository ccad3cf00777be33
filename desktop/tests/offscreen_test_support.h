// Helpers for the offscreen tests of either program's window: finding a named
// control, and quieting the notes the offscreen platform gives on what it
// cannot do.
#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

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

}  // namespace desktop::test

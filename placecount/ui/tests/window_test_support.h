// Small helpers shared by the window's tests: finding a named control, and
// quieting the one warning the offscreen platform gives for every box it shows.
#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace placecount::test {

// The child control of that object name; a missing one ends the test at once.
template <typename T>
T *Find(const QWidget &window, const char *name)
{
    T *control = window.findChild<T *>(QString::fromLatin1(name));
    if (control == nullptr)
        qFatal("no control %s", name);
    return control;
}

// Installed for a test case's lifetime: drops only the size-hint warning.
class QuietOffscreenBoxes {
public:
    QuietOffscreenBoxes() { Previous() = qInstallMessageHandler(&Handle); }
    ~QuietOffscreenBoxes() { qInstallMessageHandler(Previous()); }
    QuietOffscreenBoxes(const QuietOffscreenBoxes &) = delete;
    QuietOffscreenBoxes &operator=(const QuietOffscreenBoxes &) = delete;

private:
    static QtMessageHandler &Previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg
            && message == QStringLiteral("This plugin does not support propagateSizeHints()"))
            return;
        if (QtMessageHandler next = Previous())
            next(type, context, message);
    }
};

} // namespace placecount::test

// The command line both programs share. Their own options are -h/--help and
// -v/--version; Qt's own (-platform, -display, -style and the rest) are left for
// QApplication, which takes them out; any other option or argument is refused.
// It is read before QApplication is made, so that --help and --version answer
// without a display.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace desktop {

class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(desktop::CommandLine)
public:
    // Reads the argc arguments of argv, the program's name first; nothing else.
    CommandLine(int argc, const char *const *argv);

    // Whether the program goes on to open its window: neither help nor the
    // version was asked for, and nothing was refused.
    bool OpensWindow() const;

    // Answers a command line that opens no window; a QCoreApplication must
    // exist, so that the texts are in the user's language. Prints the usage
    // with description, or the program's name and version, to standard output
    // and returns 0; or says on standard error what it refuses and how to get
    // help, and returns 2. A refusal comes before help and version.
    int Answer(const QString &description) const;

    // Exit status of a refused command line.
    static constexpr int RefusedStatus = 2;

private:
    QStringList arguments_;
    bool opensWindow_ = false;
};

}  // namespace desktop

#include "application_start.h"

#include "command_line.h"
#include "language_choice.h"

#include <QApplication>
#include <QIcon>

namespace desktop {

void StartWindows(const ProgramStart &start)
{
    InstallUiLanguage(start.Name);
    // Every size of the icon theme's set that the package installs, so a title
    // bar or task switcher on any screen takes a picture drawn for its size
    // instead of a scaled one.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(start.Name).arg(size),
                     QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(start.DesktopId);
    InstallAccessibleMakers(start.Accessibles);
}

int RunProgram(int &argc, char **argv, const ProgramStart &start, const char *description,
               const std::function<std::unique_ptr<QWidget>()> &makeWindow)
{
    // Read before QApplication reaches for the display: --help needs none.
    const CommandLine commandLine(argc, argv);
    if (!commandLine.OpensWindow()) {
        const QCoreApplication app(argc, argv);
        InstallUiLanguage(start.Name);
        return commandLine.Answer(QCoreApplication::translate("main", description));
    }
    QApplication app(argc, argv);
    StartWindows(start);
    const std::unique_ptr<QWidget> window = makeWindow();
    window->show();
    return QApplication::exec();
}

}  // namespace desktop

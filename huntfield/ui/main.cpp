// huntfield: the treasure-hunt puzzle game.
#include "command_line.h"
#include "game_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    // Read before QApplication reaches for the display: --help needs none.
    const desktop::CommandLine commandLine(argc, argv);
    if (!commandLine.OpensWindow()) {
        const QCoreApplication app(argc, argv);
        return commandLine.Answer(QCoreApplication::translate(
            "main", "Златоход, логическая игра: найдите клады, спрятанные на квадратном поле,\n"
                    "не дольше чем за 60 минут."));
    }
    QApplication app(argc, argv);
    // Every size of the icon theme's set, so a title bar or task switcher on any
    // screen takes a picture drawn for its size instead of a scaled one.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/huntfield-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    huntfield::GameWindow window;
    window.show();
    return QApplication::exec();
}

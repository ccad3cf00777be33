// huntfield: the treasure-hunt puzzle game.
#include "game_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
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

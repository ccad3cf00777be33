// huntfield: the treasure-hunt puzzle game.
#include "game_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/huntfield.png")));
    huntfield::GameWindow window;
    window.show();
    return QApplication::exec();
}

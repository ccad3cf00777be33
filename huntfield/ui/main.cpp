// huntfield: the treasure-hunt puzzle game.
#include "tform1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/huntfield.png")));
    huntfield::TForm1 form;
    form.show();
    return QApplication::exec();
}

// placecount: the placement counter.
#include "counter_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    placecount::CounterWindow window;
    window.CentreOnScreen();
    window.show();
    return QApplication::exec();
}

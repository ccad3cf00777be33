#include "counter_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    CounterWindow window;
    window.CentreOnScreen();
    window.show();
    return app.exec();
}

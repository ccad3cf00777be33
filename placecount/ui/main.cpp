// placecount: the placement counter.
#include "counter_window.h"

#include <QApplication>

#include <cstdlib>
#include <thread>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    placecount::CounterWindow window;
    // PLACECOUNT_THREADS limits the cores a run without boxes uses.
    window.SetWorkerCount(placecount::CounterRun::WorkerCountFor(
        std::getenv(placecount::CounterRun::WorkersVariable), std::thread::hardware_concurrency()));
    window.CentreOnScreen();
    window.show();
    return QApplication::exec();
}

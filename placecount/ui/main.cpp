// placecount: the placement counter.
#include "application_start.h"
#include "counter_window.h"

#include <QCoreApplication>
#include <QShortcut>

#include <cstdlib>
#include <memory>
#include <thread>

namespace {

const char *const Description = QT_TRANSLATE_NOOP(
    "main", "Перебирает все размещения k кладов на поле n x n и считает их число,\n"
            "перебором и по формуле.\n"
            "Ctrl+G расширяет окно: справа график числа размещений по числу кладов\n"
            "и времени перебора каждого на этом компьютере.");

std::unique_ptr<QWidget> OpenWindow()
{
    auto window = std::make_unique<placecount::CounterWindow>();
    // Ctrl+Q quits, as in the game and most desktop programs: the window closes
    // as by its close box, a run going or not.
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window.get()),
                     &QShortcut::activated, window.get(), &QWidget::close);
    // PLACECOUNT_THREADS limits the cores a run without boxes uses.
    window->SetWorkerCount(placecount::CounterRun::WorkerCountFor(
        std::getenv(placecount::CounterRun::WorkersVariable), std::thread::hardware_concurrency()));
    window->CentreOnScreen();
    return window;
}

}  // namespace

int main(int argc, char *argv[])
{
    return desktop::RunProgram(argc, argv, placecount::CounterStart(), Description, &OpenWindow);
}

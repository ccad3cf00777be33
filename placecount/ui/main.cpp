// placecount: the placement counter.
#include "command_line.h"
#include "counter_window.h"

#include <QApplication>
#include <QIcon>
#include <QShortcut>

#include <cstdlib>
#include <thread>

int main(int argc, char *argv[])
{
    // Read before QApplication reaches for the display: --help needs none.
    const desktop::CommandLine commandLine(argc, argv);
    if (!commandLine.OpensWindow()) {
        const QCoreApplication app(argc, argv);
        return commandLine.Answer(QCoreApplication::translate(
            "main", "Перебирает все размещения k кладов на поле n x n и считает их число,\n"
                    "перебором и по формуле."));
    }
    QApplication app(argc, argv);
    // The icon the package installs, at every size it ships, so a title bar or
    // task switcher takes the picture drawn for its size.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/placecount-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    placecount::CounterWindow window;
    // Ctrl+Q quits, as in the game and most desktop programs: the window closes
    // as by its close box, a run going or not.
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window),
                     &QShortcut::activated, &window, &QWidget::close);
    // PLACECOUNT_THREADS limits the cores a run without boxes uses.
    window.SetWorkerCount(placecount::CounterRun::WorkerCountFor(
        std::getenv(placecount::CounterRun::WorkersVariable), std::thread::hardware_concurrency()));
    window.CentreOnScreen();
    window.show();
    return QApplication::exec();
}

// huntfield: the treasure-hunt puzzle game.
#include "application_start.h"
#include "game_window.h"

#include <QCoreApplication>

#include <memory>

// Hands the command line, start-up settings and a description to the runner; the window comes as a
// factory because widgets need the application object first.
int main(int argc, char *argv[])
{
    return desktop::RunProgram(
        argc, argv, huntfield::GameStart(),
        QT_TRANSLATE_NOOP(
            "main", "Златоход, логическая игра: найдите клады, спрятанные на квадратном поле,\n"
                    "не дольше чем за 60 минут."),
        [] { return std::make_unique<huntfield::GameWindow>(); });
}

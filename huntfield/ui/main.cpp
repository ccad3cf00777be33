// huntfield: the treasure-hunt puzzle game.
#include "application_start.h"
#include "game_window.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QVersionNumber>

#include <cstring>
#include <memory>

namespace {

// Whether the desktop named in XDG_CURRENT_DESKTOP (a list split by colons) is GNOME.
bool OnGnome()
{
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").toLower().split(':');
    return desktops.contains("gnome");
}

// On GNOME's Wayland mutter draws no frame for a native client, and a Qt
// older than 6.8 then draws its own plain one, with minimise, maximise and
// close buttons that no window flag takes away. Through XWayland mutter draws
// the frame itself and gives it the title only, as the game asks. A Qt from
// 6.8 on draws a GNOME-style frame of its own there (its adwaita decoration)
// and keeps native Wayland. A platform the user names, by QT_QPA_PLATFORM or
// -platform, is left alone. Returns whether it chose XWayland.
bool PreferXWaylandOnOldQt(int argc, char **argv)
{
    if (QVersionNumber::fromString(QLatin1String(qVersion())) >= QVersionNumber(6, 8))
        return false;
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY")
        || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !OnGnome())
        return false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return false;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    const bool chose = PreferXWaylandOnOldQt(argc, argv);
    return desktop::RunProgram(
        argc, argv, huntfield::GameStart(),
        QT_TRANSLATE_NOOP(
            "main", "Златоход, логическая игра: найдите клады, спрятанные на квадратном поле,\n"
                    "не дольше чем за 60 минут."),
        [chose] {
            // Qt has read it: the choice was for this process alone.
            if (chose)
                qunsetenv("QT_QPA_PLATFORM");
            return std::make_unique<huntfield::GameWindow>();
        });
}

// How both programs start: the command line read before any display, the
// language chosen from the desktop's, the window icon and what a screen reader
// sees of the program's widgets, set up the same way in each program and in
// the tests of its windows. What is a program's own comes in a ProgramStart.
#pragma once

#include "accessible_factory.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>

namespace desktop {

// What differs between the programs as their application comes up.
struct ProgramStart {
    // The program's file name: its translations are ":/i18n/<Name>_<language>.qm"
    // and its icons ":/icons/<Name>-<size>.png".
    QString Name;
    // The name of the program's menu entry, without ".desktop": on Wayland the
    // window's application id, by which the desktop finds its icon and name.
    QString DesktopId;
    // The interfaces of the program's own widget classes.
    std::span<const AccessibleMaker> Accessibles;
};

// Sets up the QApplication, which must exist, before the program's first
// window: the program's language (InstallUiLanguage), the window icon at every size
// shipped, the menu entry's name, and start.Accessibles. Call once.
void StartWindows(const ProgramStart &start);

// The whole run of a program from its main. Reads the command line first, so
// that one that opens no window is answered on a QCoreApplication, with no
// display, in the user's language (description is a QT_TRANSLATE_NOOP text of
// the context "main"); its status is returned. Otherwise makes the
// QApplication, sets it up (StartWindows), shows the window makeWindow makes
// and runs the event loop until the program quits; returns the loop's status.
int RunProgram(int &argc, char **argv, const ProgramStart &start, const char *description,
               const std::function<std::unique_ptr<QWidget>()> &makeWindow);

}  // namespace desktop

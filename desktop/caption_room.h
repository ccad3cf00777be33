// Room for a window's caption: the least client width at which a window manager
// shows a caption whole in its title bar, beside the bar's buttons, and a
// message box that keeps at least that width.
#pragma once

#include <QString>

class QMessageBox;

namespace desktop {

// The least client width, in pixels, at which openbox's default theme shows
// the caption whole: the caption in its bold 8-point title font and, beside it,
// the window icon, iconify, maximize and close buttons with their padding.
int CaptionRoom(const QString &caption);

// Gives the box at least the caption's room, whatever its text and buttons ask.
// Call it after the box's title is set.
void FitCaption(QMessageBox &box);

}  // namespace desktop

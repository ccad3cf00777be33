// The fonts of the game window. The labels ask for "Arial" (fontconfig maps it to
// Liberation Sans, which has the same metrics); sizes are in pixels.
#pragma once

#include <QFont>

namespace huntfield {

// Bold Arial whose character height, the em without the internal leading, is
// charHeight pixels.
QFont LabelFont(int charHeight);

// Bold Arial for the number on an opened cell: its whole character cell,
// ascent plus descent, is 32 pixels.
QFont CellNumberFont();

}  // namespace huntfield

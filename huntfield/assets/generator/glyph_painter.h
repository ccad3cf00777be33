// The toolbar glyphs and the application icon. Each function returns the
// finished picture at its exact size; all but the icon are opaque RGB, and the
// bottom-left pixel of each glyph holds the colour the button treats as
// transparent.
#pragma once

#include <QColor>
#include <QImage>

namespace huntfield::assets {

// The main window's background: the strips' background and the colour every
// keyed glyph is finally seen on.
inline const QColor WindowColour{0x78, 0x90, 0x78};

// Each glyph comes at `scale` times its size (1, 2 or 3), drawn afresh at that
// resolution for high-density screens.

// Strips of four 39 x 39 frames (156 x 39): normal and disabled in colour,
// pressed and held down greyed, on the window colour.
QImage StartStrip(int scale);
QImage NewSizeStrip(int scale);
QImage HelpStrip(int scale);
QImage ExitStrip(int scale);

// 39 x 39: the treasure chest on magenta.
QImage NumTreasuresGlyph(int scale);
// 32 x 32: a stop sign in a 16-colour palette, black corners. Its letters are
// pixel art: at a larger scale each of their pixels is a square block.
QImage StopGlyph(int scale);
// 32 x 32: a light bulb on light grey #CCCCCC.
QImage HintGlyph(int scale);
// size x size with alpha (64 for the window): the chest on a piece of the game
// board.
QImage ApplicationIcon(int size);

}  // namespace huntfield::assets

// The treasure chest motif, shared by the treasure cell, the treasure-count glyph
// and the application icon so that all three show the same chest.
#pragma once

class QPainter;

namespace huntfield::assets {

// Paints the closed wooden chest, seen obliquely from above, in a 48 x 48 design
// square (the painter's current coordinates): the chest with its soft shadow
// covers about x 5..44, y 7..44, the middle three quarters of the square.
// Paints nothing outside the chest and, when asked for, its shadow.
void PaintChest(QPainter &p, bool withShadow = true);

}  // namespace huntfield::assets

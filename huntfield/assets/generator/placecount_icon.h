// The application icon of placecount, the placement counter: a stack of small
// fields, each with its own placement of treasures, as the counter lists them.
#pragma once

#include <QImage>

namespace huntfield::assets {

// size x size with alpha, for any size from 16 up.
QImage PlacecountIcon(int size);

}  // namespace huntfield::assets

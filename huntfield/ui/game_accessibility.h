// What a screen reader sees of the game, through Qt's accessibility (AT-SPI on
// Linux): the board panel as a table of BoardHeight rows and BoardWidth columns,
// whose action pauses and resumes a game as the pause keys do;
// each cell named by its column and row with its state in words, a plain click
// as its default action and a Ctrl+click as its second; each toolbar button
// with a press that does what a click does; the treasure chooser with the
// action "Принять", which does what a click on it does; the game's message
// boxes as alerts named by their caption, whose label carries the message.
// While a box is open, the window behind it refuses these actions, as it
// refuses clicks.
#pragma once

#include "accessible_factory.h"

#include <span>

namespace huntfield {

// The makers of these interfaces, for the game's start to install.
std::span<const desktop::AccessibleMaker> GameAccessibles();

}  // namespace huntfield

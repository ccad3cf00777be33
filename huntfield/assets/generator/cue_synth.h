// The game's six sound cues, synthesised from sine partials and seeded noise so
// that regenerating them gives the same samples every time.
#pragma once

#include <vector>

namespace huntfield::assets {

inline constexpr int CueSampleRate = 22050;

// Each returns mono samples at CueSampleRate, peak about 0.8, shorter than one
// second, starting and ending in silence (short fades, so playback never clicks).
std::vector<double> NewGameCue();   // a rising arpeggio: a game begins
std::vector<double> ClickCue();     // a short wooden tick: a cell is opened
std::vector<double> TreasureCue();  // a plop and a bright chime: a treasure found
std::vector<double> QuestCue();     // a short fanfare: every treasure found
std::vector<double> GameOverCue();  // a falling, sagging line: the hour is up
std::vector<double> EndCue();       // two falling notes: the game was stopped

}  // namespace huntfield::assets

// The enumerator's way out: the log, the grid, the boxes and the progress, as
// the enumerator sees them. CounterRun is the one in the program.
#pragma once

#include "log_entry.h"

#include <cstdint>
#include <string>

namespace placecount {

enum class BoxAnswer { Ok, Stop };

class PlacementView {
public:
    virtual ~PlacementView() = default;
    // Appends the whole entries (EntryLines) of the run's placements to the log,
    // in order, and gives how many were taken: fewer than run.Count only when
    // the log has no room for the next one, and then the enumeration fails.
    virtual std::int64_t AppendPlacements(const PlacementRun &run) = 0;
    // Field shows a new placement: for every placement with boxes, before each
    // KeepGoing and at the end without them. Never draws inside the call.
    virtual void RepaintField() = 0;
    // Whether every placement is to be shown in a box; asked once, at the start.
    virtual bool OneAtATime() const = 0;
    // A modal box with the text, one OK button, and a second "Остановить" when
    // offerStop; returns once it is closed. Enter, Escape and the close box
    // mean Ok.
    virtual BoxAnswer ShowModalBox(const std::string &text, bool offerStop) = 0;
    // Called often during a run without boxes (every few thousand placements,
    // well under a millisecond of work) with the placements reported so far,
    // each of them logged and the last one marked in Field. False cancels the
    // enumeration there.
    virtual bool KeepGoing(std::int64_t done) = 0;
    // Tells the user why the enumeration failed (the log refused an entry).
    virtual void ShowError(const std::string &text) = 0;
};

}  // namespace placecount

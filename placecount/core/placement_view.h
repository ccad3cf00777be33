// The window as the enumerator sees it.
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
    // Asks for the grid to be redrawn from Field later; never draws inside the
    // call. Called whenever Field shows a new placement: for every placement
    // with boxes, before each KeepGoing and at the end without them.
    virtual void RepaintField() = 0;
    // Whether "Показывать по 1 размещению" is ticked.
    virtual bool OneAtATime() const = 0;
    // Modal box with one OK button, and a second "Остановить" when offerStop.
    // Enter, Escape and the close box mean Ok.
    virtual BoxAnswer ShowModalBox(const std::string &text, const std::string &caption,
                                   bool offerStop) = 0;
    // Called often during a run without boxes (every few thousand placements,
    // well under a millisecond of work) with placements reported so far, each of
    // them logged and the last one marked in Field; total is the run's count,
    // INT64_MAX when larger. False cancels the enumeration.
    virtual bool KeepGoing(std::int64_t done, std::int64_t total) = 0;
    // Tells the user why the enumeration failed (the log refused an entry).
    virtual void ShowError(const std::string &text) = 0;
};

} // namespace placecount

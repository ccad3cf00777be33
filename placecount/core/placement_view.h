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
    // Appends the placement's whole entry (EntryLines) to the log. False when the
    // log has no room for it: nothing was appended and the enumeration fails.
    virtual bool AppendPlacement(const PlacementRef &placement) = 0;
    // Asks for the grid to be redrawn from Field later; never draws inside the call.
    virtual void RepaintField() = 0;
    // Whether "Показывать по 1 размещению" is ticked.
    virtual bool OneAtATime() const = 0;
    // Modal box with one OK button, and a second "Остановить" when offerStop.
    // Enter, Escape and the close box mean Ok.
    virtual BoxAnswer ShowModalBox(const std::string &text, const std::string &caption,
                                   bool offerStop) = 0;
    // Called often during a run without boxes (at least every few milliseconds of
    // work) with placements reported so far; false cancels the enumeration.
    virtual bool KeepGoing(std::int64_t done, std::int64_t total) = 0;
    // Tells the user why the enumeration failed (the log refused an entry).
    virtual void ShowError(const std::string &text) = 0;
};

} // namespace placecount

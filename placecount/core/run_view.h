// The window as a run of the counter sees it: what the run shows. The run calls
// it from the thread that calls CounterRun, never from its workers, and no
// call waits for the user.
#pragma once

#include "binomial.h"
#include "core_text.h"
#include "log_entry.h"

#include <cstdint>

namespace placecount {

// How the user closed a box of the run: Stop only by "Остановить"; Enter,
// Escape and the close box mean Ok.
enum class BoxAnswer { Ok, Stop };

// The caption of every box of a run and of its progress.
inline constexpr char BoxCaption[] = "Variants";

class RunView {
public:
    virtual ~RunView() = default;
    // A run begins: the commands take no input until ShowRunEnded, but the
    // window can still be closed and what it shows read; the log is to have
    // room for the widest lines, the worded one in the window's language.
    virtual void ShowRunStarted(const WidestLines &widest) = 0;
    // The run is over: the commands take input again, and its progress and any
    // box of it are gone.
    virtual void ShowRunEnded() = 0;
    // Opens a box captioned BoxCaption with the text, an OK button and, when
    // offerStop, "Остановить", and returns at once; once it is closed the
    // window hands the answer to CounterRun::AnswerBox, Stop only for
    // "Остановить". Meanwhile the window shows what ShowLog and ShowField
    // last asked for. The run has at most one box up; ShowRunEnded closes it.
    virtual void ShowBox(const CoreText &text, bool offerStop) = 0;
    // The log has changed: the log view is to show its rows as they are.
    virtual void ShowLog() = 0;
    // Field holds another placement: the grid is to be repainted from it,
    // later, not inside the call.
    virtual void ShowField() = 0;
    // done of total placements after elapsedMs of the run; total may be past 64 bits.
    virtual void ShowProgress(std::int64_t done, const BigInt &total, std::int64_t elapsedMs) = 0;
    // The placements of a run that went to its end.
    virtual void ShowCount(std::int64_t count) = 0;
};

}  // namespace placecount

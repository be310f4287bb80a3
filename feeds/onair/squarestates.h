#pragma once
// The state of a grid square for the on-air markers: heard only, new (a log
// is loaded and the square is not in it), worked or confirmed, per band.
// The worked-grid log model answers through this interface when a log is
// loaded; without one, LiveWorkedSquares answers "heard" for every square
// except those logged in WSJT-X during this run.

#include "need.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace onair {

enum class SquareState { Heard, New, Worked, Confirmed };

// A station heard or spotted, as the log is asked about it.
struct StationKey {
    std::string_view call;
    std::string_view square;  // four characters upper case, or empty when not known
    std::string_view band;    // "20m", or empty
    logbook::ModeClass mode = logbook::ModeClass::Any;
};

// A contact another program just logged (WSJT-X's QSO Logged or Logged ADIF).
struct LoggedContact {
    std::string square;  // four characters upper case
    std::string band;    // "20m", or empty when not known
    std::string call, mode;
    std::string when;    // "YYYYMMDDHHMM" UTC, or empty
};

class SquareStates {
public:
    virtual ~SquareStates() = default;
    // square: four characters upper case ("FN42"); band: "20m", or empty when not known.
    virtual SquareState StateOf(std::string_view square, std::string_view band) const = 0;
    // A contact just logged (WSJT-X's QSO Logged): the square is worked from now on.
    // Only the state changes: no log file is ever written.
    virtual void AddWorked(std::string_view square, std::string_view band) = 0;
    // The same for a contact whose details are known; a loaded log counts it too.
    virtual void AddLogged(const LoggedContact& contact) { AddWorked(contact.square, contact.band); }
    // Whether the loaded log needs the station, and why; nothing without a log.
    virtual std::optional<logbook::NeedResult> NeedOf(const StationKey&) const { return std::nullopt; }
};

// A need as the markers colour it: any new thing is new, worked but not
// confirmed is worked, the rest confirmed.
SquareState StateOfNeed(logbook::Need need);
// The station's colour: from the log's need when it answers, else from its square.
SquareState StationState(const SquareStates& states, const StationKey& station);

class LiveWorkedSquares : public SquareStates {
public:
    SquareState StateOf(std::string_view square, std::string_view band) const override;
    void AddWorked(std::string_view square, std::string_view band) override;

private:
    std::set<std::pair<std::string, std::string>, std::less<>> worked_;
};

} // namespace onair

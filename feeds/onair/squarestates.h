#pragma once
// The state of a grid square for the on-air markers: heard only, new (a log
// is loaded and the square is not in it), worked or confirmed, per band.
// The worked-grid log model answers through this interface when a log is
// loaded; without one, LiveWorkedSquares answers "heard" for every square
// except those logged in WSJT-X during this run.

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace onair {

enum class SquareState { Heard, New, Worked, Confirmed };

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
};

class LiveWorkedSquares : public SquareStates {
public:
    SquareState StateOf(std::string_view square, std::string_view band) const override;
    void AddWorked(std::string_view square, std::string_view band) override;

private:
    std::set<std::pair<std::string, std::string>, std::less<>> worked_;
};

} // namespace onair

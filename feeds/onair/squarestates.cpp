/*
 * Answers a square's state from the contacts logged in this run, and turns a log's need into the
 * state shown when there is one.
 */
#include "squarestates.h"

namespace onair {

SquareState LiveWorkedSquares::StateOf(std::string_view square, std::string_view band) const
{
    // The band must match exactly: a contact stored with no band does not mark its square worked
    // on 20m.
    return worked_.count(std::pair<std::string, std::string>(square, band)) ? SquareState::Worked : SquareState::Heard;
}

void LiveWorkedSquares::AddWorked(std::string_view square, std::string_view band)
{
    if (square.size() >= 4)
        worked_.emplace(std::string(square.substr(0, 4)), std::string(band));
}

SquareState StateOfNeed(logbook::Need need)
{
    switch (need) {
    case logbook::Need::Unconfirmed: return SquareState::Worked;
    case logbook::Need::NotNeeded: return SquareState::Confirmed;
    default: return SquareState::New;
    }
}

SquareState StationState(const SquareStates& states, const StationKey& station)
{
    if (const auto need = states.NeedOf(station))
        return StateOfNeed(need->need);
    return station.square.empty() ? SquareState::Heard : states.StateOf(station.square, station.band);
}

} // namespace onair

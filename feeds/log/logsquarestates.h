#pragma once
// The loaded log answering for the on-air markers: a heard station's square is
// new, worked or confirmed on its band as the log (and the contacts WSJT-X logged
// in this run) says. Without a log, every square is only heard.

#include "squarestates.h"
#include "gridlog.h"
#include "need.h"

#include <map>
#include <optional>

class LogFollower;

class LogSquareStates : public onair::SquareStates {
public:
    explicit LogSquareStates(LogFollower& log) : log_(log) {}
    onair::SquareState StateOf(std::string_view square, std::string_view band) const override;
    void AddWorked(std::string_view square, std::string_view band) override;
    // Counted in the loaded log as well: its squares, counts and hover texts.
    void AddLogged(const onair::LoggedContact& contact) override;
    // Whether the log needs a station (NeedClassifier), for the award chosen; nothing without a log.
    std::optional<logbook::NeedResult> NeedOf(const onair::StationKey& station) const override;
    // The log or its filter changed: the squares per band are made again when asked.
    void forget()
    {
        byBand_.clear();
        needs_.reset();
    }

private:
    LogFollower& log_;
    onair::LiveWorkedSquares live_;
    mutable std::map<int, logbook::SquareStates> byBand_;  // band index, -1 every band
    // Made when first asked, for the log it was made from (its address and size).
    struct Needs {
        const logbook::GridLog* log;
        long contacts;
        logbook::NeedClassifier classifier;
    };
    mutable std::optional<Needs> needs_;
};

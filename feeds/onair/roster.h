#pragma once
// The roster: what is heard now, one row a station — WSJT-X's decodes of the
// last cycles and the cluster's recent spots — each with what the log says of
// it, sorted by need (the most valuable first) then by time (newest first).
// A station both decoded and spotted on a band is one row, the decode's.
// Pure C++; times are UTC seconds given by the caller.

#include "heardstations.h"
#include "spotlist.h"
#include "squarestates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace onair {

struct RosterRow {
    enum class Source { Decode, Spot };
    Source source = Source::Decode;
    std::string call, locator, band;
    bool placed = false;       // latitude and longitude hold a place
    bool approximate = false;  // the place is the entity's, not the station's square
    double latitude = 0, longitude = 0;
    bool cq = false;           // a WSJT-X CQ caller that can be answered
    std::int64_t heardAt = 0;
    int snr = 0;               // decodes
    double frequencyKHz = 0;   // spots
    std::string comment;       // spots
    std::optional<logbook::NeedResult> need;  // none without a log
    const logbook::Entity* entity = nullptr;  // from the call, with or without a log
    int cqZone = 0;
};

struct RosterFilter {
    bool neededOnly = false;  // rows the log needs (worked but not confirmed included)
    std::string band;         // empty: every band
    bool cqOnly = false;      // WSJT-X CQ callers only
};

// Needed before not needed, and within a need, a rarer thing first; rows without a
// log's answer after every answered one.
int NeedRank(const std::optional<logbook::NeedResult>& need);
bool IsNeeded(const std::optional<logbook::NeedResult>& need);

// Whether a row (its need already asked) passes the filter.
bool Passes(const RosterRow& row, const RosterFilter& filter);

// The rows of the stations heard within `maxAge` seconds and the spots received
// within it, that pass the filter.
// `countries` names the entity and zone of each call (none: only the log's answer does).
std::vector<RosterRow> MakeRoster(const HeardStations& heard, const SpotList& spots, const SquareStates& states,
                                  const RosterFilter& filter, std::int64_t now, std::int64_t maxAge,
                                  const logbook::CountryFile* countries = nullptr);

} // namespace onair

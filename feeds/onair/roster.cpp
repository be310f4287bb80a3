/*
 * Merges heard stations and cluster spots into one filtered, sorted list of rows. MakeRoster takes
 * the decodes first, remembers their calls and bands, then adds only the spots not among them;
 * both kinds go through the same step, which asks the log and finds the entity. Nothing is kept
 * between calls: the rows are built afresh from the arguments.
 */
#include "roster.h"

#include <algorithm>
#include <set>

namespace onair {

namespace {
// One past NotNeeded, so rows without an answer sort last; this holds only while NotNeeded is the
// highest value of Need.
constexpr int kNoAnswer = int(logbook::Need::NotNeeded) + 1;

// WSJT-X's modes are data modes; a spot's mode is not known here.
StationKey keyOf(const RosterRow& row, logbook::ModeClass mode)
{
    // The key holds views into the row, so it must not outlive it. A locator is cut to its square,
    // IO91wm to IO91.
    return {row.call, row.locator.size() >= 4 ? std::string_view(row.locator).substr(0, 4) : std::string_view(), row.band, mode};
}
} // namespace

int NeedRank(const std::optional<logbook::NeedResult>& need) { return need ? int(need->need) : kNoAnswer; }

bool IsNeeded(const std::optional<logbook::NeedResult>& need) { return need && need->need != logbook::Need::NotNeeded; }

bool Passes(const RosterRow& row, const RosterFilter& filter)
{
    return (filter.band.empty() || row.band == filter.band) && (!filter.cqOnly || row.cq) && (!filter.neededOnly || IsNeeded(row.need));
}

std::vector<RosterRow> MakeRoster(const HeardStations& heard, const SpotList& spots, const SquareStates& states,
                                  const RosterFilter& filter, std::int64_t now, std::int64_t maxAge,
                                  const logbook::CountryFile* countries)
{
    std::vector<RosterRow> rows;
    std::set<std::pair<std::string_view, std::string_view>> decoded;  // call and band
    const auto keep = [&](RosterRow& row, logbook::ModeClass mode) {
        // The band and CQ tests of Passes are made early here, to spare the log a question about a
        // row that would be dropped anyway.
        if ((!filter.band.empty() && row.band != filter.band) || (filter.cqOnly && !row.cq))
            return;  // asked nothing of the log
        row.need = states.NeedOf(keyOf(row, mode));
        if (!Passes(row, filter))
            return;
        if (row.need && row.need->entity) {
            row.entity = row.need->entity;
            row.cqZone = row.need->cqZone;
        } else if (countries) {
            if (const auto place = countries->Locate(row.call)) {
                row.entity = place->entity;
                row.cqZone = place->cqZone;
            }
        }
        rows.push_back(std::move(row));
    };
    for (const HeardStation& s : heard.Stations()) {
        if (now - s.heardAt > maxAge)
            continue;
        // Recorded before filtering, so a decode that is dropped still keeps the spot of the same
        // call and band out.
        decoded.insert({s.call, s.band});
        if (filter.cqOnly && !(s.cq && s.answerable))
            continue;
        RosterRow row;
        row.source = RosterRow::Source::Decode;
        row.call = s.call;
        row.locator = s.grid;
        row.band = s.band;
        row.placed = !s.grid.empty() || s.approximate;
        row.approximate = s.approximate;
        row.latitude = s.latitude;
        row.longitude = s.longitude;
        row.cq = s.cq && s.answerable;
        row.heardAt = s.heardAt;
        row.snr = s.decode.snr;
        keep(row, logbook::ModeClass::Digital);
    }
    if (!filter.cqOnly) {
        for (const PlacedSpot& p : spots.All()) {
            if (now - p.receivedAt > maxAge || decoded.count({p.spot.call, p.band}))
                continue;
            RosterRow row;
            row.source = RosterRow::Source::Spot;
            row.call = p.spot.call;
            // A country's position says nothing of the station's real square, so its locator is
            // left out and the log is not asked about a wrong square.
            row.locator = p.source == PlaceSource::Country ? std::string() : p.locator;
            row.band = p.band;
            row.placed = p.source != PlaceSource::Unknown;
            row.approximate = p.source == PlaceSource::Country;
            row.latitude = p.latitude;
            row.longitude = p.longitude;
            row.heardAt = p.receivedAt;
            row.frequencyKHz = p.spot.frequencyKHz;
            row.comment = p.spot.comment;
            keep(row, logbook::ModeClass::Any);
        }
    }
    // Stability puts a decode before a spot of equal need and time.
    std::stable_sort(rows.begin(), rows.end(), [](const RosterRow& a, const RosterRow& b) {
        const int ra = NeedRank(a.need), rb = NeedRank(b.need);
        return ra != rb ? ra < rb : a.heardAt > b.heardAt;
    });
    return rows;
}

} // namespace onair

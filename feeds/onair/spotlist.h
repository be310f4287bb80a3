#pragma once
// The cluster's spots as the map and the panel show them: each placed where
// the DX's location is best known (a locator in the spot, else the square
// last heard from that call through WSJT-X, else the country of its prefix),
// newest first, bounded in number, filtered by band. Pure C++.

#include "cluster_protocol.h"
#include "countryfile.h"
#include "heardstations.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace onair {

enum class PlaceSource { Locator, Heard, Country, Unknown };

struct PlacedSpot {
    cluster::Spot spot;
    std::string band;          // "20m", or empty outside the bands
    PlaceSource source = PlaceSource::Unknown;
    double latitude = 0, longitude = 0;
    std::string locator;       // the square, or the six-character locator of the country's position
    std::string country;       // the country's name, when known
    std::int64_t receivedAt = 0;
    std::uint64_t serial = 0;  // the list's count of spots added, this one's: newer spots have higher ones
};

class SpotList {
public:
    static constexpr std::size_t kMaxSpots = 500;

    // Places the spot and puts it first; the same call on the same band
    // replaces its older spot.
    const PlacedSpot& Add(const cluster::Spot& spot, std::int64_t now, const HeardStations& heard,
                          const logbook::CountryFile* countries);
    // Newest first; an empty band gives every spot.
    std::vector<const PlacedSpot*> Filtered(std::string_view band) const;
    const std::deque<PlacedSpot>& All() const { return spots_; }
    void Clear() { spots_.clear(); }

private:
    std::deque<PlacedSpot> spots_;
    std::uint64_t added_ = 0;
};

} // namespace onair

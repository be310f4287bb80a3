/*
 * Keeps the cluster's spots newest first and gives each its place when it is added; a square heard
 * later does not move a spot already listed. Pointers and references handed out lead into the
 * deque, so they hold only until the next Add or Clear.
 */
#include "spotlist.h"

#include "locator.h"

#include <algorithm>

namespace onair {

const PlacedSpot& SpotList::Add(const cluster::Spot& spot, std::int64_t now, const HeardStations& heard,
                                const logbook::CountryFile* countries)
{
    PlacedSpot placed;
    placed.spot = spot;
    placed.band = cluster::BandOf(spot.frequencyKHz);
    placed.receivedAt = now;
    placed.serial = ++added_;
    const HeardStation* station = heard.Find(spot.call);
    const auto country = countries ? countries->Locate(spot.call) : std::nullopt;
    if (country)
        placed.country = country->entity->name;
    // A heard station without a grid is passed over below, since its position may be only its
    // entity's.
    if (!spot.dxGrid.empty() && SquareCentre(spot.dxGrid, placed.latitude, placed.longitude)) {
        placed.source = PlaceSource::Locator;
        placed.locator = spot.dxGrid;
    } else if (station && !station->grid.empty()) {
        placed.source = PlaceSource::Heard;
        placed.latitude = station->latitude;
        placed.longitude = station->longitude;
        placed.locator = station->grid;
    } else if (country) {
        placed.source = PlaceSource::Country;
        placed.latitude = country->latitude;
        placed.longitude = country->longitude;
        geodesy::LatLongToLocator(placed.locator, country->latitude, country->longitude);
    }
    // Erased before the size check, so at 500 spots a replacement pushes out no other, while a new
    // call drops the oldest.
    std::erase_if(spots_, [&](const PlacedSpot& s) { return s.spot.call == spot.call && s.band == placed.band; });
    if (spots_.size() >= kMaxSpots)
        spots_.pop_back();
    spots_.push_front(std::move(placed));
    return spots_.front();
}

std::vector<const PlacedSpot*> SpotList::Filtered(std::string_view band) const
{
    std::vector<const PlacedSpot*> out;
    // A spot outside the bands has an empty band and shows only when no band is asked for.
    for (const PlacedSpot& s : spots_)
        if (band.empty() || s.band == band)
            out.push_back(&s);
    return out;
}

} // namespace onair

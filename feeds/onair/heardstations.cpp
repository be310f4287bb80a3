/*
 * Keeps a bounded list of heard stations, one entry per call, refreshed by each decode that yields
 * a station. Add fills or updates an entry, PlaceApproximately gives a position to one still
 * without a square, and Expire removes those unheard for too long. The times passed to Add, Expire
 * and Opacity must come from the same clock.
 */
#include "heardstations.h"

#include <algorithm>

namespace onair {

bool SquareCentre(std::string_view s, double& latitude, double& longitude)
{
    if (!wsjtx::IsGridToken(s))
        return false;
    // JO31 gives 9 * 20 + 3 * 2 - 180 + 1 = 7 east and 14 * 10 + 1 - 90 + 0.5 = 51.5 north; the
    // added 1 and 0.5 move from the south-west corner to the centre.
    longitude = (s[0] - 'A') * 20 + (s[2] - '0') * 2 - 180 + 1;
    latitude = (s[1] - 'A') * 10 + (s[3] - '0') - 90 + 0.5;
    return true;
}

bool HeardStations::Add(const wsjtx::Decode& decode, const std::string& instance, std::string_view band, std::int64_t now)
{
    const auto station = wsjtx::StationFromText(decode.message.value);
    if (!station)
        return false;
    auto it = std::find_if(stations_.begin(), stations_.end(), [&](const HeardStation& s) { return s.call == station->call; });
    // A station new to the list without a square is kept only when it calls CQ
    // (it can be answered, and placed once its square is known).
    if (station->grid.empty() && it == stations_.end() && !station->cq)
        return false;
    if (it == stations_.end()) {
        if (stations_.size() >= kMaxStations)
            stations_.erase(std::min_element(stations_.begin(), stations_.end(),
                                             [](const HeardStation& a, const HeardStation& b) { return a.heardAt < b.heardAt; }));
        stations_.emplace_back();
        // Taken afresh, because erasing and appending both invalidate the earlier iterator.
        it = stations_.end() - 1;
        it->call = station->call;
    }
    // A decode without a square leaves the earlier square and position in place.
    if (!station->grid.empty()) {
        it->grid = station->grid;
        it->approximate = false;
        SquareCentre(it->grid, it->latitude, it->longitude);
    }
    it->band = std::string(band);
    it->cq = station->cq;
    it->heardAt = now;
    it->instance = instance;
    it->decode = decode;
    // Undoes ForgetDecodes for this station, as the decode just stored is a new one.
    it->answerable = true;
    return true;
}

bool HeardStations::PlaceApproximately(std::string_view call, double latitude, double longitude)
{
    auto it = std::find_if(stations_.begin(), stations_.end(), [&](const HeardStation& s) { return s.call == call; });
    if (it == stations_.end() || !it->grid.empty())
        return false;
    it->latitude = latitude;
    it->longitude = longitude;
    it->approximate = true;
    return true;
}

void HeardStations::ForgetDecodes()
{
    for (HeardStation& s : stations_)
        s.answerable = false;
}

bool HeardStations::Expire(std::int64_t now, int fadeSeconds)
{
    const auto before = stations_.size();
    // With a fade of 900 seconds, a station heard at 1000 goes at 1900, just as its opacity
    // reaches 0.
    std::erase_if(stations_, [&](const HeardStation& s) { return now - s.heardAt >= fadeSeconds; });
    return stations_.size() != before;
}

const HeardStation* HeardStations::Find(std::string_view call) const
{
    for (const HeardStation& s : stations_)
        if (s.call == call)
            return &s;
    return nullptr;
}

double HeardStations::Opacity(std::int64_t heardAt, std::int64_t now, int fadeSeconds)
{
    // Also keeps the division below from dividing by zero.
    if (fadeSeconds <= 0)
        return 1;
    const double age = static_cast<double>(std::max<std::int64_t>(0, now - heardAt));
    return std::clamp(1 - age / fadeSeconds, 0.0, 1.0);
}

} // namespace onair

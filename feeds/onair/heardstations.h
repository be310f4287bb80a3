#pragma once
// The stations heard through WSJT-X, for the map: each call with the square
// it last sent, whether it last called CQ, when it was last heard, and that
// decode (a Reply must name it exactly). Stations fade out and are dropped
// after a set time; the list is bounded, the longest unheard going first.
// Pure C++: times are UTC seconds given by the caller.

#include "decodetext.h"
#include "wsjtx_protocol.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace onair {

constexpr int kDefaultFadeSeconds = 15 * 60;

struct HeardStation {
    std::string call, grid, band;
    double latitude = 0, longitude = 0;  // the square's centre
    bool cq = false;
    std::int64_t heardAt = 0;
    std::string instance;  // the WSJT-X instance that decoded it
    wsjtx::Decode decode;  // its last decode
    bool answerable = true;  // that decode is still in WSJT-X's window
    bool approximate = false;  // no square yet: placed at its entity's position
};

class HeardStations {
public:
    static constexpr std::size_t kMaxStations = 2000;

    // A decode from an instance on a band. A station with a square is placed
    // (or moved) there; one without refreshes the station already listed
    // under its call, and is listed without a place (grid empty, not drawn)
    // when it calls CQ. True when the list changed.
    bool Add(const wsjtx::Decode& decode, const std::string& instance, std::string_view band, std::int64_t now);
    // A station without a square placed at its entity's position (marked
    // approximate) until a square of its own arrives. False when it has one.
    bool PlaceApproximately(std::string_view call, double latitude, double longitude);
    // Drops the stations not heard for fadeSeconds. True when any went.
    bool Expire(std::int64_t now, int fadeSeconds);
    void Clear() { stations_.clear(); }
    // WSJT-X cleared its window: no decode of before can be answered.
    void ForgetDecodes();

    const std::vector<HeardStation>& Stations() const { return stations_; }
    const HeardStation* Find(std::string_view call) const;

    // 1 when just heard, falling evenly to 0 at fadeSeconds.
    static double Opacity(std::int64_t heardAt, std::int64_t now, int fadeSeconds);

private:
    std::vector<HeardStation> stations_;
};

// The centre of a four-character square ("FN42" → 42.5, -71); false when it is none.
bool SquareCentre(std::string_view square, double& latitude, double& longitude);

} // namespace onair

#pragma once
// A station typed as a locator of 2, 4, 6, 8 or 10 characters.

#include "path.h"

#include <optional>
#include <string>
#include <string_view>

namespace globo {

struct Station {
    std::string locator;  // as given, in the usual case: "GG66qs", "KP20", "IO91wm12ab"
    LatLon centre;        // of its cell; for six characters the calculator window's own centre
};

// Empty when the text is no locator.
std::optional<Station> ReadStation(std::string_view text);

// The locator of a position, of `chars` characters (2, 4, 6, 8 or 10; 6 for any other).
std::string LocatorAt(LatLon position, int chars);

} // namespace globo

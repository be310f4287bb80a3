#pragma once
// The calculator's six-character Maidenhead locator (for 2 to 10 characters see
// maidenhead.h). Coordinates: signed decimal degrees, latitude first, north and
// east positive, extended precision (long double, 64-bit significand on x86-64).
// Nothing here keeps state or raises an error.

#include <string>
#include <string_view>

namespace geodesy {

enum LocatorClass : int {
    Maidenhead = 0,  // six-character Maidenhead locator, e.g. GG66qs
    OldQra = 1,      // older QRA form in six characters ending in "/" or space
    NotALocator = 2,
};

// Class of a text, read in either case (ASCII letters only are folded).
int CheckLocator(std::string_view text);

// Centre of the locator's sub-square; false (outputs untouched) unless class 0.
bool LocatorToLatLong(std::string_view text, long double& latitude, long double& longitude);

// Six characters of the sub-square holding the position, e.g. "GG66qs";
// false with "??????" when out of range (or not a number).
bool LatLongToLocator(std::string& locator, long double latitude, long double longitude);

} // namespace geodesy

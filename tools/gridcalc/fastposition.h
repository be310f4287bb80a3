#pragma once
// The sines and cosines of a batch position without the maths library for its
// common forms: 2-, 4- and 6-character locators from tables built once per length
// (the centres ParsePosition gives), 8- and 10-character locators and LAT,LON in
// plain decimal degrees read without strtold.

#include "shortcut.h"

#include <string_view>

namespace gridcalc {

// The point of one position's pieces as SplitPair gives them (a locator, or a
// latitude and a longitude), exactly where ParsePosition / ParseLatLon put it.
// False for any other form and for bad input: the caller then reads the pieces the
// slow way, which gives the figures or the message.
bool FastPosition(const std::string_view pieces[2], geodesy::SphereTrig& out);

} // namespace gridcalc

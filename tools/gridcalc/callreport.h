#pragma once
// gridcalc call: a call's entity (name, DXCC number, primary prefix), its CQ
// and ITU zones, continent and position, from the country file.

#include "countryfile.h"

#include <string>
#include <string_view>

namespace gridcalc {

// "PJ4/K1XYZ: Bonaire, DXCC 520, prefix PJ4, CQ 9, ITU 11, SA, 12.20 -68.25" or
// "K1ABC/MM: in no entity (maritime or aeronautical mobile)"; *problem says why
// a call has no entity. Empty for a malformed call.
std::string CallLine(const logbook::CountryFile& countries, std::string_view call, logbook::CallProblem* problem);

// The country file that --country-file names, or the built-in one (file empty).
// Throws BadInput when the file cannot be read or is no country file.
const logbook::CountryFile& CountryFileFor(const std::string& file);

} // namespace gridcalc

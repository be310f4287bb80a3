#pragma once
// The ADIF band table (ADIF 3.1.4, "Band" enumeration): each band's name and
// frequency limits in MHz, for records that give FREQ without BAND.

#include <span>
#include <string_view>

namespace logbook {

struct Band {
    std::string_view name;  // lower case, as ADIF writes it: "6m", "70cm"
    double lowMHz, highMHz;
    std::string_view label;  // as people write it: "6 m", "70 cm"
};

std::span<const Band> Bands();
// Index into Bands() of a BAND value, case aside; -1 when it is no ADIF band.
int BandByName(std::string_view name);
// Index of the band that holds a frequency (limits included); -1 when none does.
// A binary search of the table, which is sorted and without overlaps.
int BandByFrequency(double mhz);
// The same by looking at every band in turn: the reference of the search.
int BandByFrequencyScan(double mhz);

} // namespace logbook

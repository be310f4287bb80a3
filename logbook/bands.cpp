#include "bands.h"

#include <algorithm>
#include <iterator>

namespace logbook {
namespace {

constexpr Band kBands[] = {
    {"2190m", 0.1357, 0.1378, "2190 m"},  {"630m", 0.472, 0.479, "630 m"},   {"560m", 0.501, 0.504, "560 m"},
    {"160m", 1.8, 2.0, "160 m"},          {"80m", 3.5, 4.0, "80 m"},         {"60m", 5.06, 5.45, "60 m"},
    {"40m", 7.0, 7.3, "40 m"},            {"30m", 10.1, 10.15, "30 m"},      {"20m", 14.0, 14.35, "20 m"},
    {"17m", 18.068, 18.168, "17 m"},      {"15m", 21.0, 21.45, "15 m"},      {"12m", 24.89, 24.99, "12 m"},
    {"10m", 28.0, 29.7, "10 m"},          {"8m", 40.0, 45.0, "8 m"},         {"6m", 50.0, 54.0, "6 m"},
    {"5m", 54.000001, 69.9, "5 m"},       {"4m", 70.0, 71.0, "4 m"},         {"2m", 144.0, 148.0, "2 m"},
    {"1.25m", 222.0, 225.0, "1,25 m"},    {"70cm", 420.0, 450.0, "70 cm"},   {"33cm", 902.0, 928.0, "33 cm"},
    {"23cm", 1240.0, 1300.0, "23 cm"},    {"13cm", 2300.0, 2450.0, "13 cm"}, {"9cm", 3300.0, 3500.0, "9 cm"},
    {"6cm", 5650.0, 5925.0, "6 cm"},      {"3cm", 10000.0, 10500.0, "3 cm"}, {"1.25cm", 24000.0, 24250.0, "1,25 cm"},
    {"6mm", 47000.0, 47200.0, "6 mm"},    {"4mm", 75500.0, 81000.0, "4 mm"}, {"2.5mm", 119980.0, 123000.0, "2,5 mm"},
    {"2mm", 134000.0, 149000.0, "2 mm"},  {"1mm", 241000.0, 250000.0, "1 mm"},
    {"submm", 300000.0, 7500000.0, "submm"},
};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

std::span<const Band> Bands() { return kBands; }

int BandByName(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(kBands); ++i) {
        const std::string_view band = kBands[i].name;
        if (band.size() != name.size())
            continue;
        std::size_t k = 0;
        while (k < band.size() && lower(name[k]) == band[k])
            ++k;
        if (k == band.size())
            return static_cast<int>(i);
    }
    return -1;
}

int BandByFrequency(double mhz)
{
    // The first band whose upper limit is not below the frequency is the only one that may hold it.
    const auto at = std::lower_bound(std::begin(kBands), std::end(kBands), mhz,
                                     [](const Band& band, double f) { return band.highMHz < f; });
    return at != std::end(kBands) && mhz >= at->lowMHz ? static_cast<int>(at - std::begin(kBands)) : -1;
}

int BandByFrequencyScan(double mhz)
{
    for (std::size_t i = 0; i < std::size(kBands); ++i)
        if (mhz >= kBands[i].lowMHz && mhz <= kBands[i].highMHz)
            return static_cast<int>(i);
    return -1;
}

} // namespace logbook

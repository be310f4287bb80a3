// Locators: a text that decodes encodes back to the same locator (case aside)
// and decodes as its upper-case form does;
// checking and decoding agree; any pair of doubles encodes either to "??????"
// or to a locator whose sub-square holds the position; the fast distance and
// azimuth equal the reference arithmetic's for any positions in range.
#include "fuzzcheck.h"
#include "distazimuth.h"
#include "locator.h"
#include "ascii.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

std::string folded(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = textrules::AsciiUpper(c);
    return out;
}

void decodeEncode(std::string_view text)
{
    const int kind = geodesy::CheckLocator(text);
    FUZZ_CHECK(kind == geodesy::Maidenhead || kind == geodesy::OldQra || kind == geodesy::NotALocator);
    long double lat = 1000, lon = 1000;
    const bool decoded = geodesy::LocatorToLatLong(text, lat, lon);
    FUZZ_CHECK(decoded == (kind == geodesy::Maidenhead));
    if (!decoded) {
        FUZZ_CHECK(lat == 1000 && lon == 1000);
        return;
    }
    FUZZ_CHECK(lat > -90 && lat < 90 && lon > -180 && lon < 180);
    long double upperLat, upperLon;  // either case decodes alike
    FUZZ_CHECK(geodesy::LocatorToLatLong(folded(text), upperLat, upperLon) && upperLat == lat && upperLon == lon);
    std::string locator;
    FUZZ_CHECK(geodesy::LatLongToLocator(locator, lat, lon));
    FUZZ_CHECK(folded(locator) == folded(text));
}

void encodeDecode(long double lat, long double lon)
{
    std::string locator;
    const bool inRange = lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180;
    FUZZ_CHECK(geodesy::LatLongToLocator(locator, lat, lon) == inRange);
    if (!inRange) {
        FUZZ_CHECK(locator == "??????");
        return;
    }
    FUZZ_CHECK(geodesy::CheckLocator(locator) == geodesy::Maidenhead);
    long double clat, clon;
    FUZZ_CHECK(geodesy::LocatorToLatLong(locator, clat, clon));
    // The centre lies within half a sub-square (2.5' by 5') of the position, a hair more for the offsets.
    FUZZ_CHECK(std::fabs(clat - lat) <= 1.0L / 48 + 1e-4L);
    FUZZ_CHECK(std::fabs(clon - lon) <= 1.0L / 24 + 1e-4L);
}

// The fast distance and azimuth must give the reference arithmetic's figures.
void distanceAzimuth(long double fromLat, long double fromLong, long double toLat, long double toLong)
{
    for (const long double lat : {fromLat, toLat})
        if (!(lat >= -90 && lat <= 90))
            return;
    for (const long double lon : {fromLong, toLong})
        if (!(lon >= -180 && lon <= 180))
            return;
    int distance = -1, azimuth = -1, referenceDistance = -2, referenceAzimuth = -2;
    geodesy::DistAzimuth(distance, azimuth, fromLat, fromLong, toLat, toLong);
    geodesy::reference::DistAzimuth(referenceDistance, referenceAzimuth, fromLat, fromLong, toLat, toLong);
    FUZZ_CHECK(distance == referenceDistance && azimuth == referenceAzimuth);
    FUZZ_CHECK(azimuth >= 0 && azimuth <= 359 && distance >= 0 && distance <= 20040);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    decodeEncode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size >= 2 * sizeof(double)) {
        double lat, lon;
        std::memcpy(&lat, data, sizeof lat);
        std::memcpy(&lon, data + sizeof lat, sizeof lon);
        encodeDecode(lat, lon);
    }
    if (size >= 4 * sizeof(double)) {
        double v[4];
        std::memcpy(v, data, sizeof v);
        distanceAzimuth(v[0], v[1], v[2], v[3]);
        // The same bytes as positions on a grid of a millionth of a degree, poles and date line included.
        std::uint32_t u[4];
        std::memcpy(u, data, sizeof u);
        const auto onGrid = [](std::uint32_t raw, std::uint32_t half) {
            return static_cast<long double>(static_cast<std::int64_t>(raw % (2 * half * 1000000u + 1)) -
                                            std::int64_t(half) * 1000000) / 1000000;
        };
        distanceAzimuth(onGrid(u[0], 90), onGrid(u[1], 180), onGrid(u[2], 90), onGrid(u[3], 180));
        // Sub-square centres, the window's own inputs.
        long double a[2], b[2];
        if (geodesy::LocatorToLatLong(std::string_view(reinterpret_cast<const char*>(data), 6), a[0], a[1]) &&
            geodesy::LocatorToLatLong(std::string_view(reinterpret_cast<const char*>(data) + 6, 6), b[0], b[1]))
            distanceAzimuth(a[0], a[1], b[0], b[1]);
    }
    return 0;
}

#include "maidenhead.h"

#include "ascii.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace geodesy {
namespace {

// One pair of characters: its letters or digits and the cell size it gives, as an
// exact fraction num/den of a degree (longitude, latitude).
struct Pair {
    char first, last;  // 'A'..'R', '0'..'9' or 'A'..'X'
    long lonNum, lonDen, latNum, latDen;
};
constexpr Pair kPairs[5] = {
    {'A', 'R', 20, 1, 10, 1},    // field
    {'0', '9', 2, 1, 1, 1},      // square
    {'A', 'X', 1, 12, 1, 24},    // sub-square: 5' x 2.5'
    {'0', '9', 1, 120, 1, 240},  // extended square: 30" x 15"
    {'A', 'X', 1, 2880, 1, 5760} // extended sub-square: 1.25" x 0.625"
};

using textrules::AsciiUpper;

std::string shown(char c)
{
    char text[16];
    if (c >= 0x21 && c <= 0x7e)
        std::snprintf(text, sizeof text, "'%c'", c);
    else if (c == ' ')
        std::snprintf(text, sizeof text, "a space");
    else
        std::snprintf(text, sizeof text, "byte 0x%02X", static_cast<unsigned char>(c));
    return text;
}

std::string wanted(char first, char last)
{
    return (first == '0' ? "a digit " : "a letter ") + std::string{first, '-', last};
}

// Cells of the last pair counted from the south-west corner (-180, -90).
struct Steps {
    long x = 0, y = 0;
};

} // namespace

bool IsLocatorLength(int chars) { return chars >= 2 && chars <= 10 && chars % 2 == 0; }

LocatorFault FindLocatorFault(std::string_view text)
{
    LocatorFault fault;
    fault.length = text.size();
    if (!IsLocatorLength(static_cast<int>(std::min<std::size_t>(text.size(), 12)))) {
        fault.kind = LocatorFault::Kind::Length;
        return fault;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Pair& p = kPairs[i / 2];
        const char c = AsciiUpper(text[i]);
        if (c < p.first || c > p.last) {
            fault.kind = LocatorFault::Kind::Character;
            fault.position = static_cast<int>(i + 1);
            fault.found = text[i];
            fault.first = p.first;
            fault.last = p.last;
            return fault;
        }
    }
    return fault;
}

std::string LocatorProblem(std::string_view text)
{
    const LocatorFault f = FindLocatorFault(text);
    switch (f.kind) {
    case LocatorFault::Kind::Length:
        return "has " + std::to_string(f.length) + " characters, a locator has 2, 4, 6, 8 or 10";
    case LocatorFault::Kind::Character:
        return "character " + std::to_string(f.position) + " is " + shown(f.found) + ", should be "
               + wanted(f.first, f.last);
    default:
        return {};
    }
}

bool DecodeLocator(std::string_view text, LocatorCell& cell)
{
    if (FindLocatorFault(text).kind != LocatorFault::Kind::None)
        return false;
    const int pairs = static_cast<int>(text.size() / 2);
    Steps s;
    for (int i = 0; i < pairs; ++i) {
        const Pair& p = kPairs[i];
        const long radix = p.last - p.first + 1;
        s.x = s.x * radix + (AsciiUpper(text[2 * i]) - p.first);
        s.y = s.y * radix + (AsciiUpper(text[2 * i + 1]) - p.first);
    }
    // Whole steps times an exact fraction: one rounding in the division, one in the sum.
    const Pair& p = kPairs[pairs - 1];
    auto at = [](long steps2, long num, long den) {  // steps2 counts half cells
        return static_cast<long double>(steps2 * num) / static_cast<long double>(2 * den);
    };
    cell.chars = 2 * pairs;
    cell.west = -180 + at(2 * s.x, p.lonNum, p.lonDen);
    cell.lon = -180 + at(2 * s.x + 1, p.lonNum, p.lonDen);
    cell.east = -180 + at(2 * s.x + 2, p.lonNum, p.lonDen);
    cell.south = -90 + at(2 * s.y, p.latNum, p.latDen);
    cell.lat = -90 + at(2 * s.y + 1, p.latNum, p.latDen);
    cell.north = -90 + at(2 * s.y + 2, p.latNum, p.latDen);
    return true;
}

bool EncodeLocator(std::string& locator, long double latitude, long double longitude, int chars)
{
    locator.assign(IsLocatorLength(chars) ? static_cast<std::size_t>(chars) : 6, '?');
    if (!IsLocatorLength(chars)
        || !(latitude <= 90 && latitude >= -90 && longitude <= 180 && longitude >= -180))
        return false;
    const int pairs = chars / 2;
    const Pair& last = kPairs[pairs - 1];
    // Whole cells east of -180 and north of -90, cut toward zero: for six characters
    // the same products (x 12, x 24) as LatLongToLocator.
    auto cells = [](long double offset, long num, long den, long count) {
        long double scaled = offset * static_cast<long double>(den);
        if (num != 1)
            scaled /= static_cast<long double>(num);
        return std::min(static_cast<long>(std::trunc(scaled)), count - 1);
    };
    long lonCount = 18, latCount = 18;
    for (int i = 1; i < pairs; ++i) {
        lonCount *= kPairs[i].last - kPairs[i].first + 1;
        latCount *= kPairs[i].last - kPairs[i].first + 1;
    }
    long x = cells(longitude + 180, last.lonNum, last.lonDen, lonCount);
    long y = cells(latitude + 90, last.latNum, last.latDen, latCount);
    for (int i = pairs - 1; i >= 0; --i) {
        const Pair& p = kPairs[i];
        const long radix = p.last - p.first + 1;
        const char base = (i == 2 || i == 4) ? 'a' : p.first;
        locator[2 * i] = static_cast<char>(base + x % radix);
        locator[2 * i + 1] = static_cast<char>(base + y % radix);
        x /= radix;
        y /= radix;
    }
    return true;
}

} // namespace geodesy

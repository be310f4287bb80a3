#include "locator.h"

#include "ascii.h"

#include <algorithm>
#include <cmath>

namespace geodesy {
namespace {

using textrules::AsciiUpper;
bool within(char c, char lo, char hi) { return c >= lo && c <= hi; }

constexpr long double kLongitudeOffset = 0.041667L;  // a little over half a 5' sub-square
constexpr long double kLatitudeOffset = 0.020833L;   // a little under half a 2.5' sub-square
constexpr long kLastStep = 18 * 240 - 1;              // last 5' or 2.5' step of the range

} // namespace

int CheckLocator(std::string_view text)
{
    if (text.size() != 6)
        return NotALocator;
    char c[6];
    std::transform(text.begin(), text.end(), c, AsciiUpper);
    if (within(c[0], 'A', 'R') && within(c[1], 'A', 'R') && within(c[2], '0', '9')
        && within(c[3], '0', '9') && within(c[4], 'A', 'X') && within(c[5], 'A', 'X'))
        return Maidenhead;
    const bool digits = within(c[2], '0', '7') || (c[2] == '8' && c[3] == '0');
    if (within(c[0], 'A', 'Z') && within(c[1], 'A', 'Z') && digits && within(c[3], '0', '9')
        && (within(c[4], 'A', 'H') || c[4] == 'J') && (c[5] == '/' || c[5] == ' '))
        return OldQra;
    return NotALocator;
}

bool LocatorToLatLong(std::string_view text, long double& latitude, long double& longitude)
{
    if (CheckLocator(text) != Maidenhead)
        return false;
    const int f1 = AsciiUpper(text[0]) - 'A', f2 = AsciiUpper(text[1]) - 'A';
    const int s1 = text[2] - '0', s2 = text[3] - '0';
    const int u1 = AsciiUpper(text[4]) - 'A', u2 = AsciiUpper(text[5]) - 'A';
    longitude = (static_cast<long double>(f1 * 20 - 180 + s1 * 2) + static_cast<long double>(u1) / 12)
                + kLongitudeOffset;
    latitude = (static_cast<long double>(f2 * 10 - 90 + s2) + static_cast<long double>(u2) / 24)
               + kLatitudeOffset;
    return true;
}

bool LatLongToLocator(std::string& locator, long double latitude, long double longitude)
{
    locator = "??????";
    if (!(latitude <= 90 && latitude >= -90 && longitude <= 180 && longitude >= -180))
        return false;
    // Whole 5' steps east of -180 and 2.5' steps north of -90; the end values
    // +180 and +90 belong to the last step.
    const long x = std::min(static_cast<long>(std::trunc((longitude + 180) * 12)), kLastStep);
    const long y = std::min(static_cast<long>(std::trunc((latitude + 90) * 24)), kLastStep);
    locator[0] = static_cast<char>('A' + x / 240);
    locator[1] = static_cast<char>('A' + y / 240);
    locator[2] = static_cast<char>('0' + (x % 240) / 24);
    locator[3] = static_cast<char>('0' + (y % 240) / 24);
    locator[4] = static_cast<char>('a' + x % 24);
    locator[5] = static_cast<char>('a' + y % 24);
    return true;
}

} // namespace geodesy

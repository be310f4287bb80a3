#include "fastposition.h"

#include "args.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gridcalc {
namespace {

constexpr int kRadix[3] = {18, 10, 24};  // field letters A-R, square digits, sub-square letters A-X

struct Angle {
    double sine, cosine;
};

// Every latitude and longitude a locator of one length (2, 4 or 6) can give,
// indexed by cells counted from the south-west, taken from LocatorPosition itself.
struct LengthTable {
    std::vector<Angle> lat, lon;
};

LengthTable buildTable(int pairs)
{
    int count = 1;
    for (int j = 0; j < pairs; ++j)
        count *= kRadix[j];
    LengthTable t;
    t.lat.resize(static_cast<std::size_t>(count));
    t.lon.resize(static_cast<std::size_t>(count));
    std::string text(static_cast<std::size_t>(2 * pairs), 'A');
    for (int i = 0; i < count; ++i) {
        int rest = i;
        for (int j = pairs - 1; j >= 0; --j) {
            const char base = j == 1 ? '0' : 'A';
            // the cell i counted both ways: east (longitude) and north (latitude)
            text[2 * j] = text[2 * j + 1] = static_cast<char>(base + rest % kRadix[j]);
            rest /= kRadix[j];
        }
        Position p;
        LocatorPosition(text, p);
        const geodesy::SphereTrig s = geodesy::SphereTrigAt(p.lat, p.lon);
        t.lat[static_cast<std::size_t>(i)] = {s.sinPhi, s.cosPhi};
        t.lon[static_cast<std::size_t>(i)] = {s.sinLambda, s.cosLambda};
    }
    return t;
}

const LengthTable& table(int pairs)
{
    static const std::array<LengthTable, 3> tables = {buildTable(1), buildTable(2), buildTable(3)};
    return tables[static_cast<std::size_t>(pairs - 1)];
}

// The cells east and north counted from the south-west, of a locator of Pairs pairs;
// false unless every character is in range: letters in either case (c | 0x20 folds
// only A-Z onto a-z within the letters' range), digits. One branch, not one a character.
template <int Pairs>
bool cells(const char* text, int& x, int& y)
{
    unsigned bad = 0;
    x = y = 0;
    for (int j = 0; j < Pairs; ++j) {
        const auto cx = static_cast<unsigned char>(text[2 * j]), cy = static_cast<unsigned char>(text[2 * j + 1]);
        const unsigned vx = j == 1 ? cx - '0' : (cx | 0x20u) - 'a', vy = j == 1 ? cy - '0' : (cy | 0x20u) - 'a';
        const auto radix = static_cast<unsigned>(kRadix[j]);
        bad |= static_cast<unsigned>(vx >= radix) | static_cast<unsigned>(vy >= radix);
        x = x * kRadix[j] + static_cast<int>(vx);
        y = y * kRadix[j] + static_cast<int>(vy);
    }
    return bad == 0;
}

bool fastLocator(std::string_view text, geodesy::SphereTrig& out)
{
    int x = 0, y = 0;
    bool ok = false;
    switch (text.size()) {
    case 6: ok = cells<3>(text.data(), x, y); break;
    case 4: ok = cells<2>(text.data(), x, y); break;
    case 2: ok = cells<1>(text.data(), x, y); break;
    case 8:
    case 10: {
        Position p;
        if (!LocatorPosition(text, p))
            return false;
        out = geodesy::SphereTrigAt(p.lat, p.lon);
        return true;
    }
    default: return false;
    }
    if (!ok)
        return false;
    const LengthTable& t = table(static_cast<int>(text.size() / 2));
    const Angle& lat = t.lat[static_cast<std::size_t>(y)];
    const Angle& lon = t.lon[static_cast<std::size_t>(x)];
    out = {lat.sine, lat.cosine, lon.sine, lon.cosine};
    return true;
}

// [+-]digits[.digits] or [+-].digits with at most 15 digits, within -limit..limit:
// the forms ParseAngle reads with strtold and accepts. The digits as a whole number
// N < 2^53 over 10^k (exact in double) give the nearest double; the range test is
// exact on N, as strtold's long double of at most 15 digits lies beyond the limit
// exactly when the decimal does.
bool fastDegrees(std::string_view t, std::uint64_t limit, double& out)
{
    static constexpr double kPow10[16] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '-' || t[0] == '+'))
        i = 1;
    std::uint64_t n = 0, scale = 1;
    int digits = 0, decimals = 0;
    bool dot = false;
    for (; i < t.size(); ++i) {
        const unsigned d = static_cast<unsigned char>(t[i]) - static_cast<unsigned>('0');
        if (d < 10) {
            n = n * 10 + d;
            ++digits;
            if (dot)
                ++decimals, scale *= 10;
        } else if (t[i] == '.' && !dot) {
            dot = true;
        } else {
            return false;
        }
        if (digits > 15)
            return false;
    }
    if (digits == 0 || n > limit * scale)
        return false;
    const double v = static_cast<double>(n) / kPow10[decimals];
    out = negative ? -v : v;
    return true;
}

} // namespace

bool FastPosition(const std::string_view pieces[2], geodesy::SphereTrig& out)
{
    if (pieces[1].empty())
        return fastLocator(pieces[0], out);
    double lat = 0, lon = 0;
    if (!fastDegrees(pieces[0], 90, lat) || !fastDegrees(pieces[1], 180, lon))
        return false;
    out = geodesy::SphereTrigAt(lat, lon);
    return true;
}

} // namespace gridcalc

#include "args.h"

#include "angletext.h"
#include "locator.h"
#include "maidenhead.h"

#include <cmath>
#include <cstdlib>

namespace gridcalc {
namespace {

constexpr std::size_t kQuoted = 40;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool allDigits(std::string_view s)
{
    for (char c : s)
        if (!isDigit(c))
            return false;
    return !s.empty();
}

bool fail(std::string* why, const char* text)
{
    if (why)
        *why = text;
    return false;
}

// [+-]digits[.digits] or [+-].digits
bool readDecimal(std::string_view text, long double& value)
{
    std::string_view body = text;
    if (!body.empty() && (body[0] == '+' || body[0] == '-'))
        body.remove_prefix(1);
    const auto dot = body.find('.');
    const std::string_view whole = body.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);
    if ((whole.empty() && part.empty()) || (!whole.empty() && !allDigits(whole)) || (!part.empty() && !allDigits(part))
        || (dot != std::string_view::npos && whole.empty() && part.empty()))
        return false;
    const std::string copy(text);
    value = std::strtold(copy.c_str(), nullptr);
    return std::isfinite(value);
}

// A minute or second piece: one or two digits, 0 to 59.
bool readSixtieth(std::string_view piece, int& value)
{
    if (piece.empty() || piece.size() > 2 || !allDigits(piece))
        return false;
    value = piece.size() == 1 ? piece[0] - '0' : (piece[0] - '0') * 10 + (piece[1] - '0');
    return value < 60;
}

std::string number(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10Lg", value);
    return text;
}

} // namespace

std::string Quote(std::string_view text)
{
    std::string out = "'";
    std::size_t n = std::min(text.size(), kQuoted);
    // Do not cut a UTF-8 character in two.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (n < text.size())
        out += "...";
    return out + "'";
}

bool ReadAngle(std::string_view text, long double& degrees, std::string* why)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        if (!readDecimal(text, degrees))
            return fail(why, "is not decimal degrees or D:MM:SS");
        return true;
    }
    std::string_view d = text.substr(0, colon), rest = text.substr(colon + 1);
    const auto colon2 = rest.find(':');
    const std::string_view m = rest.substr(0, colon2);
    const std::string_view s = colon2 == std::string_view::npos ? std::string_view{} : rest.substr(colon2 + 1);
    const bool negative = !d.empty() && d[0] == '-';
    if (!d.empty() && (d[0] == '-' || d[0] == '+'))
        d.remove_prefix(1);
    if (!allDigits(d))
        return fail(why, "has no whole degrees before the first ':'");
    if ((!m.empty() && (m[0] == '-' || m[0] == '+')) || (!s.empty() && (s[0] == '-' || s[0] == '+')))
        return fail(why, "has a sign after the degrees (only the degrees take one)");
    int minutes = 0, seconds = 0;
    if (!readSixtieth(m, minutes))
        return fail(why, "needs minutes of one or two digits, 0 to 59");
    if (colon2 != std::string_view::npos && !readSixtieth(s, seconds))
        return fail(why, "needs seconds of one or two digits, 0 to 59");
    if (d.size() > 4)
        return fail(why, "has too many degrees");
    const double whole = std::strtod(std::string(d).c_str(), nullptr);
    const double value = DmsToDegrees(whole, minutes, seconds);
    degrees = negative ? -value : value;
    return true;
}

long double ParseAngle(std::string_view text, const char* what, long double limit)
{
    long double value = 0;
    std::string why;
    if (!ReadAngle(text, value, &why))
        throw BadInput(std::string(what) + " " + Quote(text) + " " + why);
    if (!(std::fabs(value) <= limit))
        throw BadInput(std::string(what) + " " + Quote(text) + " is out of range -" + number(limit) + " to "
                       + number(limit));
    return value;
}

long double ParseDecimal(std::string_view text, const char* what, long double limit)
{
    long double value = 0;
    if (!readDecimal(text, value))
        throw BadInput(std::string(what) + " " + Quote(text) + " is not a decimal number");
    if (!(std::fabs(value) <= limit))
        throw BadInput(std::string(what) + " " + Quote(text) + " is out of range -" + number(limit) + " to "
                       + number(limit));
    return value;
}

Position ParseLatLon(std::string_view lat, std::string_view lon)
{
    return {ParseAngle(lat, "latitude", 90), ParseAngle(lon, "longitude", 180)};
}

bool LocatorPosition(std::string_view text, Position& p)
{
    if (text.size() == 6)
        return geodesy::LocatorToLatLong(text, p.lat, p.lon);
    geodesy::LocatorCell cell;
    if (!geodesy::DecodeLocator(text, cell))
        return false;
    p = {cell.lat, cell.lon};
    return true;
}

Position ParsePosition(std::string_view text)
{
    Position p;
    const bool letter = !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    if (letter) {
        if (LocatorPosition(text, p))
            return p;
        throw BadInput("locator " + Quote(text) + ": " + geodesy::LocatorProblem(text));
    }
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        throw BadInput(Quote(text) + " is neither a locator nor LAT,LON");
    return ParseLatLon(text.substr(0, comma), text.substr(comma + 1));
}

} // namespace gridcalc

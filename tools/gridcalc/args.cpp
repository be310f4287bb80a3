#include "args.h"

#include "adifreader.h"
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

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The code point of the UTF-8 character at s[i] and its bytes; -1 when invalid.
long codePoint(std::string_view s, std::size_t i, std::size_t& bytes)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned lead = b(i);
    bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    if (bytes == 1 || lead > 0xF4 || i + bytes > s.size())
        return bytes = 1, -1;
    long cp = lead & (0x3F >> (bytes - 1));
    for (std::size_t k = 1; k < bytes; ++k) {
        if ((b(i + k) & 0xC0) != 0x80)
            return bytes = 1, -1;
        cp = cp << 6 | (b(i + k) & 0x3F);
    }
    return cp;
}

} // namespace

std::string NonAsciiProblem(std::string_view text)
{
    std::size_t character = 1;
    for (std::size_t i = 0; i < text.size(); ++character) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t bytes = 1;
        const long cp = codePoint(text, i, bytes);
        char code[32];
        if (cp < 0) {
            std::snprintf(code, sizeof code, "byte 0x%02X", static_cast<unsigned char>(text[i]));
            return "has " + std::string(code) + " at character " + std::to_string(character)
                   + ", which is not ASCII (nor UTF-8)";
        }
        std::snprintf(code, sizeof code, " (U+%04lX)", cp);
        return "has '" + std::string(text.substr(i, bytes)) + "'" + code + " at character " + std::to_string(character)
               + ", which is not ASCII (a look-alike from another alphabet?)";
    }
    return {};
}

std::string LocatorFault(std::string_view text)
{
    std::string problem = NonAsciiProblem(text);
    return problem.empty() ? geodesy::LocatorProblem(text) : problem;
}

std::string NotFiniteProblem(std::string_view text)
{
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    std::string lower;
    for (char c : text.substr(0, 9))
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (text.size() > 8)
        return {};
    if (lower == "nan")
        return "is not a number (NaN), not decimal degrees or D:MM:SS";
    if (lower == "inf" || lower == "infinity")
        return "is infinite, not decimal degrees or D:MM:SS";
    return {};
}

namespace {
// Whole,whole with an unsigned second; `telling` when signed or with a leading zero.
bool wholeCommaWhole(std::string_view lat, std::string_view lon, bool& telling)
{
    const bool sign = !lat.empty() && (lat[0] == '-' || lat[0] == '+');
    if (sign)
        lat.remove_prefix(1);
    telling = sign || (lon.size() > 1 && lon[0] == '0');
    return allDigits(lat) && allDigits(lon);
}
} // namespace

bool LooksLikeDecimalCommas(std::string_view aLat, std::string_view aLon, std::string_view bLat, std::string_view bLon)
{
    bool tellingA = false, tellingB = false;
    return wholeCommaWhole(aLat, aLon, tellingA) && wholeCommaWhole(bLat, bLon, tellingB) && (tellingA || tellingB);
}

std::string DecimalCommaProblem(std::string_view lat, std::string_view lon)
{
    const std::string text = std::string(lat) + "," + std::string(lon);
    return Quote(text) + " has a decimal comma: use a point as the decimal mark (for whole degrees give the "
           + "longitude a sign: " + std::string(lat) + ",+" + std::string(lon) + ")";
}

std::string Quote(std::string_view text) { return "'" + adif::Shown(text, kQuoted) + "'"; }

bool ReadAngle(std::string_view text, long double& degrees, std::string* why)
{
    if (const std::string problem = NonAsciiProblem(text); !problem.empty()) {
        if (why)
            *why = problem;
        return false;
    }
    if (const std::string problem = NotFiniteProblem(text); !problem.empty()) {
        if (why)
            *why = problem;
        return false;
    }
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
    if (!readDecimal(text, value)) {
        std::string problem = NonAsciiProblem(text);
        if (problem.empty())
            problem = NotFiniteProblem(text).empty() ? "is not a decimal number" : "is not a finite decimal number";
        throw BadInput(std::string(what) + " " + Quote(text) + " " + problem);
    }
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

bool IsLocatorPiece(std::string_view piece)
{
    return !piece.empty() && isLetter(piece[0]) && NotFiniteProblem(piece).empty();
}

Position ParsePosition(std::string_view text)
{
    Position p;
    if (const std::string problem = NonAsciiProblem(text); !problem.empty())
        throw BadInput(Quote(text) + " " + problem);
    const auto comma = text.find(',');
    if (IsLocatorPiece(text.substr(0, comma))) {
        if (LocatorPosition(text, p))
            return p;
        throw BadInput("locator " + Quote(text) + ": " + geodesy::LocatorProblem(text));
    }
    if (comma == std::string_view::npos)
        throw BadInput(Quote(text) + " is neither a locator nor LAT,LON");
    return ParseLatLon(text.substr(0, comma), text.substr(comma + 1));
}

} // namespace gridcalc

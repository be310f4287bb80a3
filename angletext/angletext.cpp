#include "angletext.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

[[noreturn]] void refuse(std::string_view text)
{
    throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

struct Pieces {
    std::string_view degrees, minutes, seconds;
};

Pieces split(std::string_view text)
{
    const auto first = text.find(':');
    if (first == std::string_view::npos)
        refuse(text);
    Pieces p;
    p.degrees = text.substr(0, first);
    const auto rest = text.substr(first + 1);
    p.minutes = rest.substr(0, 2);
    const auto second = rest.find(':');
    p.seconds = second == std::string_view::npos ? std::string_view{} : rest.substr(second + 1, 4);
    return p;
}

bool startsNegative(std::string_view piece)
{
    const auto at = piece.find_first_not_of(' ');
    return at != std::string_view::npos && piece[at] == '-';
}

} // namespace

int StrToInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t digitsFrom = i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            refuse(text);
    }
    if (i == digitsFrom || i != text.size())
        refuse(text);
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        refuse(text);
    return static_cast<int>(value);
}

double DmsToDegrees(double degrees, double minutes, double seconds)
{
    const long double sum = (static_cast<long double>(minutes) / 60 + degrees)
                            + static_cast<long double>(seconds) / 3600;
    return static_cast<double>(sum);
}

double StrToDegrees(std::string_view text)
{
    const Pieces p = split(text);
    const int d = StrToInt(p.degrees);
    const bool negative = d < 0 || startsNegative(p.degrees);
    const int m = StrToInt(p.minutes);
    const int s = StrToInt(p.seconds);
    const double value = DmsToDegrees(std::fabs(static_cast<double>(d)), m, s);
    return negative ? -value : value;
}

std::string DegreesToStr(double x)
{
    if (!std::isfinite(x))
        throw std::domain_error("not a finite angle");
    const long double d = std::trunc(static_cast<long double>(x));
    const long double p = (static_cast<long double>(x) - d) * 60;  // carries the sign of x
    const long double absP = std::fabs(p);
    const long double m = std::trunc(absP);
    // Seconds from the same extended product as the minutes, so the two agree.
    const long double s = std::trunc((absP - m) * 60);

    char degrees[64];
    if (std::fabs(d) < 1e18L)
        std::snprintf(degrees, sizeof degrees, "%.2lld", static_cast<long long>(d));
    else
        std::snprintf(degrees, sizeof degrees, "%.0Lf", d);
    const bool minusZero = x < 0 && d == 0 && (m != 0 || s != 0);
    char text[96];
    std::snprintf(text, sizeof text, "%s%s:%02d:%02d", minusZero ? "-" : "", degrees,
                  static_cast<int>(m), static_cast<int>(s));
    return text;
}

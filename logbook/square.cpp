#include "square.h"

#include <cmath>

namespace logbook {

std::optional<Square> Square::Parse(std::string_view text)
{
    if (text.size() < 4)
        return std::nullopt;
    auto letter = [](char c) { return (c >= 'a' && c <= 'r') ? c - 'a' : (c >= 'A' && c <= 'R') ? c - 'A' : -1; };
    auto digit = [](char c) { return (c >= '0' && c <= '9') ? c - '0' : -1; };
    const int lon = letter(text[0]), lat = letter(text[1]), x = digit(text[2]), y = digit(text[3]);
    if (lon < 0 || lat < 0 || x < 0 || y < 0)
        return std::nullopt;
    return Square{static_cast<std::uint16_t>(((lon * 18 + lat) * 10 + x) * 10 + y)};
}

Square Square::At(double latitude, double longitude)
{
    auto index = [](double offset, double size, int count) {
        const double i = std::floor(offset / size);
        return i < 0 ? 0 : i >= count ? count - 1 : static_cast<int>(i);
    };
    const int x = index(longitude + 180, 2, 180), y = index(latitude + 90, 1, 180);
    return Square{static_cast<std::uint16_t>((((x / 10) * 18 + y / 10) * 10 + x % 10) * 10 + y % 10)};
}

std::string Square::Text() const
{
    return {static_cast<char>('A' + code / 1800), static_cast<char>('A' + code / 100 % 18),
            static_cast<char>('0' + code / 10 % 10), static_cast<char>('0' + code % 10)};
}

} // namespace logbook

#pragma once
// A four-character Maidenhead square ("FN31"), the unit that grid awards count,
// kept as a number 0..32399 so that a log's squares fit in small tables.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace logbook {

struct Square {
    static constexpr int kCount = 18 * 18 * 10 * 10;
    std::uint16_t code = 0;  // ((field lon × 18 + field lat) × 10 + digit lon) × 10 + digit lat

    // The square of a locator's first four characters, any case ("fn31pr" is FN31);
    // none when they are no square.
    static std::optional<Square> Parse(std::string_view text);
    std::string Text() const;
    // The square that holds a position in degrees (latitude 90 and longitude 180
    // fall in the last row and column).
    static Square At(double latitude, double longitude);
    // South-west corner in degrees; a square is 2° of longitude by 1° of latitude.
    int West() const { return -180 + (code / 1800) * 20 + (code / 10 % 10) * 2; }
    int South() const { return -90 + (code / 100 % 18) * 10 + code % 10; }
    friend bool operator==(Square a, Square b) { return a.code == b.code; }
    friend bool operator!=(Square a, Square b) { return a.code != b.code; }
    friend bool operator<(Square a, Square b) { return a.code < b.code; }
};

} // namespace logbook

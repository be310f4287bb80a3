#pragma once
// Maidenhead locators of 2, 4, 6, 8 and 10 characters: field (A-R, 20 x 10 degrees),
// square (0-9, 2 x 1 degrees), sub-square (A-X, 5' x 2.5'), extended square
// (0-9, 30" x 15") and extended sub-square (A-X, 1.25" x 0.625"), longitude first
// in each pair. Degrees, north and east positive, long double.
// Read in either case; written with upper-case field letters, lower-case sub-square
// letters, e.g. "IO91wm12ab". Nothing here keeps state or raises an error.
//
// The centres here are the exact centres of the cells. The six-character
// LocatorToLatLong of geodesy.h keeps the calculator window's own constants,
// which put its centre 0.000000333 degrees east and 0.000000333 degrees south of
// the exact one (a few centimetres); both lie well inside the same sub-square.

#include <cstddef>
#include <string>
#include <string_view>

namespace geodesy {

struct LocatorCell {
    int chars = 0;                          // 2, 4, 6, 8 or 10
    long double lat = 0, lon = 0;           // centre
    long double south = 0, west = 0;        // south-west corner
    long double north = 0, east = 0;        // north-east corner
};

// True for 2, 4, 6, 8 and 10.
bool IsLocatorLength(int chars);

// What is wrong with a text read as a locator, for a message in any language.
struct LocatorFault {
    enum class Kind { None, Length, Character };
    Kind kind = Kind::None;
    std::size_t length = 0;  // characters of the text
    int position = 0;        // Character: the first wrong one, counted from 1
    char found = 0;          // Character: that character
    char first = 0, last = 0;  // Character: what it should be, 'A'..'R', '0'..'9' or 'A'..'X'
};
LocatorFault FindLocatorFault(std::string_view text);

// Empty when the text is a locator of any of the five lengths; otherwise why not,
// e.g. "character 3 is 'X', should be a digit 0-9".
std::string LocatorProblem(std::string_view text);

// Decodes a locator of any length; false (cell untouched) when LocatorProblem
// finds a problem.
bool DecodeLocator(std::string_view text, LocatorCell& cell);

// The locator of the wanted length (2-10, even) for a position; the end values
// +90 and +180 belong to the last cell. False, with as many '?' as wanted
// characters ("??????" for a bad length), when a coordinate is out of range or
// not a number. For six characters the result is LatLongToLocator's exactly.
bool EncodeLocator(std::string& locator, long double latitude, long double longitude, int chars);

} // namespace geodesy

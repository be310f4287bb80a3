#pragma once
// Angle text: degrees, minutes and seconds written as "-23:12:50".
// Values are signed decimal degrees in double precision; minutes and
// seconds are cut, never rounded.

#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a piece of an angle text is not a whole number.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// (minutes / 60 + degrees) + seconds / 3600, in extended precision.
double DmsToDegrees(double degrees, double minutes, double seconds);

// Reads "D:MM:SS"; the sign comes from the degree piece's text, so
// "-00:30:00" is -0.5. Throws ConversionError naming the refused piece.
double StrToDegrees(std::string_view text);

// Writes "D:MM:SS" with at least two digits a piece and "-" for negative
// values, "-00:30:00" included. Throws std::domain_error for NaN or infinity.
std::string DegreesToStr(double degrees);

// The platform-style text-to-integer reading used for each piece:
// leading spaces, an optional sign, digits and nothing after them.
// Throws ConversionError "'<text>' is not a valid integer value".
int StrToInt(std::string_view text);

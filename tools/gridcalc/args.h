#pragma once
// Reading gridcalc's arguments: angles, positions and the quoting of bad input.
// Stricter than the calculator window's angle fields: minutes and seconds are
// 0-59 with at most two digits, and only the degree piece carries a sign.

#include <stdexcept>
#include <string>
#include <string_view>

namespace gridcalc {

// A bad argument or input line; the message names it.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The text in single quotes, cut to its first 40 bytes ("..." marks the cut), with
// control bytes and bytes of no UTF-8 character shown as '?', so that a message
// stays one short line (adif::Shown).
std::string Quote(std::string_view text);

// Why a text that should be ASCII is not: "has 'О' (U+041E) at character 2, which is
// not ASCII (a look-alike from another alphabet?)"; empty when it is all ASCII.
std::string NonAsciiProblem(std::string_view text);

// Why a text is no locator: NonAsciiProblem, or geodesy::LocatorProblem.
std::string LocatorFault(std::string_view text);

// "nan", "inf", "infinity" (any case, any sign): the reason such a text is no
// angle ("is not a number (NaN)"), or empty for any other text.
std::string NotFiniteProblem(std::string_view text);

// True when two "LAT,LON" positions look like two numbers with decimal commas
// ("-23,5 -46,6"): both are whole numbers joined by a comma with an unsigned
// second number, and a sign or a leading zero ("23,05") gives them away. Whole
// degrees stay possible with a signed longitude: "-23,+5 -46,+6".
bool LooksLikeDecimalCommas(std::string_view aLat, std::string_view aLon, std::string_view bLat, std::string_view bLon);
std::string DecimalCommaProblem(std::string_view aLat, std::string_view aLon);

// Degrees from decimal degrees ("51", "-0.5", "+12.25") or an angle text
// "D:MM" / "D:MM:SS" ("-23:12:50"; the sign before the degrees covers the whole
// angle, so "-0:30:00" is -0.5). Empty when the text is neither; *why then says
// what is wrong. Finite; no range test.
bool ReadAngle(std::string_view text, long double& degrees, std::string* why = nullptr);

// ReadAngle within -limit..limit; throws BadInput naming `what` ("latitude").
long double ParseAngle(std::string_view text, const char* what, long double limit);

// Decimal degrees only (no exponent, no angle text); throws BadInput.
long double ParseDecimal(std::string_view text, const char* what, long double limit);

struct Position {
    long double lat = 0, lon = 0;
};

// A locator of 2-10 characters (its centre) or "LAT,LON" (angles, latitude
// -90..90, longitude -180..180). A six-character locator gives the calculator
// window's own centre, so its figures are the window's. Throws BadInput.
Position ParsePosition(std::string_view text);

// The centre of a locator as ParsePosition gives it; false when the text is none.
bool LocatorPosition(std::string_view text, Position& p);

// Whether a piece of a line is (meant as) a locator: it starts with a letter
// and is no "nan" or "inf".
bool IsLocatorPiece(std::string_view piece);

// As ParsePosition for the separate latitude and longitude texts of a batch line.
Position ParseLatLon(std::string_view lat, std::string_view lon);

} // namespace gridcalc

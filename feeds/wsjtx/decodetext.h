#pragma once
// Who sent a decoded FT8/FT4/JT65 message and from which square, read from
// the message's text as WSJT-X shows it:
//   "CQ K1ABC FN42", "CQ DX K1ABC FN42", "CQ POTA K1ABC FN42", "CQ 145 K1ABC"
//     the caller K1ABC, in FN42, calling CQ;
//   "PY2XYZ K1ABC FN42", "PY2XYZ K1ABC -12", "PY2XYZ K1ABC RR73"
//     the sender is the second call, K1ABC; only the first has a square.
// A square is two letters A-R and two digits; "RR73" is a sign-off, never a
// square; reports ("-15", "R-15"), "73", "RRR" and hashed calls ("<...>")
// are no squares either. Free text and telemetry give no station.

#include <optional>
#include <string>
#include <string_view>

namespace wsjtx {

struct HeardStation {
    std::string call;  // upper case, as sent; a hashed call shown as "<K1ABC>" without its brackets
    std::string grid;  // four characters upper case, or empty when the message had none
    bool cq = false;   // a CQ or QRZ call: a double-click in WSJT-X would answer it
    bool operator==(const HeardStation&) const = default;
};

std::optional<HeardStation> StationFromText(std::string_view text);

// A four-character square token as decodes carry it ("FN42"), "RR73" aside.
bool IsGridToken(std::string_view token);
// Looks like a callsign: letters and digits with at least one of each, a
// "/" between parts, 3 to 13 characters.
bool IsCallToken(std::string_view token);

} // namespace wsjtx

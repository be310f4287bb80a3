#pragma once
// How to tune the rig to a spot: its frequency, and a Hamlib mode taken from the
// comment when it names one (CW, SSB, USB, LSB, FT8, FT4, RTTY, PSK31, AM, FM…),
// else from the band plan at that frequency: the CW segments at the foot of each
// band, the data sub-bands and the FT8/FT4 dial frequencies (PKTUSB, on the
// dial, not on the spotted tone), phone in LSB below 10 MHz (60 m aside) and USB
// above, FM at the top of 10 m, 6 m, 2 m and 70 cm. Outside the amateur bands
// no mode: the rig keeps its own. Pure C++.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rig {

struct Tuning {
    std::int64_t hertz = 0;
    std::string mode;  // a Hamlib name; empty: leave the rig's mode alone
    bool modeFromComment = false;
    bool operator==(const Tuning&) const = default;
};

// The mode a comment names, as Hamlib calls it at that frequency; empty for none.
std::string ModeInComment(std::string_view comment, double kHz);
// The mode of the band plan at a frequency; empty outside the amateur bands.
std::string ModeOfBandPlan(double kHz);
// The FT8 or FT4 dial frequency (kHz) whose 3 kHz window holds a frequency, if any.
std::optional<double> DataDial(double kHz);
// None when the frequency is no frequency a rig can tune to.
std::optional<Tuning> TuningForSpot(double kHz, std::string_view comment);

} // namespace rig

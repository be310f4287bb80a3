#pragma once
// What a DX cluster node sends over telnet, read without Qt: spot lines
//   DX de W3LPL:     14025.0  JA1ABC       CW 599 up 2               1234Z FN20
//   DX de EA5WU-#:    7011.5  DL1ABC       CW    15 dB  22 WPM  CQ    1234Z
// (DXSpider, AR-Cluster, CC Cluster and the reverse beacon network pad and
// end them differently: the pattern takes any spacing, a missing time, a
// locator or state after the time, bells, colours and telnet negotiation), and the
// prompt that asks for the callsign at login. Announcements, WWV/WCY
// propagation lines, talk and the rest are not spots and give nothing.

#include "linesplitter.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cluster {

// Longer lines are no spots (a node's spot line is 75 to 100 characters).
constexpr std::size_t kMaxLine = 512;
constexpr std::size_t kMaxCall = 16;     // spotter and DX calls, suffixes included
constexpr std::size_t kMaxComment = 64;  // kept of a spot's comment

struct Spot {
    std::string spotter;            // without the colon; a skimmer's "-#" kept
    double frequencyKHz = 0;
    std::string call;               // the DX, upper case
    std::string comment;            // printable ASCII, spaces squeezed, at most kMaxComment
    int minuteOfDay = -1;           // UTC hour * 60 + minute from "HHMMZ"; -1 when the node gave none
    std::string spotterLocation;    // what followed the time: a locator ("FN20") or a state ("MD")
    // The DX's square from the comment, four characters upper case, else empty: of a pair
    // around a propagation mode ("IO91<ES>IL18": spotter, then DX) the second, else the first locator.
    std::string dxGrid;
    bool operator==(const Spot&) const = default;
};

// A spot from one line (its end of line already taken off), or nothing.
std::optional<Spot> ParseSpot(std::string_view line);

// Splits the byte stream into lines: CR, LF or both end a line; telnet
// commands (IAC ...) are dropped; a line longer than kMaxLine is skipped to
// its end. The rest of an unfinished line is kept for the next bytes.
class LineSplitter {
public:
    std::vector<std::string> Feed(std::string_view bytes);
    // The unfinished line so far: a login prompt has no end of line.
    const std::string& Pending() const { return lines_.Pending(); }
    // Forgets the unfinished line: a prompt once answered is not part of the next line.
    void DropPending() { lines_.DropPending(); }
    void Reset();

private:
    enum class Telnet { Data, Command, Option, Sub, SubCommand };
    textrules::LineSplitter lines_{kMaxLine, "\r\n", false};
    Telnet telnet_ = Telnet::Data;
};

// A node asking who is there: "login:", "Please enter your call:", "callsign:".
bool IsLoginPrompt(std::string_view text);

// The band of a frequency in kHz, by the IARU band edges ("20m", "2m"), or
// empty outside the amateur bands.
std::string BandOf(double kHz);
// Every band BandOf names, longest wavelength first.
const std::vector<std::string>& Bands();

} // namespace cluster

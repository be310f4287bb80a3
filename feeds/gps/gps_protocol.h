#pragma once
// What gpsd says on its JSON socket once watched (?WATCH={"enable":true,"json":true}):
// one object a line, of which this reads the TPV reports (the fix: its mode,
// latitude and longitude) and the SKY reports (satellites seen and used). A
// value absent, NaN or out of range is no value: a latitude of 200° makes the
// report an unexpected one, shown and never used. Pure C++.

#include "linesplitter.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gps {

constexpr const char* kDefaultHost = "127.0.0.1";
constexpr int kDefaultPort = 2947;
// A SKY report with thirty-odd satellites runs to some 4 KB.
constexpr std::size_t kMaxLine = 16 * 1024;
constexpr int kMaxSatellites = 1024;

// The line that asks gpsd for its reports, end of line included.
std::string WatchCommand();

enum class Fix { Unknown, None, TwoD, ThreeD };  // TPV's mode 0, 1, 2, 3

struct Report {
    enum class Kind {
        Position,    // a TPV report
        Satellites,  // a SKY report
        Other,       // any other class (VERSION, DEVICES, WATCH...): nothing to use
        Garbage,     // no JSON object with a class, or a value out of range
        LineTooLong,
    };
    Kind kind = Kind::Other;
    Fix fix = Fix::Unknown;
    // Position: both present for a 2-D or 3-D fix, within ±90° and ±180°.
    std::optional<double> latitude, longitude;
    // Satellites: used in the fix and seen, 0..kMaxSatellites; -1 when not said.
    int used = -1, seen = -1;
    std::string line;  // Garbage: the line, cut to 60 bytes, control bytes as '?'
    bool hasPosition() const { return (fix == Fix::TwoD || fix == Fix::ThreeD) && latitude && longitude; }
};

// One line of gpsd's output, its end of line taken off.
Report DecodeLine(std::string_view line);

// The bytes of one connection, split into lines and decoded.
class Decoder {
public:
    std::vector<Report> Feed(std::string_view bytes);
    void Reset() { lines_.Reset(); }

private:
    textrules::LineSplitter lines_{kMaxLine, "\r\n", false};
};

} // namespace gps

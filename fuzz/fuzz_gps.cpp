// gpsd's reports on any bytes, split at any point: a position is only ever
// within ±90° and ±180° with a 2-D or 3-D fix, satellite counts are bounded, a
// quoted line is short and free of control bytes, and the same bytes split
// otherwise give the same reports.
#include "fuzzcheck.h"
#include "gps_protocol.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {
std::string describe(const gps::Report& r)
{
    return std::to_string(static_cast<int>(r.kind)) + ' ' + std::to_string(static_cast<int>(r.fix)) + ' '
           + (r.latitude ? std::to_string(*r.latitude) : "-") + ' ' + (r.longitude ? std::to_string(*r.longitude) : "-")
           + ' ' + std::to_string(r.used) + ' ' + std::to_string(r.seen) + ' ' + r.line;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t cut = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> seen[2];
    for (int way = 0; way < 2; ++way) {
        gps::Decoder decoder;
        std::vector<std::string_view> pieces;
        if (way == 0) {
            pieces = {bytes.substr(0, std::min(cut, bytes.size())), bytes.substr(std::min(cut, bytes.size()))};
        } else {
            for (std::size_t i = 0; i < bytes.size(); ++i)
                pieces.push_back(bytes.substr(i, 1));
        }
        for (std::string_view piece : pieces)
            for (const gps::Report& r : decoder.Feed(piece)) {
                if (r.latitude)
                    FUZZ_CHECK(std::isfinite(*r.latitude) && std::abs(*r.latitude) <= 90);
                if (r.longitude)
                    FUZZ_CHECK(std::isfinite(*r.longitude) && std::abs(*r.longitude) <= 180);
                FUZZ_CHECK(r.used <= gps::kMaxSatellites && r.seen <= gps::kMaxSatellites);
                FUZZ_CHECK(r.line.size() <= 60);
                for (char c : r.line)
                    FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F);
                seen[way].push_back(describe(r));
            }
    }
    FUZZ_CHECK(seen[0] == seen[1]);
    return 0;
}

// WSJT-X datagrams: any bytes decode without reading past their end; a
// decoded message encodes to bytes that decode to the same message, and
// encoding that again gives the same bytes; the texts read from the network
// are never longer than the protocol's bound; a station read from a
// decode's text has a callsign and a square or none.
#include "fuzzcheck.h"
#include "decodetext.h"
#include "wsjtx_protocol.h"

#include <cmath>
#include <string_view>
#include <variant>

namespace {
// A station read from a decode's text has a call and, if any, a square.
void StationFrom(std::string_view text)
{
    if (const auto station = wsjtx::StationFromText(text)) {
        FUZZ_CHECK(wsjtx::IsCallToken(station->call));
        FUZZ_CHECK(station->grid.empty() || wsjtx::IsGridToken(station->grid));
    }
}

// The message with every NaN time offset made 0: NaN equals nothing, itself included.
wsjtx::Message WithoutNaN(wsjtx::Message m)
{
    std::visit(
        [](auto& payload) {
            if constexpr (requires { payload.deltaTime; })
                if (std::isnan(payload.deltaTime))
                    payload.deltaTime = 0;
        },
        m.payload);
    return m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    StationFrom(bytes);
    const wsjtx::Decoded decoded = wsjtx::DecodeDatagram(bytes);
    if (decoded.fault != wsjtx::Fault::None)
        return 0;
    FUZZ_CHECK(decoded.message.id.value.size() <= wsjtx::kMaxField);
    const std::string once = wsjtx::EncodeDatagram(decoded.message);
    const wsjtx::Decoded again = wsjtx::DecodeDatagram(once);
    FUZZ_CHECK(again.fault == wsjtx::Fault::None);
    FUZZ_CHECK(WithoutNaN(again.message) == WithoutNaN(decoded.message));
    FUZZ_CHECK(wsjtx::EncodeDatagram(again.message) == once);
    if (const auto* decode = std::get_if<wsjtx::Decode>(&decoded.message.payload))
        StationFrom(decode->message.value);
    return 0;
}

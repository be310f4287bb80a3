#pragma once
// The rules of the values that the user, the command line and the settings
// file give to the network clients and the map: ports, hosts, multicast
// groups, callsigns, the markers' fade time. Each caller reads its text its own
// way (a field, an argument, a stored value) and asks these.

#include <cstddef>
#include <optional>
#include <string_view>

namespace textrules {

constexpr int kLowestPort = 1, kHighestPort = 65535;
constexpr bool IsPort(int port) { return port >= kLowestPort && port <= kHighestPort; }
// A port as typed: 1 to 5 ASCII digits and nothing else, of a port number.
std::optional<int> PortFromDigits(std::string_view text);

// A host name or address to connect to: 1 to kMaxHost UTF-16 units, each an
// ASCII letter or digit, '.', '-', '_' or ':', or a letter or digit beyond
// ASCII as `otherLetterOrDigit` judges it (none, without it).
constexpr std::size_t kMaxHost = 253;
bool IsHostName(std::u16string_view host, bool (*otherLetterOrDigit)(char16_t) = nullptr);

// A multicast group, IPv4 (224.0.0.0/4) or IPv6 (ff00::/8, a zone after '%'
// allowed), to listen on instead of loopback.
bool IsMulticastGroup(std::string_view address);

// A callsign to log in with, as a cluster node takes it: 2 to kMaxCallsign
// letters, digits, '/' and '-' (PY2XYZ, EA8/DL1ABC, K1ABC-2), beginning and
// ending with a letter or digit.
constexpr std::size_t kMaxCallsign = 16;
bool IsCallsign(std::string_view text);

// How long heard stations stay on the map.
constexpr int kMinFadeMinutes = 1, kMaxFadeMinutes = 24 * 60;
constexpr bool IsFadeMinutes(int minutes) { return minutes >= kMinFadeMinutes && minutes <= kMaxFadeMinutes; }

// The antenna's beam width the map draws as a wedge, in whole degrees.
constexpr int kMinBeamWidth = 5, kMaxBeamWidth = 180, kDefaultBeamWidth = 60;
constexpr bool IsBeamWidth(int degrees) { return degrees >= kMinBeamWidth && degrees <= kMaxBeamWidth; }

} // namespace textrules

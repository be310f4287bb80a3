#pragma once
// The command line of globo: [--utc YYYY-MM-DDTHH:MMZ] [--view sphere|flat|azimuthal]
// [--size WxH] [--screenshot FILE.png] [--save] [--wsjtx [GROUP:]PORT]
// [--cluster HOST:PORT --call CALL] [--rig HOST:PORT] [--gps [HOST:PORT]] [QTH [DX]].

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace globo {

enum class MapView { Sphere, Flat, Azimuthal };

struct Options {
    std::optional<std::int64_t> utc;  // seconds since 1970-01-01 00:00 UTC
    std::optional<MapView> view;
    std::optional<int> width, height;  // the map area, pixels
    std::optional<std::string> screenshot;
    std::optional<std::string> log;    // an ADIF log whose squares are shown
    std::optional<std::string> award;  // vucc or ffma
    std::vector<std::string> stations;  // QTH, then DX
    bool save = false;  // keep the QTH given here for later runs
    // WSJT-X's UDP messages for this run: a port, with a multicast group or none.
    std::optional<int> wsjtxPort;
    std::string wsjtxGroup;
    // A DX cluster node for this run, and the callsign to log in with.
    std::optional<std::string> clusterHost;
    std::optional<int> clusterPort;
    std::optional<std::string> call;
    // The rig daemon (rigctld) and gpsd for this run.
    std::optional<std::string> rigHost;
    std::optional<int> rigPort;
    bool gps = false;
    std::string gpsHost;  // empty: as stored
    std::optional<int> gpsPort;
    bool help = false;
};

extern const char* const Usage;

// False with a message naming the bad argument.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// "HOST:PORT", "[V6ADDR]:PORT" or, for --wsjtx, "PORT" alone: the host (maybe empty)
// and a port of 1 to 65535; false for anything else.
bool ParseHostPort(const std::string& text, std::string& host, int& port);

// "2026-06-21T12:00Z" to UTC seconds; none unless exactly that form with a valid date and time.
std::optional<std::int64_t> ParseUtc(const std::string& text);

} // namespace globo

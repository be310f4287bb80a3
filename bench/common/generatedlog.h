#pragma once
// The generated log the benchmarks load: the same file for the same number of
// records and calls, made once per run in the temporary folder.
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace benchlog {

// Whose calls the log holds: only US calls of one form (K, a digit, three
// letters), or those and the calls of a log worked from the US: US calls of
// every form, DX calls of many entities and portable forms.
enum class Calls { UsOnly, Mixed };

// DX call stems, each the start of a call of its entity; those ending in a digit take the letters next.
constexpr std::array<std::string_view, 96> kDxStems = {
    "DL", "DK", "DJ", "G", "M", "2E", "GM", "GW", "EI", "F", "ON", "PA", "PD", "I", "IK", "IZ", "IT9", "IS0",
    "EA", "EC", "EA8", "EA6", "CT", "CT3", "HB9", "OE", "OK", "OM", "SP", "SQ", "HA", "YO", "LZ", "S5", "9A",
    "E7", "Z3", "YU", "SV", "TA", "4X", "OH", "SM", "SA", "LA", "OZ", "TF", "OY", "ES", "YL", "LY", "UA", "RA",
    "R", "RK", "UA9", "UR", "UT", "EW", "UN", "4L", "JA", "JH", "JR", "7K", "BY", "BG", "BV", "HL", "DS", "VR2",
    "DU", "YB", "9M2", "HS", "VU", "4S", "A6", "A7", "HZ", "VK", "ZL", "KH6", "KL7", "KP4", "VE", "VA", "XE",
    "CO", "HK", "YV", "PY", "LU", "CE", "ZS", "5Z"};
// Where a portable call goes: before the call or after it.
constexpr std::array<std::string_view, 12> kPortablePlaces = {
    "PJ4", "VP2V", "KH6", "KP4", "F", "EA8", "DL", "VE3", "HB0", "FG", "J6", "ZF"};
// Operating and call-area suffixes.
constexpr std::array<std::string_view, 10> kSuffixes = {"P", "P", "M", "QRP", "MM", "AM", "6", "4", "9", "LH"};

constexpr unsigned kMixedCallSeed = 29;  // of the mixed log's calls, drawn apart from its other fields

// A call of the mixed log: half US calls, four in ten DX calls, one in ten in a portable form.
template <typename Random>
std::string mixedCall(Random& random)
{
    auto letters = [&](std::string call, int count) {
        for (int i = 0; i < count; ++i)
            call += char('A' + random() % 26);
        return call;
    };
    auto usCall = [&] {
        static constexpr std::string_view first = "KWN";
        std::string prefix(1, first[random() % 3]);
        switch (random() % 4) {
        case 0: break;                                                        // K1ABC
        case 1: prefix += char('A' + random() % 26); break;                   // KD9XYZ, WB2ABC
        case 2: prefix = std::string("A") + char('A' + random() % 12); break;  // AA1A .. AL7XY
        default: prefix += char('A' + random() % 26); break;
        }
        return letters(prefix + char('0' + random() % 10), 1 + random() % 3);
    };
    auto dxCall = [&] {
        std::string stem(kDxStems[random() % kDxStems.size()]);
        if (stem.back() < '0' || stem.back() > '9')
            stem += char('0' + random() % 10);
        return letters(stem, 1 + random() % 3);
    };
    const unsigned roll = random() % 10;
    if (roll < 5)
        return usCall();
    if (roll < 9)
        return dxCall();
    std::string call = random() % 2 ? usCall() : dxCall();
    switch (random() % 3) {
    case 0: return std::string(kPortablePlaces[random() % kPortablePlaces.size()]) + '/' + call;
    case 1: return call + '/' + std::string(kPortablePlaces[random() % kPortablePlaces.size()]);
    default: return call + '/' + std::string(kSuffixes[random() % kSuffixes.size()]);
    }
}

inline std::filesystem::path logPath(int records, Calls calls)
{
    return std::filesystem::temp_directory_path()
           / ("gridloc-bench-" + std::to_string(::getpid()) + "-" + std::to_string(records)
              + (calls == Calls::Mixed ? "-mixed" : "-us") + ".adi");
}

// A logger's export: header, then records of the usual fields; about 2500
// squares on five bands and four modes, a third confirmed, one in twenty
// through a satellite, one in fifty without a square. The logs of both kinds
// of calls differ in their calls only.
inline std::filesystem::path makeLog(int records, Calls calls)
{
    const auto path = logPath(records, calls);
    std::ofstream out(path, std::ios::binary);
    out << "Generated for the benchmarks\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>bench <EOH>\n";
    std::mt19937 random(23), callRandom(kMixedCallSeed);
    const char* bands[] = {"6m", "2m", "20m", "40m", "70cm"};
    const char* modes[] = {"FT8", "SSB", "CW", "FM"};
    auto field = [&](const char* name, const std::string& value) {
        out << '<' << name << ':' << value.size() << '>' << value << ' ';
    };
    for (int i = 0; i < records; ++i) {
        std::string call = "K" + std::to_string(random() % 10) + char('A' + random() % 26) + char('A' + random() % 26)
                           + char('A' + random() % 26);
        if (calls == Calls::Mixed)
            call = mixedCall(callRandom);
        field("CALL", call);
        field("QSO_DATE", "20" + std::to_string(10 + random() % 15) + "0" + std::to_string(1 + random() % 9) + "1"
                              + std::to_string(random() % 10));
        field("TIME_ON", std::to_string(100000 + random() % 135959));
        field("BAND", bands[random() % 5]);
        field("MODE", modes[random() % 4]);
        if (random() % 50 != 0) {
            std::string grid{char('C' + random() % 5), char('L' + random() % 5), char('0' + random() % 10),
                             char('0' + random() % 10), char('a' + random() % 24), char('a' + random() % 24)};
            field("GRIDSQUARE", grid);
        }
        if (random() % 20 == 0)
            field("PROP_MODE", "SAT");
        if (random() % 3 == 0)
            field(random() % 2 ? "QSL_RCVD" : "LOTW_QSL_RCVD", "Y");
        field("RST_SENT", "-10");
        field("STATION_CALLSIGN", "W1XYZ");
        out << "<EOR>\n";
    }
    return path;
}

inline std::map<std::pair<int, Calls>, std::filesystem::path>& madeLogs()
{
    static std::map<std::pair<int, Calls>, std::filesystem::path> logs;
    return logs;
}

// The log of that many records, made at the first call.
inline const std::filesystem::path& logOf(int records, Calls calls = Calls::Mixed)
{
    auto& path = madeLogs()[{records, calls}];
    if (path.empty())
        path = makeLog(records, calls);
    return path;
}

// Removes the logs made.
inline void removeLogs()
{
    for (const auto& [which, path] : madeLogs()) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    madeLogs().clear();
}

} // namespace benchlog

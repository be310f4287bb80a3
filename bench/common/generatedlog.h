#pragma once
// The generated log the benchmarks load: the same file for the same number of
// records, made once per run in the temporary folder.
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>

namespace benchlog {

// A logger's export: header, then records of the usual fields; about 2500
// squares on five bands and four modes, a third confirmed, one in twenty
// through a satellite, one in fifty without a square.
inline std::filesystem::path makeLog(int records)
{
    const auto path = std::filesystem::temp_directory_path()
                      / ("gridloc-bench-" + std::to_string(::getpid()) + "-" + std::to_string(records) + ".adi");
    std::ofstream out(path, std::ios::binary);
    out << "Generated for the benchmarks\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>bench <EOH>\n";
    std::mt19937 random(23);
    const char* bands[] = {"6m", "2m", "20m", "40m", "70cm"};
    const char* modes[] = {"FT8", "SSB", "CW", "FM"};
    auto field = [&](const char* name, const std::string& value) {
        out << '<' << name << ':' << value.size() << '>' << value << ' ';
    };
    for (int i = 0; i < records; ++i) {
        std::string call = "K" + std::to_string(random() % 10) + char('A' + random() % 26) + char('A' + random() % 26)
                           + char('A' + random() % 26);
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

inline const std::filesystem::path& logOf(int records)
{
    static std::map<int, std::filesystem::path> logs;
    auto& path = logs[records];
    if (path.empty())
        path = makeLog(records);
    return path;
}

} // namespace benchlog

#include "options.h"

#include "cluster_protocol.h"

#include <chrono>
#include <regex>

namespace globo {

const char* const Usage =
    "usage: globo [--utc YYYY-MM-DDTHH:MMZ] [--view sphere|flat|azimuthal] [--size WxH]\n"
    "             [--screenshot FILE.png] [--lang en|pt] [--save] [--log LOG.adi [--award vucc|ffma]]\n"
    "             [--wsjtx [GROUP:]PORT] [--cluster HOST:PORT --call CALL]\n"
    "             [QTH [DX]]   (locators of 2 to 10 characters, e.g. globo GG66qs KP20)\n"
    "--log shows the worked and confirmed squares of an ADIF log, followed as a logger writes it.\n"
    "--save keeps the QTH given here for later runs.\n"
    "--screenshot writes the map with every overlay to FILE.png and exits.\n"
    "--wsjtx listens for WSJT-X on 127.0.0.1:PORT, or on a multicast GROUP (239.255.0.1:2237);\n"
    "--cluster connects to a DX cluster node and logs in as CALL; both for this run only.";

std::optional<std::int64_t> ParseUtc(const std::string& text)
{
    static const std::regex form(R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})Z)");
    std::smatch m;
    if (!std::regex_match(text, m, form))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{std::stoi(m[1])}, month{unsigned(std::stoi(m[2]))}, day{unsigned(std::stoi(m[3]))}};
    const int hour = std::stoi(m[4]), minute = std::stoi(m[5]);
    if (!date.ok() || hour > 23 || minute > 59)
        return std::nullopt;
    return static_cast<std::int64_t>(sys_days{date}.time_since_epoch().count()) * 86400 + hour * 3600 + minute * 60;
}

bool ParseHostPort(const std::string& text, std::string& host, int& port)
{
    static const std::regex form(R"((?:\[([0-9A-Fa-f:.]+)\]:|([A-Za-z0-9.-]{1,253}):)?(\d{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, form))
        return false;
    const int p = std::stoi(m[3]);
    if (p < 1 || p > 65535)
        return false;
    host = m[1].matched ? m[1].str() : m[2].str();
    port = p;
    return true;
}

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--save") {
            options.save = true;
        } else if (a == "--utc") {
            if (!value(v))
                return false;
            options.utc = ParseUtc(v);
            if (!options.utc) {
                error = "bad time for --utc: " + v + " (YYYY-MM-DDTHH:MMZ)";
                return false;
            }
        } else if (a == "--view") {
            if (!value(v))
                return false;
            if (v == "sphere")
                options.view = MapView::Sphere;
            else if (v == "flat")
                options.view = MapView::Flat;
            else if (v == "azimuthal")
                options.view = MapView::Azimuthal;
            else {
                error = "bad view for --view: " + v + " (sphere, flat or azimuthal)";
                return false;
            }
        } else if (a == "--size") {
            if (!value(v))
                return false;
            static const std::regex form(R"((\d{1,5})x(\d{1,5}))");
            std::smatch m;
            int w = 0, h = 0;
            if (std::regex_match(v, m, form)) {
                w = std::stoi(m[1]);
                h = std::stoi(m[2]);
            }
            if (w < 100 || h < 100 || w > 8000 || h > 8000) {
                error = "bad size for --size: " + v + " (WxH, 100 to 8000 pixels each)";
                return false;
            }
            options.width = w;
            options.height = h;
        } else if (a == "--screenshot") {
            if (!value(v))
                return false;
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            options.screenshot = v;
        } else if (a == "--log") {
            if (!value(v))
                return false;
            if (v.empty()) {
                error = "--log needs a file name";
                return false;
            }
            options.log = v;
        } else if (a == "--award") {
            if (!value(v))
                return false;
            if (v != "vucc" && v != "ffma") {
                error = "bad award for --award: " + v + " (vucc or ffma)";
                return false;
            }
            options.award = v;
        } else if (a == "--wsjtx") {
            if (!value(v))
                return false;
            int port = 0;
            if (!ParseHostPort(v, options.wsjtxGroup, port)) {
                error = "bad address for --wsjtx: " + v + " ([GROUP:]PORT, e.g. 2237 or 239.255.0.1:2237)";
                return false;
            }
            options.wsjtxPort = port;
        } else if (a == "--cluster") {
            if (!value(v))
                return false;
            std::string host;
            int port = 0;
            if (!ParseHostPort(v, host, port) || host.empty()) {
                error = "bad address for --cluster: " + v + " (HOST:PORT, e.g. dxc.example.org:7300)";
                return false;
            }
            options.clusterHost = host;
            options.clusterPort = port;
        } else if (a == "--call") {
            if (!value(v))
                return false;
            if (!cluster::IsCallsign(v)) {
                error = "bad callsign for --call: " + v;
                return false;
            }
            options.call = v;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option: " + a;
            return false;
        } else {
            options.stations.push_back(a);
        }
    }
    if (options.stations.size() > 2) {
        error = "at most two locators (QTH and DX)";
        return false;
    }
    return true;
}

} // namespace globo

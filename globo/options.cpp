/*
 * Reads the command line into Options in one pass from left to right. ParseOptions() tries each
 * argument against a chain of branches; a branch that needs a value fetches it through a local
 * helper that also moves the index on, and what is no option is collected as a locator. ParseUtc()
 * and ParseHostPort() check the structured values. The first bad argument ends the reading with a
 * message and may leave options partly filled, so its contents count only after a true result.
 */
#include "options.h"

#include "valuerules.h"

#include <chrono>
#include <regex>
#include <string_view>

namespace globo {

const char* const Usage =
    "usage: globo [--utc YYYY-MM-DDTHH:MMZ] [--view sphere|flat|azimuthal] [--size WxH]\n"
    "             [--screenshot FILE.png] [--lang en|pt] [--save] [--log LOG.adi [--award vucc|ffma]]\n"
    "             [--wsjtx [GROUP:]PORT] [--cluster HOST:PORT --call CALL]\n"
    "             [--rig HOST:PORT] [--gps [HOST:PORT]]\n"
    "             [QTH [DX]]   (locators of 2 to 10 characters, e.g. globo GG66qs KP20)\n"
    "--log shows the worked and confirmed squares of an ADIF log, followed as a logger writes it.\n"
    "--save keeps the QTH given here for later runs.\n"
    "--screenshot writes the map with every overlay to FILE.png and exits.\n"
    "--wsjtx listens for WSJT-X on 127.0.0.1:PORT, or on a multicast GROUP (239.255.0.1:2237);\n"
    "--cluster connects to a DX cluster node and logs in as CALL;\n"
    "--rig follows and tunes the rig through Hamlib's rigctld (127.0.0.1:4532);\n"
    "--gps takes the QTH from gpsd (127.0.0.1:2947); all for this run only.";

namespace {
// The number written by 1 to maxDigits ASCII digits and nothing else. (Read by hand:
// compiling a std::regex costs more than the rest of reading the command line.)
std::optional<int> Digits(std::string_view text, std::size_t maxDigits)
{
    // The length limit also keeps value from overflowing: callers here allow 5 digits at most, so
    // it stays at or below 99999.
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}
} // namespace

std::optional<std::int64_t> ParseUtc(const std::string& text)
{
    // YYYY-MM-DDTHH:MMZ
    const std::string_view t = text;
    // Length and separators come first, so that every substr below lies inside the text; what
    // stands between them is left to Digits().
    if (t.size() != 17 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != 'Z')
        return std::nullopt;
    const auto y = Digits(t.substr(0, 4), 4), mo = Digits(t.substr(5, 2), 2), d = Digits(t.substr(8, 2), 2),
               hour = Digits(t.substr(11, 2), 2), minute = Digits(t.substr(14, 2), 2);
    if (!y || !mo || !d || !hour || !minute)
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{*y}, month{unsigned(*mo)}, day{unsigned(*d)}};
    // ok() refuses what the calendar does not have, such as month 13 or 30 February; 24:00 is
    // refused too.
    if (!date.ok() || *hour > 23 || *minute > 59)
        return std::nullopt;
    // sys_days counts days from 1970-01-01, so 1970-01-02T01:30Z gives 1 * 86400 + 1 * 3600 + 30 *
    // 60 = 91800. The cast widens the day count before the multiplication, which would pass 32
    // bits for dates after January 2038.
    return static_cast<std::int64_t>(sys_days{date}.time_since_epoch().count()) * 86400 + *hour * 3600 + *minute * 60;
}

// host and port are written only after the whole text has passed, so a failed call leaves both as
// they were.
bool ParseHostPort(const std::string& text, std::string& host, int& port)
{
    // The groups are a bracketed address, a plain host and the port. The brackets keep an IPv6
    // address's own colons apart from the one before the port: [::1]:4532 gives ::1 and 4532. The
    // host part is optional as a whole, so 2237 alone matches.
    static const std::regex form(R"((?:\[([0-9A-Fa-f:.]+)\]:|([A-Za-z0-9.-]{1,253}):)?(\d{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, form))
        return false;
    const std::optional<int> p = textrules::PortFromDigits(m[3].str());
    if (!p)
        return false;
    // With a port alone neither host group matched, and str() of an unmatched group is empty.
    host = m[1].matched ? m[1].str() : m[2].str();
    port = *p;
    return true;
}

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value of this one and steps i over it, so that the loop
        // does not read it again. It is taken as it stands, even with a leading dash: after --log,
        // the word --save would be the file's name.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Only sets the flag: the reading goes on, and a bad argument further along still makes
        // the call fail.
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
            const std::size_t x = v.find('x');
            // Without an x both numbers stay empty and are refused below. 800x600 splits into 800
            // and 600; 800x600x2 fails, since 600x2 is not all digits.
            const std::optional<int> w = x == std::string::npos ? std::nullopt : Digits(std::string_view(v).substr(0, x), 5);
            const std::optional<int> h = x == std::string::npos ? std::nullopt : Digits(std::string_view(v).substr(x + 1), 5);
            if (!w || !h || *w < 100 || *h < 100 || *w > 8000 || *h > 8000) {
                error = "bad size for --size: " + v + " (WxH, 100 to 8000 pixels each)";
                return false;
            }
            options.width = *w;
            options.height = *h;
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
            // The group may go straight into options because an empty one is allowed here; the
            // options below that need a host read it into a local variable and test it first.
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
            // A bare port parses with an empty host, but there must be a node to connect to.
            if (!ParseHostPort(v, host, port) || host.empty()) {
                error = "bad address for --cluster: " + v + " (HOST:PORT, e.g. dxc.example.org:7300)";
                return false;
            }
            options.clusterHost = host;
            options.clusterPort = port;
        } else if (a == "--rig") {
            if (!value(v))
                return false;
            std::string host;
            int port = 0;
            if (!ParseHostPort(v, host, port) || host.empty()) {
                error = "bad address for --rig: " + v + " (HOST:PORT, e.g. 127.0.0.1:4532)";
                return false;
            }
            options.rigHost = host;
            options.rigPort = port;
        } else if (a == "--gps") {
            options.gps = true;
            // An address may follow; a locator (the QTH) never reads as one.
            std::string host;
            int port = 0;
            // The next argument is only looked at, and i moves on only when it parses. A port
            // alone, such as 2947, is taken as well and leaves gpsHost empty.
            if (i + 1 < args.size() && ParseHostPort(args[i + 1], host, port)) {
                options.gpsHost = host;
                options.gpsPort = port;
                ++i;
            }
        } else if (a == "--call") {
            if (!value(v))
                return false;
            if (!textrules::IsCallsign(v)) {
                error = "bad callsign for --call: " + v;
                return false;
            }
            // A single dash is too short to count as an option and goes to the locators.
            options.call = v;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option: " + a;
            return false;
        } else {
            // Kept as typed; the form of a locator is not checked here.
            options.stations.push_back(a);
        }
    }
    // Counted after the loop, since locators may stand between options: GG66qs --save KP20 is
    // accepted.
    if (options.stations.size() > 2) {
        error = "at most two locators (QTH and DX)";
        return false;
    }
    return true;
}

} // namespace globo

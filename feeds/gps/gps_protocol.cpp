/*
 * Turns the bytes of a gpsd connection into reports, one for each line the splitter yields. Each
 * line is parsed by itself and told apart by its "class": TPV gives a fix and position, SKY the
 * satellite counts, and other classes pass through as Other. The number helpers keep an absent
 * value, which is allowed, apart from a bad one, which turns the whole line into Garbage. No state
 * is kept between lines except in the splitter.
 */
#include "gps_protocol.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace gps {

namespace {
using Json = nlohmann::json;

std::string Shown(std::string_view line)
{
    std::string text(line.substr(0, 60));
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            c = '?';
    return text;
}

// A number of the object: none when absent; false when present but no finite number within the bounds.
bool Number(const Json& object, const char* key, double low, double high, std::optional<double>& out)
{
    const auto it = object.find(key);
    if (it == object.end())
        return true;
    // A null or a number in quotes is present but no number, so it is refused, not taken as
    // absent.
    if (!it->is_number())
        return false;
    const double value = it->get<double>();
    if (!std::isfinite(value) || value < low || value > high)
        return false;
    out = value;
    return true;
}

// Takes whole numbers from 0 to kMaxSatellites: 8 and 8.0 pass, 8.5 is refused. An absent key
// leaves `out` alone, so the report keeps its -1 for "not said".
bool Count(const Json& object, const char* key, int& out)
{
    std::optional<double> value;
    if (!Number(object, key, 0, kMaxSatellites, value))
        return false;
    if (value) {
        if (*value != std::floor(*value))
            return false;
        out = static_cast<int>(*value);
    }
    return true;
}

Report Garbage(std::string_view line)
{
    Report report;
    report.kind = Report::Kind::Garbage;
    report.line = Shown(line);
    return report;
}
} // namespace

std::string WatchCommand() { return "?WATCH={\"enable\":true,\"json\":true};\n"; }

Report DecodeLine(std::string_view line)
{
    // gpsd writes NaN as a bare word in some versions; JSON has none: such a value is refused below.
    const Json object = Json::parse(line.begin(), line.end(), nullptr, false);
    // Parsing without exceptions returns a discarded value for bad JSON. An array or a bare number
    // is valid JSON but can have no class.
    if (object.is_discarded() || !object.is_object())
        return Garbage(line);
    const auto cls = object.find("class");
    if (cls == object.end() || !cls->is_string())
        return Garbage(line);
    const std::string& name = cls->get_ref<const std::string&>();
    Report report;
    if (name == "TPV") {
        report.kind = Report::Kind::Position;
        std::optional<double> mode;
        // The cast to Fix below relies on this check: a whole mode from 0 to 3 matches the order
        // of the enum. An absent mode counts as 0, Unknown.
        if (!Number(object, "mode", 0, 3, mode) || (mode && *mode != std::floor(*mode)))
            return Garbage(line);
        report.fix = static_cast<Fix>(mode ? static_cast<int>(*mode) : 0);
        // Garbage() builds a new report, so a good latitude beside a bad longitude never gets out.
        if (!Number(object, "lat", -90, 90, report.latitude) || !Number(object, "lon", -180, 180, report.longitude))
            return Garbage(line);
    } else if (name == "SKY") {
        report.kind = Report::Kind::Satellites;
        if (!Count(object, "uSat", report.used) || !Count(object, "nSat", report.seen))
            return Garbage(line);
        // Older gpsd gives only the list: each satellite seen, "used" when in the fix.
        const auto list = object.find("satellites");
        // The list fills only the count that is missing; one given directly stays. An empty list
        // gives 0, which is a known count, unlike -1.
        if (list != object.end() && list->is_array() && (report.used < 0 || report.seen < 0)) {
            int used = 0, seen = 0;
            for (const Json& satellite : *list) {
                // Entries past the limit are ignored, which keeps counts from the list within the
                // same range as those given directly.
                if (!satellite.is_object() || seen >= kMaxSatellites)
                    continue;
                ++seen;
                const auto u = satellite.find("used");
                used += u != satellite.end() && u->is_boolean() && u->get<bool>();
            }
            if (report.used < 0)
                report.used = used;
            if (report.seen < 0)
                report.seen = seen;
        }
    }
    return report;
}

std::vector<Report> Decoder::Feed(std::string_view bytes)
{
    std::vector<Report> reports;
    for (const textrules::LineSplitter::Line& line : lines_.Feed(bytes)) {
        if (line.tooLong) {
            Report report;
            report.kind = Report::Kind::LineTooLong;
            reports.push_back(report);
        } else {
            reports.push_back(DecodeLine(line.text));
        }
    }
    return reports;
}

} // namespace gps

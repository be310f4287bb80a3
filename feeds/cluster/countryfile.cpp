#include "countryfile.h"

#include "ascii.h"
#include "linefields.h"


namespace cluster {

namespace {

constexpr std::size_t kMaxEntry = 32;  // the longest exact call in the file is about 16

using linefields::Number;
using linefields::Trimmed;

using textrules::AsciiUpper;
using textrules::AsciiUppered;

bool IsCallCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'; }

// The header line's eight fields, or nothing.
std::optional<Country> Header(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size() && fields.size() < 8; ++i) {
        if (line[i] == ':') {
            fields.push_back(Trimmed(line.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (fields.size() != 8 || fields[0].empty() || fields[7].empty())
        return std::nullopt;
    const auto cq = Number<int>(fields[1]), itu = Number<int>(fields[2]);
    const auto lat = Number<double>(fields[4]), westLong = Number<double>(fields[5]);
    if (!cq || !itu || !lat || !westLong || *lat < -90 || *lat > 90 || *westLong < -180 || *westLong > 180)
        return std::nullopt;
    return Country{std::string(fields[0].substr(0, 64)), std::string(fields[7].substr(0, kMaxEntry)),
                   std::string(fields[3].substr(0, 2)), *cq, *itu, *lat, -*westLong};
}

} // namespace

bool CountryFile::Parse(std::string_view text, std::string* error)
{
    *this = CountryFile();
    std::size_t lineNumber = 0, firstBad = 0;
    bool inPrefixes = false;
    std::string pending;  // the prefix text of the entity being read
    const auto flushPrefixes = [&] {
        const std::size_t country = countries_.size() - 1;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= pending.size(); ++i) {
            if (i < pending.size() && pending[i] != ',')
                continue;
            std::string_view item = Trimmed(std::string_view(pending).substr(start, i - start));
            start = i + 1;
            if (item.empty())
                continue;
            const bool exact = item.front() == '=';
            if (exact)
                item.remove_prefix(1);
            Entry entry{country, {}, {}, countries_[country].cqZone};
            std::size_t end = 0;
            while (end < item.size() && IsCallCharacter(AsciiUpper(item[end])))
                ++end;
            const std::string key = AsciiUppered(item.substr(0, end));
            // Overrides after the call: (cq) [itu] <lat/long> {continent} ~offset~.
            for (std::size_t j = end; j < item.size(); ++j) {
                const std::size_t close = item.find(item[j] == '(' ? ')' : item[j] == '<' ? '>' : '\0', j);
                if (item[j] == '(' && close != std::string_view::npos) {
                    if (auto zone = Number<int>(item.substr(j + 1, close - j - 1)))
                        entry.cqZone = *zone;
                } else if (item[j] == '<' && close != std::string_view::npos) {
                    const std::string_view both = item.substr(j + 1, close - j - 1);
                    const std::size_t slash = both.find('/');
                    const auto lat = Number<double>(both.substr(0, slash));
                    const auto westLong = slash == std::string_view::npos ? std::nullopt : Number<double>(both.substr(slash + 1));
                    if (lat && westLong && *lat >= -90 && *lat <= 90 && *westLong >= -180 && *westLong <= 180) {
                        entry.latitude = *lat;
                        entry.longitude = -*westLong;
                    }
                }
            }
            if (key.empty() || key.size() > kMaxEntry) {
                ++skipped_;
                continue;
            }
            if (exact && key.rfind("VER", 0) == 0 && key.size() == 11)
                version_ = key.substr(3);
            if (exact) {
                exact_.try_emplace(key, entry);
            } else {
                prefixes_.try_emplace(key, entry);
                longestPrefix_ = std::max(longestPrefix_, key.size());
            }
        }
        pending.clear();
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = text.size();
        const std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;
        if (Trimmed(line).empty())
            continue;
        if (inPrefixes) {
            const std::size_t semicolon = line.find(';');
            pending += line.substr(0, semicolon);
            pending += ',';
            if (pending.size() > 1 << 20) {  // no entity has a megabyte of prefixes
                pending.clear();
                inPrefixes = false;
                ++skipped_;
                continue;
            }
            if (semicolon != std::string_view::npos) {
                flushPrefixes();
                inPrefixes = false;
            }
            continue;
        }
        if (auto country = Header(line)) {
            countries_.push_back(std::move(*country));
            inPrefixes = true;
        } else {
            ++skipped_;
            if (!firstBad)
                firstBad = lineNumber;
        }
    }
    if (inPrefixes)
        flushPrefixes();
    if (countries_.empty()) {
        if (error)
            *error = firstBad ? "no country on any line; line " + std::to_string(firstBad) + " is no country header"
                              : std::string("the country file is empty");
        return false;
    }
    return true;
}

std::optional<CountryMatch> CountryFile::Resolve(const Entry& entry) const
{
    const Country& country = countries_[entry.country];
    return CountryMatch{&country, entry.latitude.value_or(country.latitude), entry.longitude.value_or(country.longitude),
                        entry.cqZone};
}

std::optional<CountryMatch> CountryFile::Match(const std::string& key, bool exact) const
{
    if (exact) {
        if (auto it = exact_.find(key); it != exact_.end())
            return Resolve(it->second);
    }
    for (std::size_t n = std::min(key.size(), longestPrefix_); n > 0; --n)
        if (auto it = prefixes_.find(key.substr(0, n)); it != prefixes_.end())
            return Resolve(it->second);
    return std::nullopt;
}

std::optional<CountryMatch> CountryFile::Find(std::string_view raw) const
{
    if (raw.empty() || raw.size() > kMaxEntry)
        return std::nullopt;
    const std::string call = AsciiUppered(raw);
    if (auto it = exact_.find(call); it != exact_.end())
        return Resolve(it->second);
    const std::size_t slash = call.find('/');
    if (slash == std::string::npos)
        return Match(call, false);
    // "EA8/DL1ABC", "DL1ABC/EA8", "DL1ABC/P", "K1ABC/4": the shorter part that is
    // no operating suffix names the country; a lone digit is a new call area.
    std::string first = call.substr(0, slash), second = call.substr(slash + 1);
    if (const std::size_t more = second.find('/'); more != std::string::npos)
        second.resize(more);
    for (const char* suffix : {"P", "M", "QRP", "R", "A", "B", "LH", "J", "T"})
        if (second == suffix)
            return Match(first, false);
    if (second == "MM" || second == "AM")
        return std::nullopt;  // at sea or in the air: no country
    if (second.size() == 1 && second[0] >= '0' && second[0] <= '9') {
        for (char& c : first)
            if (c >= '0' && c <= '9') {
                c = second[0];
                break;
            }
        return Match(first, false);
    }
    return Match(second.size() < first.size() ? second : first, false);
}

} // namespace cluster

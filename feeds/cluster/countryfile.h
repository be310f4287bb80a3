#pragma once
// The country file that loggers ship (cty.dat, by Jim Reisert AD1C, from
// country-files.com): every DXCC entity with its zones, continent and a
// central position, and the prefixes and exact calls that belong to it.
// Gives a callsign's country and the position to draw it at when nothing
// better (a locator) is known. Pure C++; the caller reads the file.
//
// Format: a header line per entity
//   Name: CQ zone: ITU zone: continent: latitude: longitude (west positive): UTC offset: primary prefix:
// then its prefixes, comma-separated over as many lines as needed, up to ';'.
// "=CALL" is an exact call; (cq) [itu] <lat/long> {continent} ~offset~ after
// an entry override the entity's values for it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cluster {

struct Country {
    std::string name;           // "Fed. Rep. of Germany"
    std::string primaryPrefix;  // "DL"; a leading '*' marks an entity that only some awards count
    std::string continent;      // "EU"
    int cqZone = 0, ituZone = 0;
    double latitude = 0, longitude = 0;  // degrees, north and east positive
};

struct CountryMatch {
    const Country* country = nullptr;
    double latitude = 0, longitude = 0;  // the entry's own position if it has one, else the country's
    int cqZone = 0;
};

class CountryFile {
public:
    // Reads the whole text; false with a message naming the first bad line when
    // it holds no entity at all. Entries it cannot read are skipped and counted.
    bool Parse(std::string_view text, std::string* error = nullptr);

    std::optional<CountryMatch> Find(std::string_view call) const;
    std::size_t Countries() const { return countries_.size(); }
    std::size_t Skipped() const { return skipped_; }
    // The file's version, "20230502" from its "=VER20230502" entry, or empty.
    const std::string& Version() const { return version_; }

private:
    struct Entry {
        std::size_t country = 0;
        std::optional<double> latitude, longitude;
        int cqZone = 0;
    };
    std::optional<CountryMatch> Match(const std::string& key, bool exact) const;
    std::optional<CountryMatch> Resolve(const Entry& entry) const;

    std::vector<Country> countries_;
    std::unordered_map<std::string, Entry> exact_, prefixes_;
    std::size_t longestPrefix_ = 0;
    std::size_t skipped_ = 0;
    std::string version_;
};

} // namespace cluster

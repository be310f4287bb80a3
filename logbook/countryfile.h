#pragma once
// The country file that loggers ship (cty.dat, by Jim Reisert AD1C, from
// country-files.com): every entity with its zones, continent and a central
// position, and the prefixes and exact calls that belong to it. Gives a call's
// entity, its CQ and ITU zones and the position to draw it at when nothing
// better (a locator) is known. Pure C++; the caller reads the file (or takes
// the built-in copy, BuiltInCountryFile()).
//
// Format: a header line per entity
//   Name: CQ zone: ITU zone: continent: latitude: longitude (west positive): UTC offset: primary prefix:
// (a '*' before the primary prefix marks an entity that only WAE and other
// awards count, not DXCC), then its prefixes, comma-separated over as many
// lines as needed, up to ';'. "=CALL" is an exact call; (cq) [itu] <lat/long>
// {continent} ~offset~ after an entry override the entity's values for it.

#include "callkey.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace logbook {

namespace reference {
class CountryLookup;
}

struct Entity {                 // one entity line of the country file
    std::string name;           // "Fed. Rep. of Germany"
    std::string primaryPrefix;  // "DL" (without the '*')
    std::string continent;      // "EU"
    int cqZone = 0, ituZone = 0;
    double latitude = 0, longitude = 0;  // degrees, north and east positive
    double utcOffset = 0;       // hours, east positive
    int dxcc = 0;               // ADIF DXCC entity number; 0 for an entity DXCC does not count ('*' lines)
    bool waeOnly = false;       // the file marked it with '*'
    int countsFor = 0;          // the DXCC number its contacts count for: dxcc, or the entity a '*' one is part of
};

enum class CallProblem { None, Malformed, NoEntity /* /MM, /AM */, Unknown /* no prefix matches */ };

struct CallPlace {
    const Entity* entity = nullptr;
    int cqZone = 0, ituZone = 0;
    std::string continent;
    double latitude = 0, longitude = 0;
    double utcOffset = 0;
    bool exactCall = false;     // matched an =CALL line (not just its prefix)
    std::string matched;        // the prefix or exact call that matched
};

class CountryFile {
public:
    // Reads the whole text; false with a message naming the first bad line when
    // it holds no entity at all. Entries it cannot read are skipped and counted.
    // Entities get their DXCC numbers from the built-in list (DxccEntities()).
    bool Parse(std::string_view text, std::string* error = nullptr);

    // The entity and zones of a call, any case: an exact call of the file first,
    // then the call's forms (PREFIX/CALL, CALL/PREFIX, CALL/digit, operating
    // suffixes such as /P left aside) by the longest prefix. Nothing, with the
    // reason in *problem, for a malformed call, a maritime or aeronautical
    // mobile (/MM, /AM) and a call no prefix matches.
    std::optional<CallPlace> Locate(std::string_view call, CallProblem* problem = nullptr) const;

    const std::vector<Entity>& Entities() const { return entities_; }
    const Entity* EntityByDxcc(int dxcc) const;  // the DXCC (non-'*') entity of that number
    std::size_t Skipped() const { return skipped_; }
    // The file's version, "20230502" from its "=VER20230502" entry, or empty.
    const std::string& Version() const { return version_; }

    static constexpr std::size_t kMaxCall = 20;

private:
    friend class reference::CountryLookup;
    struct Entry {                          // 8 bytes, kept whole in a table's slot
        std::uint32_t entity : 30 = 0;      // in entities_; kInner: no entry, the start of a longer prefix
        std::uint32_t ownPosition : 1 = 0;  // its latitude, longitude or offset in positions_
        std::uint32_t ownContinent : 1 = 0;
        std::uint8_t cqZone = 0, ituZone = 0;  // 0: the entity's
        char continent[2] = {0, 0};
    };
    static constexpr std::uint32_t kInner = (1u << 30) - 1;
    struct Position {
        std::optional<double> latitude, longitude, utcOffset;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using LongTable = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;

    void add(std::string_view key, bool exact, Entry entry, const Position& position);
    const Entry* exactEntry(std::string_view call) const;
    // The entry of the longest prefix of `key` up to `longest` characters; `key` becomes that prefix.
    const Entry* longestPrefix(std::string_view& key, std::size_t longest) const;
    CallPlace place(const Entry& entry, std::string_view matched, bool exact) const;

    std::vector<Entity> entities_;
    // Keys of up to callkey::kMaxPacked characters packed; the prefixes' table
    // also holds every shorter start of a prefix (kInner), so that the longest
    // prefix of a call is found going up from its first character.
    callkey::Table<Entry> exact_, prefixes_;
    LongTable longExact_, longPrefixes_;                     // longer keys
    std::unordered_map<std::string, Position, Hash, std::equal_to<>> positions_;  // by key, '=' before an exact call
    std::unordered_map<int, std::size_t> byDxcc_;
    std::size_t longestPrefix_ = 0;
    std::size_t skipped_ = 0;
    std::string version_;
};

// The cty.dat shipped with the program (data/cty.dat), built in and read once.
const CountryFile& BuiltInCountryFile();

} // namespace logbook

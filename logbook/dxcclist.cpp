/*
 * Reads the list of DXCC entities from text and answers lookups by number and by prefix.
 * ParseDxccList turns any such text into entries sorted by number and pairs of '*' prefix and
 * number; the other functions ask one built-in copy, parsed and indexed when first needed.
 */
#include "dxcclist.h"

#include "linefields.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace logbook {

extern const char* const kDxccEntityList;  // data/dxcc-entities.txt, built in

namespace {

struct BuiltIn {
    DxccList list;
    // The keys are views of the strings in `list`, which must therefore neither change nor move
    // once the maps are filled.
    std::unordered_map<std::string_view, int> byPrefix, partOf;
    BuiltIn()
    {
        std::string error;
        list = ParseDxccList(kDxccEntityList, error);
        // A bad built-in text stops here with an exception instead of giving lookups on half a
        // list.
        if (!error.empty())
            throw std::logic_error("the built-in DXCC list: " + error);
        for (const DxccEntry& e : list.entities)
            if (!e.deleted)
                byPrefix.emplace(e.prefix, e.number);
        // Bound by reference: a copy's string would be gone after each round and leave its view
        // dangling.
        for (const auto& [prefix, number] : list.partOf)
            partOf.emplace(prefix, number);
    }
};

const BuiltIn& builtIn()
{
    static const BuiltIn list;
    return list;
}

// The next blank-separated word of `line`, taken off it.
std::string_view word(std::string_view& line)
{
    line = linefields::Trimmed(line);
    const std::size_t end = std::min(line.find(' '), line.size());
    const std::string_view w = line.substr(0, end);
    line.remove_prefix(end);
    return w;
}

} // namespace

// Stops at the first bad line with `error` set and returns the entries read until then, unsorted.
DxccList ParseDxccList(std::string_view text, std::string& error)
{
    DxccList list;
    error.clear();
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t eol = text.find('\n');
        std::string_view line = linefields::Trimmed(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (line.empty() || line.front() == '#')
            continue;
        const auto number = linefields::Number<int>(word(line));
        // The initialisers run from left to right, each taking its word off the line; the name is
        // the rest, blanks included. "5 W *XY Some Name" puts "XY" with 5 into partOf.
        const std::string_view flag = word(line), prefix = word(line), name = linefields::Trimmed(line);
        const bool current = flag == "C", deleted = flag == "D", part = flag == "W";
        const bool prefixFits = deleted ? prefix == "-" : part ? prefix.size() > 1 && prefix.front() == '*'
                                                               : !prefix.empty() && prefix != "-";
        if (!number || *number <= 0 || !(current || deleted || part) || !prefixFits || name.empty()) {
            error = "line " + std::to_string(lineNumber) + " is no \"NUMBER C|D|W PREFIX NAME\" line";
            return list;
        }
        if (part)
            list.partOf.emplace_back(std::string(prefix.substr(1)), *number);
        else
            list.entities.push_back({*number, deleted, deleted ? std::string() : std::string(prefix), std::string(name)});
    }
    // DxccEntryOf searches by halves and needs this order.
    std::sort(list.entities.begin(), list.entities.end(),
              [](const DxccEntry& a, const DxccEntry& b) { return a.number < b.number; });
    return list;
}

std::span<const DxccEntry> DxccEntities() { return builtIn().list.entities; }

const DxccEntry* DxccEntryOf(int number)
{
    const auto& entries = builtIn().list.entities;
    const auto it = std::lower_bound(entries.begin(), entries.end(), number,
                                     [](const DxccEntry& e, int n) { return e.number < n; });
    // lower_bound gives the first number not below the one asked for, which may be a larger one or
    // the end.
    return it != entries.end() && it->number == number ? &*it : nullptr;
}

int DxccNumberOfPrefix(std::string_view primaryPrefix)
{
    const auto& map = builtIn().byPrefix;
    const auto it = map.find(primaryPrefix);
    return it == map.end() ? 0 : it->second;
}

int DxccPartOfPrefix(std::string_view primaryPrefix)
{
    const auto& map = builtIn().partOf;
    const auto it = map.find(primaryPrefix);
    return it == map.end() ? 0 : it->second;
}

} // namespace logbook

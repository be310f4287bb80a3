#pragma once
// The DXCC entities by their ADIF number (data/dxcc-entities.txt, built in):
// current and deleted ones, and for each current one the primary prefix of its
// entity line in cty.dat, which has no numbers of its own.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace logbook {

struct DxccEntry {
    int number = 0;
    bool deleted = false;
    std::string prefix;  // cty.dat's primary prefix; empty for a deleted entity
    std::string name;    // "BOUVET ISLAND"
};

struct DxccList {
    std::vector<DxccEntry> entities;  // current and deleted, sorted by number
    // cty.dat's '*' entities (their prefix without the '*') and the DXCC numbers they count for.
    std::vector<std::pair<std::string, int>> partOf;
};

// The list's text: "NUMBER C|D|W PREFIX|- NAME" lines, '#' lines and blank
// lines are comments. Empty `error` when every line reads.
DxccList ParseDxccList(std::string_view text, std::string& error);

// The built-in list's entities, sorted by number.
std::span<const DxccEntry> DxccEntities();
const DxccEntry* DxccEntryOf(int number);  // null for a number the list does not have
// The DXCC number of a cty.dat entity by its primary prefix (without a '*'); 0 when none.
int DxccNumberOfPrefix(std::string_view primaryPrefix);
// The DXCC number a '*' entity's contacts count for ("IT9", Sicily: 248, Italy); 0 when none.
int DxccPartOfPrefix(std::string_view primaryPrefix);

} // namespace logbook

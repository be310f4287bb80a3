#pragma once
// The reference for CountryFile::Locate: the same reading of a call's forms,
// each prefix and exact call looked up as a string in a node-based hash map,
// the longest prefix found by trying every length from the longest down.
// CountryFile::Locate gives exactly its results; the tests and the fuzz target
// hold the two against each other. Slower, and a copy of the file's entries.

#include "countryfile.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace logbook::reference {

class CountryLookup {
public:
    // The file's entries, copied; `file` must outlive the lookup.
    explicit CountryLookup(const CountryFile& file);

    std::optional<CallPlace> Locate(std::string_view call, CallProblem* problem = nullptr) const;

    std::size_t ExactCalls() const { return exact_.size(); }
    std::size_t Prefixes() const { return prefixes_.size(); }

private:
    using Entry = CountryFile::Entry;
    using Table = std::unordered_map<std::string, Entry, CountryFile::Hash, std::equal_to<>>;
    const Entry* longestPrefix(std::string_view& key, std::size_t longest) const;

    const CountryFile& file_;
    Table exact_, prefixes_;
    std::size_t longestPrefix_ = 0;
};

} // namespace logbook::reference

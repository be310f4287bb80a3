#pragma once
// The characters of a call and the parts of its forms that the country file's
// lookup and its reference (plainlookup.h) read alike. Upper-case calls.

#include <algorithm>
#include <array>
#include <string_view>

namespace logbook::callform {

constexpr bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsCallCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '/'; }

// Suffixes that say how a station operates, not where: left aside for the lookup.
constexpr std::array<std::string_view, 16> kOperatingSuffixes = {
    "P", "M", "QRP", "QRPP", "A", "B", "R", "LH", "J", "T", "X", "AG", "SAT", "BCN", "YOTA", "FF"};

constexpr bool IsOperatingSuffix(std::string_view part)
{
    return std::find(kOperatingSuffixes.begin(), kOperatingSuffixes.end(), part) != kOperatingSuffixes.end();
}

constexpr bool HasDigit(std::string_view s) { return std::any_of(s.begin(), s.end(), IsDigit); }
constexpr bool HasLetter(std::string_view s) { return std::any_of(s.begin(), s.end(), IsLetter); }

} // namespace logbook::callform

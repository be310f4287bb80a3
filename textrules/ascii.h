#pragma once
// ASCII letter case, whatever the locale: locators, callsigns, ADIF names and
// modes are ASCII, and bytes beyond it are left as they are.

#include <string>
#include <string_view>

namespace textrules {

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline void ToAsciiUpper(std::string& s)
{
    for (char& c : s)
        c = AsciiUpper(c);
}

inline std::string AsciiUppered(std::string_view s)
{
    std::string out(s);
    ToAsciiUpper(out);
    return out;
}

inline std::string AsciiLowered(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

// True when `name` equals `upper` (an upper-case ASCII name), case aside.
constexpr bool SameAsciiName(std::string_view name, std::string_view upper)
{
    if (name.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (AsciiUpper(name[i]) != upper[i])
            return false;
    return true;
}

} // namespace textrules

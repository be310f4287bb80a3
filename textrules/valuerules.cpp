#include "valuerules.h"

#include <arpa/inet.h>
#include <string>

namespace textrules {
namespace {
bool IsAsciiLetterOrDigit(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
} // namespace

std::optional<int> PortFromDigits(std::string_view text)
{
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    int port = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        port = port * 10 + (c - '0');
    }
    return IsPort(port) ? std::optional(port) : std::nullopt;
}

bool IsHostName(std::u16string_view host, bool (*otherLetterOrDigit)(char16_t))
{
    if (host.empty() || host.size() > kMaxHost)
        return false;
    for (const char16_t c : host) {
        const bool fits = c < 0x80 ? IsAsciiLetterOrDigit(c) || c == u'.' || c == u'-' || c == u'_' || c == u':'
                                   : otherLetterOrDigit && otherLetterOrDigit(c);
        if (!fits)
            return false;
    }
    return true;
}

bool IsMulticastGroup(std::string_view address)
{
    const std::string text(address.substr(0, address.find('%')));
    if (text.size() > 64)  // longer than any address
        return false;
    unsigned char bytes[16];
    if (inet_pton(AF_INET, text.c_str(), bytes) == 1)
        return (bytes[0] & 0xf0) == 0xe0;
    return inet_pton(AF_INET6, text.c_str(), bytes) == 1 && bytes[0] == 0xff;
}

bool IsCallsign(std::string_view text)
{
    const auto alnum = [](char c) { return IsAsciiLetterOrDigit(static_cast<unsigned char>(c)); };
    if (text.size() < 2 || text.size() > kMaxCallsign || !alnum(text.front()) || !alnum(text.back()))
        return false;
    for (const char c : text)
        if (!alnum(c) && c != '/' && c != '-')
            return false;
    return true;
}

} // namespace textrules

#include "decodetext.h"

#include "ascii.h"
#include "words.h"

#include <vector>

namespace wsjtx {

namespace {

constexpr std::size_t kMaxTokens = 8;  // the longest standard message has 4 words

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string> Tokens(std::string_view text)
{
    std::vector<std::string> out;
    for (const std::string_view word : textrules::Words(text, kMaxTokens + 1))
        out.push_back(textrules::AsciiUppered(word));
    return out;
}

// A hashed call: "<K1ABC>" is K1ABC; "<...>" is a call not known.
std::string Unhashed(const std::string& token)
{
    if (token.size() >= 2 && token.front() == '<' && token.back() == '>')
        return token.substr(1, token.size() - 2);
    return token;
}

// What may stand between CQ and the call: "DX", "POTA", "TEST", "NA", a
// frequency ("145"), two to four letters for a region or activity.
bool IsCqModifier(const std::string& token)
{
    if (token.empty() || token.size() > 4)
        return false;
    bool letters = true, digits = true;
    for (char c : token) {
        letters = letters && IsLetter(c);
        digits = digits && IsDigit(c);
    }
    return letters || (digits && token.size() == 3);
}

} // namespace

bool IsGridToken(std::string_view t)
{
    return t.size() == 4 && t[0] >= 'A' && t[0] <= 'R' && t[1] >= 'A' && t[1] <= 'R' && IsDigit(t[2]) && IsDigit(t[3]) &&
           t != "RR73";
}

bool IsCallToken(std::string_view t)
{
    if (t.size() < 3 || t.size() > 13 || t.front() == '/' || t.back() == '/')
        return false;
    bool letter = false, digit = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '/') {
            if (t[i - 1] == '/')
                return false;
            continue;
        }
        if (!IsLetter(c) && !IsDigit(c))
            return false;
        letter = letter || IsLetter(c);
        digit = digit || IsDigit(c);
    }
    return letter && digit;
}

std::optional<HeardStation> StationFromText(std::string_view text)
{
    const std::vector<std::string> t = Tokens(text);
    if (t.size() < 2 || t.size() > 4)
        return std::nullopt;
    HeardStation out;
    std::size_t at;  // the sender's call
    if (t[0] == "CQ" || t[0] == "QRZ") {
        out.cq = true;
        at = 1;
        // "CQ DX K1ABC FN42"; but in "CQ NA1A" NA1A is the call.
        if (t.size() >= 3 && IsCqModifier(t[1]) && (IsCallToken(Unhashed(t[2])) || t[2] == "<...>"))
            at = 2;
    } else {
        at = 1;
    }
    if (at >= t.size())
        return std::nullopt;
    out.call = Unhashed(t[at]);
    if (!IsCallToken(out.call))
        return std::nullopt;
    if (!out.cq && !IsCallToken(Unhashed(t[0])) && t[0] != "<...>")
        return std::nullopt;
    const std::size_t rest = t.size() - at - 1;
    if (rest > 1)
        return std::nullopt;
    if (rest == 1 && IsGridToken(t[at + 1]))
        out.grid = t[at + 1];
    return out;
}

} // namespace wsjtx

#include "cluster_protocol.h"

#include "ascii.h"
#include "words.h"

#include <array>
#include <charconv>

namespace cluster {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
using textrules::AsciiUpper;

constexpr char kEsc = '\x1b', kBell = '\a';

bool InRange(char c, char low, char high) { return c >= low && c <= high; }

// Where the terminal escape starting at s[at] (an ESC) ends: past a CSI's
// parameters, intermediates and final byte ("ESC [ 1 ; 3 3 m"); past the
// string of an OSC, DCS, SOS, PM or APC, ended by BEL or ESC "\"; past the
// intermediates and final byte of any other. An unfinished one runs to the end.
std::size_t EscapeEnd(std::string_view s, std::size_t at)
{
    std::size_t i = at + 1;
    if (i >= s.size())
        return i;
    const char kind = s[i++];
    if (kind == '[') {
        while (i < s.size() && InRange(s[i], 0x30, 0x3f))
            ++i;
        while (i < s.size() && InRange(s[i], 0x20, 0x2f))
            ++i;
        return i < s.size() && InRange(s[i], 0x40, 0x7e) ? i + 1 : i;
    }
    if (kind == ']' || kind == 'P' || kind == 'X' || kind == '^' || kind == '_') {
        for (; i < s.size(); ++i) {
            if (s[i] == kBell)
                return i + 1;
            if (s[i] == kEsc && i + 1 < s.size() && s[i + 1] == '\\')
                return i + 2;
        }
        return i;
    }
    --i;
    while (i < s.size() && InRange(s[i], 0x20, 0x2f))
        ++i;
    return i < s.size() && InRange(s[i], 0x30, 0x7e) ? i + 1 : i;
}

// Printable ASCII only, runs of blanks as one space, ends trimmed: terminal
// escapes (colours) whole, bells, control bytes and stray 8-bit bytes from the node go.
std::string Cleaned(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == kEsc) {
            i = EscapeEnd(s, i) - 1;
            continue;
        }
        const bool blank = c == ' ' || c == '\t';
        if (blank) {
            if (!out.empty() && out.back() != ' ')
                out.push_back(' ');
        } else if (c > ' ' && c < 0x7f) {
            out.push_back(c);
        }
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

bool IsCall(std::string_view s)
{
    if (s.empty() || s.size() > kMaxCall)
        return false;
    bool digit = false, letter = false;
    for (char c : s) {
        const char u = AsciiUpper(c);
        if (!IsDigit(u) && !IsUpper(u) && u != '/' && u != '-' && u != '#')
            return false;
        digit = digit || IsDigit(u);
        letter = letter || IsUpper(u);
    }
    return digit && letter;
}

// "1234Z": the minute of the day, or -1.
int MinuteOfDay(std::string_view s)
{
    if (s.size() != 5 || AsciiUpper(s[4]) != 'Z')
        return -1;
    for (int i = 0; i < 4; ++i)
        if (!IsDigit(s[i]))
            return -1;
    const int hours = (s[0] - '0') * 10 + (s[1] - '0'), minutes = (s[2] - '0') * 10 + (s[3] - '0');
    return hours < 24 && minutes < 60 ? hours * 60 + minutes : -1;
}

// A four- or six-character locator; gives its square, upper case.
std::string Square(std::string_view s)
{
    if (s.size() != 4 && s.size() != 6)
        return {};
    const char a = AsciiUpper(s[0]), b = AsciiUpper(s[1]);
    if (a < 'A' || a > 'R' || b < 'A' || b > 'R' || !IsDigit(s[2]) || !IsDigit(s[3]))
        return {};
    if (s.size() == 6) {
        const char c = AsciiUpper(s[4]), d = AsciiUpper(s[5]);
        if (c < 'A' || c > 'X' || d < 'A' || d > 'X')
            return {};
    }
    std::string out{a, b, s[2], s[3]};
    return out == "RR73" ? std::string() : out;
}

// A propagation mode between two squares, as in "IO91<ES>IL18" or "JN99 <EME> JN47".
bool IsModeTag(std::string_view s)
{
    if (s.size() < 3 || s.size() > 10 || s.front() != '<' || s.back() != '>')
        return false;
    for (char c : s.substr(1, s.size() - 2))
        if (!IsDigit(c) && !IsUpper(AsciiUpper(c)))
            return false;
    return true;
}

// The comment's words with each mode tag cut out as a piece of its own.
std::vector<std::string_view> Pieces(const std::vector<std::string_view>& words)
{
    std::vector<std::string_view> out;
    for (std::string_view w : words) {
        std::size_t start = 0;
        for (std::size_t open = w.find('<'); open != std::string_view::npos; open = w.find('<', open + 1)) {
            const std::size_t close = w.find('>', open);
            if (close == std::string_view::npos || !IsModeTag(w.substr(open, close - open + 1)))
                continue;
            if (open > start)
                out.push_back(w.substr(start, open - start));
            out.push_back(w.substr(open, close - open + 1));
            start = close + 1;
            open = close;
        }
        if (start < w.size())
            out.push_back(w.substr(start));
    }
    return out;
}

// The DX's square in a comment: the second of a pair around a mode tag (the
// first is the spotter's), else the first square written.
std::string DxSquare(const std::vector<std::string_view>& words)
{
    const std::vector<std::string_view> pieces = Pieces(words);
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i)
        if (IsModeTag(pieces[i]) && !Square(pieces[i - 1]).empty() && !Square(pieces[i + 1]).empty())
            return Square(pieces[i + 1]);
    for (std::string_view piece : pieces)
        if (std::string square = Square(piece); !square.empty())
            return square;
    return {};
}

std::optional<double> Frequency(std::string_view s)
{
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != s.data() + s.size() || !(value >= 1 && value < 1e9))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<Spot> ParseSpot(std::string_view raw)
{
    if (raw.size() > kMaxLine)
        return std::nullopt;
    const std::string line = Cleaned(raw);
    if (line.size() < 6 || AsciiUpper(line[0]) != 'D' || AsciiUpper(line[1]) != 'X' || line[2] != ' ' || AsciiUpper(line[3]) != 'D' ||
        AsciiUpper(line[4]) != 'E' || line[5] != ' ')
        return std::nullopt;
    std::string_view rest = std::string_view(line).substr(6);
    // The spotter ends at the colon ("W3LPL:"; some nodes leave a space before it).
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view spotter = rest.substr(0, colon);
    while (!spotter.empty() && spotter.back() == ' ')
        spotter.remove_suffix(1);
    if (!IsCall(spotter))
        return std::nullopt;
    const std::vector<std::string_view> words = textrules::Words(rest.substr(colon + 1));
    if (words.size() < 2)
        return std::nullopt;
    Spot spot;
    spot.spotter = std::string(spotter);
    const auto frequency = Frequency(words[0]);
    if (!frequency || !IsCall(words[1]))
        return std::nullopt;
    spot.frequencyKHz = *frequency;
    spot.call = textrules::AsciiUppered(words[1]);
    // The time is the last "HHMMZ" word; a locator or state may follow it.
    std::size_t end = words.size();
    for (std::size_t i = words.size(); i-- > 2;) {
        if (MinuteOfDay(words[i]) >= 0 && i + 2 >= words.size()) {
            spot.minuteOfDay = MinuteOfDay(words[i]);
            if (i + 1 < words.size() && words[i + 1].size() <= 8)
                spot.spotterLocation = std::string(words[i + 1]);
            end = i;
            break;
        }
    }
    const std::vector<std::string_view> comment(words.begin() + 2, words.begin() + static_cast<std::ptrdiff_t>(end));
    for (std::string_view word : comment) {
        if (!spot.comment.empty())
            spot.comment.push_back(' ');
        spot.comment += word;
    }
    spot.dxGrid = DxSquare(comment);
    if (spot.comment.size() > kMaxComment)
        spot.comment.resize(kMaxComment);
    return spot;
}

std::vector<std::string> LineSplitter::Feed(std::string_view bytes)
{
    constexpr unsigned char IAC = 255, SB = 250, SE = 240, WILL = 251, DONT = 254;
    std::string data;
    data.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (telnet_) {
        case Telnet::Command:
            telnet_ = c == SB ? Telnet::Sub : c >= WILL && c <= DONT ? Telnet::Option : Telnet::Data;
            if (c != IAC)
                continue;
            break;  // IAC IAC is a data byte 255
        case Telnet::Option:
            telnet_ = Telnet::Data;
            continue;
        case Telnet::Sub:
            if (c == IAC)
                telnet_ = Telnet::SubCommand;
            continue;
        case Telnet::SubCommand:
            telnet_ = c == SE ? Telnet::Data : Telnet::Sub;
            continue;
        case Telnet::Data:
            if (c == IAC) {
                telnet_ = Telnet::Command;
                continue;
            }
            break;
        }
        data.push_back(ch);
    }
    std::vector<std::string> lines;
    for (textrules::LineSplitter::Line& line : lines_.Feed(data))
        if (!line.tooLong)
            lines.push_back(std::move(line.text));
    return lines;
}

void LineSplitter::Reset()
{
    lines_.Reset();
    telnet_ = Telnet::Data;
}

bool IsLoginPrompt(std::string_view text)
{
    const std::string s = Cleaned(text.substr(0, std::min<std::size_t>(text.size(), kMaxLine)));
    if (s.empty() || (s.back() != ':' && s.back() != '>' && s.back() != '?'))
        return false;
    const std::string lower = textrules::AsciiLowered(s);
    for (const char* word : {"login", "call", "your name"})
        if (lower.find(word) != std::string::npos)
            return true;
    return false;
}

namespace {
struct Band {
    double low, high;  // kHz, the widest allocation of the three IARU regions
    const char* name;
};
constexpr std::array<Band, 17> kBands{{
    {135.7, 137.8, "2200m"}, {472, 479, "630m"},     {1800, 2000, "160m"},   {3500, 4000, "80m"},
    {5250, 5450, "60m"},     {7000, 7300, "40m"},    {10100, 10150, "30m"},  {14000, 14350, "20m"},
    {18068, 18168, "17m"},   {21000, 21450, "15m"},  {24890, 24990, "12m"},  {28000, 29700, "10m"},
    {50000, 54000, "6m"},    {70000, 71000, "4m"},   {144000, 148000, "2m"}, {420000, 450000, "70cm"},
    {1240000, 1300000, "23cm"},
}};
} // namespace

std::string BandOf(double kHz)
{
    for (const Band& band : kBands)
        if (kHz >= band.low && kHz <= band.high)
            return band.name;
    return {};
}

const std::vector<std::string>& Bands()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Band& band : kBands)
            out.emplace_back(band.name);
        return out;
    }();
    return names;
}

} // namespace cluster

#include "settingsfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settingsfile {
namespace {

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool validUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t size = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                           : lead >= 0xF0 && lead <= 0xF4       ? 4
                                                                                : 0;
        if (size == 0 || i + size > s.size())
            return false;
        for (std::size_t k = 1; k < size; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += size;
    }
    return true;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// QSettings' unescaping of one INI value into its items, as code units: escapes
// give one unit each (\x and octal ones any number up to 0xFFFF), other text
// its UTF-8 decoded characters. Unquoted items lose trailing blanks.
struct Items {
    std::vector<std::u32string> items;
    bool list = false;
};

Items unescape(std::string_view s)
{
    Items result;
    std::u32string current;
    bool inQuotes = false, quoted = false;
    std::size_t chopLimit = 0, i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
    };
    auto chop = [&] {
        if (quoted)
            return;
        while (current.size() > chopLimit && (current.back() == ' ' || current.back() == '\t'))
            current.pop_back();
    };
    skipBlanks();
    chopLimit = current.size();
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\\') {
            if (++i >= s.size())
                break;
            const char e = s[i++];
            static constexpr std::string_view kFrom = "abfnrtv\"?'\\", kTo = "\a\b\f\n\r\t\v\"?'\\";
            if (const auto at = kFrom.find(e); at != std::string_view::npos) {
                current += static_cast<char32_t>(kTo[at]);
            } else if (e == 'x' && i < s.size() && hexDigit(s[i]) >= 0) {
                char32_t v = 0;
                while (i < s.size() && hexDigit(s[i]) >= 0)
                    v = ((v << 4) + static_cast<char32_t>(hexDigit(s[i++]))) & 0xFFFF;
                current += v;
            } else if (e >= '0' && e <= '7') {
                char32_t v = static_cast<char32_t>(e - '0');
                while (i < s.size() && s[i] >= '0' && s[i] <= '7')
                    v = ((v << 3) + static_cast<char32_t>(s[i++] - '0')) & 0xFFFF;
                current += v;
            }  // any other escaped character is dropped, as QSettings does
            chopLimit = current.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = current.size();
            }
        } else if (c == ',' && !inQuotes) {
            chop();
            result.list = true;
            result.items.push_back(std::move(current));
            current.clear();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != '\\' && s[j] != '"' && s[j] != ',')
                ++j;
            // The text between escapes, quotes and commas: UTF-8 (checked by Parse).
            const std::string_view run = s.substr(i, j - i);
            for (std::size_t k = 0; k < run.size();) {
                const auto lead = static_cast<unsigned char>(run[k]);
                const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                char32_t cp = size == 1 ? lead : lead & (0x7F >> size);
                for (std::size_t m = 1; m < size && k + m < run.size(); ++m)
                    cp = (cp << 6) | (static_cast<unsigned char>(run[k + m]) & 0x3F);
                current += cp;
                k += size;
            }
            i = j;
        }
    }
    chop();
    result.items.push_back(std::move(current));
    return result;
}

std::string utf8(const std::u32string& s)
{
    std::string out;
    for (char32_t c : s)
        appendUtf8(out, c);
    return out;
}

} // namespace

Contents ReadFile(const std::string& path)
{
    Contents c;
    // Non-blocking, so that a FIFO at the path cannot hold the program; then
    // anything but a regular file is refused before a byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        c.status = errno == ENOENT ? Status::Missing : Status::Unreadable;
        c.error = std::strerror(errno);
        return c;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        c.status = Status::NotAFile;
        ::close(fd);
        return c;
    }
    c.status = Status::Read;
    char chunk[1 << 14];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            c.status = Status::Unreadable;
            c.error = std::strerror(errno);
            break;
        }
        if (n == 0)
            break;
        c.bytes.append(chunk, static_cast<std::size_t>(n));
        if (c.bytes.size() > kMaxBytes) {
            c.status = Status::TooLarge;
            break;
        }
    }
    ::close(fd);
    return c;
}

Parsed Parse(std::string_view text)
{
    Parsed p;
    if (text.find('\0') != std::string_view::npos) {
        p.binary = true;
        return p;
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::string section;
    bool sectionBroken = false;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;  // a comment may hold any bytes
        if (!validUtf8(line)) {
            p.badLines.push_back(number);
            continue;
        }
        if (line.front() == '[') {
            sectionBroken = line.back() != ']';
            if (sectionBroken) {
                p.badLines.push_back(number);
                continue;
            }
            section = std::string(trimmed(line.substr(1, line.size() - 2)));
            if (section == "General")
                section.clear();
            continue;
        }
        const std::size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? std::string_view{} : trimmed(line.substr(0, eq));
        if (key.empty()) {
            p.badLines.push_back(number);
            continue;
        }
        if (sectionBroken)
            continue;  // its section is unknown
        p.values[section.empty() ? std::string(key) : section + '/' + std::string(key)] =
            std::string(trimmed(line.substr(eq + 1)));
    }
    return p;
}

Value Decode(std::string_view raw)
{
    Value v;
    const Items items = unescape(raw);
    if (items.list) {
        v.kind = Value::List;
        return v;
    }
    const std::u32string& s = items.items.front();
    if (s.empty() || s.front() != U'@') {
        v.text = utf8(s);
        return v;
    }
    auto wrapped = [&](std::u32string_view prefix) {
        return s.size() > prefix.size() && s.compare(0, prefix.size(), prefix) == 0 && s.back() == U')';
    };
    if (s.size() > 1 && s[1] == U'@') {  // "@@..." is a text starting with '@'
        v.text = utf8(s.substr(1));
    } else if (wrapped(U"@ByteArray(")) {
        v.kind = Value::Bytes;
        for (char32_t c : s.substr(11, s.size() - 12))
            v.text += static_cast<char>(c <= 0xFF ? c : '?');
    } else if (wrapped(U"@String(")) {
        v.text = utf8(s.substr(8, s.size() - 9));
    } else {
        v.kind = Value::Other;
    }
    return v;
}

} // namespace settingsfile

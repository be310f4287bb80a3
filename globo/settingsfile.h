#pragma once
// Reading globo's settings file, pure C++: the INI text that QSettings writes
// ("[section]", "key=value", comments), read once and defensively. Written by
// hand because QSettings opens whatever lies at the path (a FIFO blocks it for
// good), reads a file of any size, more than once, and gives no word on a line
// it cannot read; its value syntax (quotes, escapes, lists, @ByteArray) is read
// here as QSettings writes it.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace settingsfile {

// A file larger than this is no settings file of ours.
constexpr std::size_t kMaxBytes = 1u << 20;

enum class Status {
    Missing,     // nothing at the path
    NotAFile,    // a folder, a FIFO, a device...
    Unreadable,  // no permission, an I/O error
    TooLarge,    // over kMaxBytes
    Read,
};

struct Contents {
    Status status = Status::Missing;
    std::string bytes;  // the file as read (Read, TooLarge: its first kMaxBytes + 1 bytes)
    std::string error;  // strerror of a failed open or read
};

// Opens the path without blocking, refuses anything but a regular file
// before reading a byte, and reads it whole, once.
Contents ReadFile(const std::string& path);

struct Parsed {
    // "section/key" (a key of [General] alone) to the raw text after '=', trimmed.
    std::map<std::string, std::string> values;
    std::vector<int> badLines;  // 1-based: neither section, key=value, comment nor blank, or not UTF-8
    bool binary = false;        // holds NUL bytes: no text at all
};

// The lines of an INI text; a UTF-8 byte-order mark at the start is skipped.
// A line that cannot be read is skipped alone; the keys after a broken
// section header belong to no section.
Parsed Parse(std::string_view text);

// A value as QSettings writes it: plain text, "quoted text" with C escapes
// (\n, \x1f, \0...), a list ("a, b"), or @ByteArray(...) / @String(...).
struct Value {
    enum Kind { Text, List, Bytes, Other } kind = Text;  // Other: @Variant(...) and the like
    std::string text;  // Text: UTF-8; Bytes: the bytes
};
Value Decode(std::string_view raw);

} // namespace settingsfile

#pragma once
// A small streaming reader of ADIF logs (.adi): the text between tags, fields
// <NAME:LENGTH[:TYPE]>VALUE, <EOH> and <EOR>, each with its exact bytes and byte
// offset, so that a log can be copied through it byte for byte.
// Written by hand: Debian has no well-kept C++ ADIF reader. Lengths count bytes,
// as the loggers that write UTF-8 values do. Tag names are matched without case.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace adif {

enum class Kind {
    Text,         // bytes between tags (may come in several pieces)
    Field,        // <NAME:LENGTH[:TYPE]>VALUE
    EndOfHeader,  // <EOH>
    EndOfRecord,  // <EOR>
    Malformed,    // bytes that look like a tag but are none; `problem` says why
};

struct Item {
    Kind kind = Kind::Text;
    std::string_view raw;    // the exact bytes; all views last until the next call
    std::string_view name;   // field name as written
    std::string_view value;  // field value
    std::string_view type;   // type indicator as written, often empty
    std::uint64_t offset = 0;  // of raw's first byte in the input
    std::string problem;
};

class Reader {
public:
    explicit Reader(std::istream& in);
    // False at the end of the input.
    bool next(Item& item);
    bool readError() const { return readError_; }

    static constexpr std::size_t kMaxTag = 1024;            // bytes from '<' to '>'
    static constexpr std::size_t kMaxValue = 16u << 20;     // bytes of one value

private:
    std::size_t available() const { return end_ - begin_; }
    bool fill(std::size_t wanted);  // true when at least `wanted` bytes are buffered
    void take(Item& item, Kind kind, std::size_t bytes);

    std::istream& in_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    std::uint64_t offset_ = 0;  // of begin_
    bool atEnd_ = false, readError_ = false;
};

// True when a name equals an upper-case ASCII name, case aside.
bool SameName(std::string_view name, std::string_view upper);

} // namespace adif

#pragma once
// A small streaming reader of ADIF logs (.adi): the text between tags, fields
// <NAME:LENGTH[:TYPE]>VALUE, <EOH> and <EOR>, each with its exact bytes and byte
// offset, so that a log can be copied through it byte for byte.
// Written by hand: Debian has no well-kept C++ ADIF reader. Tag names are matched
// without case.
//
// Lengths count bytes, as the ADIF standard and most loggers have it, and a
// byte count that ends cleanly (blanks, then a tag or the end of the input) is
// taken as it is, even when the value holds a tag such as "<EOR>". Some loggers
// count characters of UTF-8 values instead: the value is read counting
// characters, and the field says so, when the same number of characters ends
// cleanly and the byte count does not (it ends inside a UTF-8 character, or
// leaves text or a stray '<' before the next tag), or it does only at a tag
// inside the value whose own length then runs astray. A length that does not
// end cleanly and runs into a following tag (a value shorter than its length,
// or a length counted in UTF-8 bytes for a Latin-1 value) is cut before that
// tag, so the tag is read as a tag, and the field carries the fault in `problem`.

#include "ascii.h"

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
    std::string problem;       // Malformed: why; Field: a length the reader had to cut, else empty
    bool countedInCharacters = false;  // Field: its length counts UTF-8 characters, not bytes
};

class Reader {
public:
    explicit Reader(std::istream& in);
    // False at the end of the input.
    bool next(Item& item);
    bool readError() const { return readError_; }
    // Fields read so far whose lengths count characters.
    std::uint64_t characterCounted() const { return characterCounted_; }
    // Whether a field, <EOH> or <EOR> was read: text alone holds no ADIF data.
    bool anyData() const { return anyData_; }

    static constexpr std::size_t kMaxTag = 1024;            // bytes from '<' to '>'
    static constexpr std::size_t kMaxValue = 16u << 20;     // bytes of one value
    static constexpr std::size_t kMaxCharacterCounted = 1u << 16;  // characters, of a value re-read so

private:
    bool read(Item& item);
    std::size_t available() const { return end_ - begin_; }
    bool fill(std::size_t wanted);  // true when at least `wanted` bytes are buffered
    void take(Item& item, Kind kind, std::size_t bytes);
    // Whether the tag at buffer offset `at` (from begin_) is a tag; *endTag is set for <EOR> and <EOH>.
    bool tagAt(std::size_t at, bool* endTag = nullptr) const;
    // Whether what follows buffer offset `at` is blanks up to a tag or the end of the input.
    bool cleanEnd(std::size_t at) const;
    // Whether blanks from `at` lead, before `limit`, to a field whose own length does not end cleanly.
    bool brokenTagBefore(std::size_t at, std::size_t limit);

    std::istream& in_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    std::uint64_t offset_ = 0;  // of begin_
    bool atEnd_ = false, readError_ = false;
    std::uint64_t characterCounted_ = 0;
    bool anyData_ = false;
};

// The text with control bytes and bytes of no UTF-8 character shown as '?', cut to
// at most `max` bytes (not inside a character; "..." marks a cut), for quoting
// input in a message.
std::string Shown(std::string_view text, std::size_t max = 40);

// Where a message about a log points: "record 3", or "header" for record 0.
std::string RecordName(long record);
// "byte 120, record 3".
std::string Place(std::uint64_t offset, long record);

// Faults of a log's order, worded once for every reader of logs.
inline constexpr std::string_view kEohAfterHeader = "<EOH> after the header";
inline constexpr std::string_view kEorBeforeEoh =
    "<EOR> before any <EOH>; the text before the first field is taken as the header";
// The note for a log some of whose lengths count characters.
inline constexpr std::string_view kCharacterCountNote = "lengths counted in characters, as some loggers write them";

// True when a name equals an upper-case ASCII name, case aside. Inline: a log's
// reader asks it for every field.
inline bool SameName(std::string_view name, std::string_view upper) { return textrules::SameAsciiName(name, upper); }

} // namespace adif

#include "adifreader.h"

#include <cstring>
#include <istream>

namespace adif {
namespace {
constexpr std::size_t kChunk = 1 << 16;

using textrules::AsciiUpper;
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isNameChar(char c) { return (AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'Z') || isDigit(c) || c == '_'; }

// One tag as written, from '<' to '>'.
struct Tag {
    enum Shape { NoClose, Bad, End, Field } shape = NoClose;
    std::size_t bytes = 0;  // from '<' to '>', both included
    std::string_view name, lengthText, type;
    std::size_t length = 0;  // Field; kMaxValue + 1 for any larger figure
    std::string problem;     // Bad
};

// The tag at start, within span bytes; problems are worded only when `explain`.
Tag readTag(const char* start, std::size_t span, bool explain)
{
    Tag tag;
    const void* gt = std::memchr(start, '>', span);
    const void* nextLt = span > 1 ? std::memchr(start + 1, '<', span - 1) : nullptr;
    if (!gt || (nextLt && nextLt < gt))
        return tag;
    tag.bytes = static_cast<std::size_t>(static_cast<const char*>(gt) - start) + 1;
    const std::string_view inside(start + 1, tag.bytes - 2);
    const auto colon = inside.find(':');
    tag.name = inside.substr(0, colon);
    tag.shape = Tag::Bad;
    if (colon == std::string_view::npos) {
        if (SameName(tag.name, "EOH") || SameName(tag.name, "EOR"))
            tag.shape = Tag::End;
        else if (explain)
            tag.problem = "tag <" + Shown(tag.name) + "> has no length";
        return tag;
    }
    const std::string_view rest = inside.substr(colon + 1);
    const auto colon2 = rest.find(':');
    tag.lengthText = rest.substr(0, colon2);
    tag.type = colon2 == std::string_view::npos ? std::string_view{} : rest.substr(colon2 + 1);
    // Leading zeros are no part of the figure: "0000000012" is 12.
    std::string_view figure = tag.lengthText;
    while (figure.size() > 1 && figure.front() == '0')
        figure.remove_prefix(1);
    bool number = !figure.empty();
    for (char c : figure)
        number = number && isDigit(c);
    if (tag.name.empty() || !number) {
        if (explain)
            tag.problem = tag.name.empty() ? "tag has no field name"
                                           : "length '" + Shown(tag.lengthText, 20) + "' of field " + Shown(tag.name)
                                                 + " is not a number";
        return tag;
    }
    if (figure.size() > 9) {
        tag.length = Reader::kMaxValue + 1;
    } else {
        for (char c : figure)
            tag.length = tag.length * 10 + static_cast<std::size_t>(c - '0');
    }
    tag.shape = Tag::Field;
    return tag;
}

// The bytes of `count` UTF-8 characters at p (of which `span` bytes are there);
// false when they are not all there or not UTF-8.
bool utf8Bytes(const char* p, std::size_t span, std::size_t count, std::size_t& bytes)
{
    std::size_t at = 0;
    for (std::size_t n = 0; n < count; ++n) {
        if (at >= span)
            return false;
        const auto lead = static_cast<unsigned char>(p[at]);
        const std::size_t size = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                           : lead >= 0xF0 && lead <= 0xF4       ? 4
                                                                                : 0;
        if (size == 0 || at + size > span)
            return false;
        for (std::size_t i = 1; i < size; ++i)
            if ((static_cast<unsigned char>(p[at + i]) & 0xC0) != 0x80)
                return false;
        // No overlong form, surrogate or code point past U+10FFFF.
        const auto second = static_cast<unsigned char>(p[at + 1 < span ? at + 1 : at]);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90)
            || (lead == 0xF4 && second > 0x8F))
            return false;
        at += size;
    }
    bytes = at;
    return true;
}

bool anyNonAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}
} // namespace

std::string Shown(std::string_view text, std::size_t max)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        std::size_t size = 1;
        const bool character = c < 0x80 || utf8Bytes(text.data() + at, text.size() - at, 1, size);
        if (at + size > max)
            return out + "...";
        // Control bytes (C0, DEL, C1) and bytes of no character.
        if (!character || c < 0x20 || c == 0x7F || (c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0))
            out += '?';
        else
            out.append(text.substr(at, size));
        at += size;
    }
    return out;
}

std::string RecordName(long record) { return record > 0 ? "record " + std::to_string(record) : "header"; }

std::string Place(std::uint64_t offset, long record) { return "byte " + std::to_string(offset) + ", " + RecordName(record); }

Reader::Reader(std::istream& in) : in_(in), buffer_(kChunk) {}

bool Reader::fill(std::size_t wanted)
{
    while (available() < wanted && !atEnd_) {
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, available());
            end_ -= begin_;
            begin_ = 0;
        }
        if (buffer_.size() - end_ < kChunk / 2 || buffer_.size() < wanted)
            buffer_.resize(std::max(buffer_.size() * 2, wanted + kChunk));
        in_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
        const auto got = static_cast<std::size_t>(in_.gcount());
        end_ += got;
        if (!in_) {
            atEnd_ = true;
            readError_ = in_.bad();
        }
    }
    return available() >= wanted;
}

void Reader::take(Item& item, Kind kind, std::size_t bytes)
{
    item.kind = kind;
    item.raw = std::string_view(buffer_.data() + begin_, bytes);
    item.offset = offset_;
    begin_ += bytes;
    offset_ += bytes;
}

bool Reader::tagAt(std::size_t at, bool* endTag) const
{
    if (at >= available() || buffer_[begin_ + at] != '<')
        return false;
    const std::size_t span = std::min(available() - at, kMaxTag);
    const Tag tag = readTag(buffer_.data() + begin_ + at, span, false);
    if (endTag)
        *endTag = tag.shape == Tag::End;
    if (tag.shape == Tag::End)
        return true;
    if (tag.shape != Tag::Field || !isNameChar(tag.name.front()) || isDigit(tag.name.front()))
        return false;
    for (char c : tag.name)
        if (!isNameChar(c))
            return false;
    return true;
}

bool Reader::cleanEnd(std::size_t at) const
{
    const char* p = buffer_.data() + begin_;
    while (at < available() && isBlank(p[at]))
        ++at;
    if (at == available())
        return true;  // the end of the input, or blanks beyond the look-ahead
    return tagAt(at);
}

bool Reader::brokenTagBefore(std::size_t at, std::size_t limit)
{
    const char* p = buffer_.data() + begin_;
    while (at < limit && isBlank(p[at]))
        ++at;
    if (at >= limit || !tagAt(at))
        return false;
    const Tag tag = readTag(p + at, std::min(available() - at, kMaxTag), false);
    if (tag.shape != Tag::Field || tag.length > kMaxValue)
        return false;
    const std::size_t end = at + tag.bytes + tag.length;
    fill(end + kMaxTag);  // may move the buffer: offsets from begin_ stay
    return end > available() || !cleanEnd(end);
}

bool Reader::next(Item& item)
{
    const bool more = read(item);
    anyData_ = anyData_ || (more && (item.kind == Kind::Field || item.kind == Kind::EndOfHeader || item.kind == Kind::EndOfRecord));
    return more;
}

bool Reader::read(Item& item)
{
    item.name = item.value = item.type = {};
    item.problem.clear();
    item.countedInCharacters = false;
    if (!fill(1))
        return false;
    const char* start = buffer_.data() + begin_;
    if (*start != '<') {
        const void* lt = std::memchr(start, '<', available());
        take(item, Kind::Text, lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - start) : available());
        return true;
    }
    // A tag: find its '>' within kMaxTag bytes.
    fill(kMaxTag);
    start = buffer_.data() + begin_;
    Tag tag = readTag(start, std::min(available(), kMaxTag), true);
    switch (tag.shape) {
    case Tag::NoClose:
        item.problem = "'<' starts no tag (no '>' follows it)";
        take(item, Kind::Malformed, 1);
        return true;
    case Tag::Bad:
        item.problem = std::move(tag.problem);
        take(item, Kind::Malformed, tag.bytes);
        return true;
    case Tag::End:
        take(item, SameName(tag.name, "EOH") ? Kind::EndOfHeader : Kind::EndOfRecord, tag.bytes);
        return true;
    case Tag::Field:
        break;
    }
    const std::string name = Shown(tag.name);
    const std::size_t length = tag.length;
    if (length > kMaxValue) {
        item.problem = "length " + Shown(tag.lengthText, 20) + " of field " + name + " is over the limit of "
                       + std::to_string(kMaxValue) + " bytes";
        take(item, Kind::Malformed, tag.bytes);
        return true;
    }
    const std::size_t nameAt = 1, typeAt = tag.type.empty() ? 0 : static_cast<std::size_t>(tag.type.data() - start);
    const std::size_t nameSize = tag.name.size(), typeSize = tag.type.size(), tagBytes = tag.bytes;
    if (!fill(tagBytes + length)) {
        item.problem = "value of field " + name + " (length " + std::to_string(length)
                       + ") runs past the end of the input by " + std::to_string(tagBytes + length - available())
                       + " bytes";
        take(item, Kind::Malformed, tagBytes);
        return true;
    }
    // Look past the value: blanks and the next tag, or something else.
    fill(tagBytes + length + kMaxTag);
    std::size_t valueBytes = length;
    const std::string_view byteCounted(buffer_.data() + begin_ + tagBytes, length);
    const bool clean = cleanEnd(tagBytes + length);
    if (length <= kMaxCharacterCounted && anyNonAscii(byteCounted)) {
        // A character count takes as many bytes as its characters need, up to four each.
        fill(tagBytes + 4 * length + kMaxTag);
        std::size_t bytes = 0;
        if (utf8Bytes(buffer_.data() + begin_ + tagBytes, available() - tagBytes, length, bytes) && bytes != length
            && cleanEnd(tagBytes + bytes) && (!clean || brokenTagBefore(tagBytes + length, tagBytes + bytes))) {
            valueBytes = bytes;
            item.countedInCharacters = true;
            ++characterCounted_;
        }
    }
    if (!clean && !item.countedInCharacters) {
        // A tag inside the value: the length ran past the value's end.
        const char* value = buffer_.data() + begin_ + tagBytes;
        for (const char* lt = value; (lt = static_cast<const char*>(std::memchr(lt, '<', value + length - lt)));
             ++lt) {
            const std::size_t at = static_cast<std::size_t>(lt - value);
            if (tagAt(tagBytes + at)) {
                valueBytes = at;
                item.problem = "length " + std::to_string(length) + " of field " + name
                               + " runs into the tag at byte " + std::to_string(offset_ + tagBytes + at)
                               + "; the value is taken up to that tag";
                break;
            }
        }
    }
    start = buffer_.data() + begin_;
    item.name = std::string_view(start + nameAt, nameSize);
    item.type = typeSize == 0 ? std::string_view{} : std::string_view(start + typeAt, typeSize);
    item.value = std::string_view(start + tagBytes, valueBytes);
    take(item, Kind::Field, tagBytes + valueBytes);
    return true;
}

} // namespace adif

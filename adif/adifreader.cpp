#include "adifreader.h"

#include <cstring>
#include <istream>

namespace adif {
namespace {
constexpr std::size_t kChunk = 1 << 16;

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

bool SameName(std::string_view name, std::string_view upperName)
{
    if (name.size() != upperName.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (upper(name[i]) != upperName[i])
            return false;
    return true;
}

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

bool Reader::next(Item& item)
{
    item.name = item.value = item.type = {};
    item.problem.clear();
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
    const std::size_t span = std::min(available(), kMaxTag);
    const void* gt = std::memchr(start, '>', span);
    const void* nextLt = span > 1 ? std::memchr(start + 1, '<', span - 1) : nullptr;
    if (!gt || (nextLt && nextLt < gt)) {
        item.problem = "'<' starts no tag (no '>' follows it)";
        take(item, Kind::Malformed, 1);
        return true;
    }
    const std::size_t tagBytes = static_cast<std::size_t>(static_cast<const char*>(gt) - start) + 1;
    const std::string_view inside(start + 1, tagBytes - 2);
    const auto colon = inside.find(':');
    const std::string_view name = inside.substr(0, colon);
    if (colon == std::string_view::npos) {
        if (SameName(name, "EOH") || SameName(name, "EOR")) {
            take(item, SameName(name, "EOH") ? Kind::EndOfHeader : Kind::EndOfRecord, tagBytes);
            return true;
        }
        item.problem = "tag <" + std::string(name.substr(0, 40)) + "> has no length";
        take(item, Kind::Malformed, tagBytes);
        return true;
    }
    const std::string_view rest = inside.substr(colon + 1);
    const auto colon2 = rest.find(':');
    const std::string_view lengthText = rest.substr(0, colon2);
    const std::string_view type = colon2 == std::string_view::npos ? std::string_view{} : rest.substr(colon2 + 1);
    std::size_t length = 0;
    bool number = !lengthText.empty() && lengthText.size() <= 9;
    for (char c : lengthText)
        number = number && isDigit(c);
    if (name.empty() || !number) {
        item.problem = name.empty() ? "tag has no field name"
                                    : "length '" + std::string(lengthText.substr(0, 20)) + "' of field "
                                          + std::string(name.substr(0, 40)) + " is not a number";
        take(item, Kind::Malformed, tagBytes);
        return true;
    }
    for (char c : lengthText)
        length = length * 10 + static_cast<std::size_t>(c - '0');
    if (length > kMaxValue) {
        item.problem = "length " + std::to_string(length) + " of field " + std::string(name.substr(0, 40))
                       + " is over the limit of " + std::to_string(kMaxValue) + " bytes";
        take(item, Kind::Malformed, tagBytes);
        return true;
    }
    if (!fill(tagBytes + length)) {
        item.problem = "value of field " + std::string(name.substr(0, 40)) + " (length " + std::to_string(length)
                       + ") runs past the end of the input by " + std::to_string(tagBytes + length - available())
                       + " bytes";
        take(item, Kind::Malformed, tagBytes);
        return true;
    }
    start = buffer_.data() + begin_;
    const std::size_t nameAt = 1, typeAt = 1 + colon + 1 + colon2 + 1;
    item.name = std::string_view(start + nameAt, name.size());
    item.type = type.empty() ? std::string_view{} : std::string_view(start + typeAt, type.size());
    item.value = std::string_view(start + tagBytes, length);
    take(item, Kind::Field, tagBytes + length);
    return true;
}

} // namespace adif

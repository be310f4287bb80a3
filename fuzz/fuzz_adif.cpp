// The ADIF reader on any bytes, its character-count and cut-length paths
// above all: its items cover the input exactly, in order; a field's value
// holds as many bytes as its length says, or as many UTF-8 characters where it
// was read counting characters, or fewer where the length ran into a tag; and
// gridcalc's copy loses no byte of the log.
#include "adifdistance.h"
#include "adifreader.h"
#include "fuzzcheck.h"

#include <sstream>
#include <string>
#include <string_view>

namespace {

// The length written in a field's tag, leading zeros aside.
std::size_t declaredLength(std::string_view raw)
{
    const std::size_t colon = raw.find(':');
    std::size_t length = 0;
    for (std::size_t i = colon + 1; i < raw.size() && raw[i] >= '0' && raw[i] <= '9'; ++i)
        length = length * 10 + static_cast<std::size_t>(raw[i] - '0');
    return length;
}

// Characters of a UTF-8 text; -1 when it is none.
long utf8Characters(std::string_view s)
{
    long n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t size = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                           : lead >= 0xF0 && lead <= 0xF4       ? 4
                                                                                : 0;
        if (size == 0 || i + size > s.size())
            return -1;
        for (std::size_t k = 1; k < size; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return -1;
        i += size;
    }
    return n;
}

void readItems(std::string_view input)
{
    std::istringstream in{std::string(input)};
    adif::Reader reader(in);
    adif::Item item;
    std::string copy;
    std::uint64_t counted = 0;
    while (reader.next(item)) {
        FUZZ_CHECK(!item.raw.empty());
        FUZZ_CHECK(item.offset == copy.size());
        copy.append(item.raw);
        for (char c : item.problem)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);  // safe to print
        if (item.kind != adif::Kind::Field) {
            FUZZ_CHECK(!item.countedInCharacters);
            continue;
        }
        FUZZ_CHECK(item.raw.front() == '<' && !item.name.empty());
        FUZZ_CHECK(item.value.data() + item.value.size() == item.raw.data() + item.raw.size());
        const std::size_t length = declaredLength(item.raw);
        if (item.countedInCharacters) {
            ++counted;
            FUZZ_CHECK(item.problem.empty());
            FUZZ_CHECK(utf8Characters(item.value) == static_cast<long>(length) && item.value.size() > length);
        } else if (item.problem.empty()) {
            FUZZ_CHECK(item.value.size() == length);
        } else {
            FUZZ_CHECK(item.value.size() < length);  // cut before a tag
            FUZZ_CHECK(input.substr(item.offset + item.raw.size(), 1) == "<");
        }
    }
    FUZZ_CHECK(copy == input);
    FUZZ_CHECK(reader.characterCounted() == counted);
}

// The copy adds fields, and keeps every other byte in order.
void copyLog(std::string_view input)
{
    std::istringstream in{std::string(input)};
    std::ostringstream out, err;
    const gridcalc::AdifSummary summary = gridcalc::AddDistances(in, out, err, {});
    const std::string copied = out.str();
    FUZZ_CHECK(copied.size() >= input.size());
    std::size_t at = 0;
    for (char c : copied)
        if (at < input.size() && c == input[at])
            ++at;
    FUZZ_CHECK(at == input.size());
    FUZZ_CHECK(summary.added >= 0 && summary.added <= summary.records);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    readItems(input);
    copyLog(input);
    return 0;
}

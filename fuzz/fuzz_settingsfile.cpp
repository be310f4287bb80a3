// globo's settings reader on any text: every line is read, skipped as a
// comment, or named as unreadable, in order; keys are never empty; any value
// decodes to one of its kinds.
#include "fuzzcheck.h"
#include "settingsfile.h"

#include <algorithm>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const settingsfile::Parsed parsed = settingsfile::Parse(text);
    if (text.find('\0') != std::string_view::npos) {
        FUZZ_CHECK(parsed.binary && parsed.values.empty() && parsed.badLines.empty());
        return 0;
    }
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    FUZZ_CHECK(std::is_sorted(parsed.badLines.begin(), parsed.badLines.end()));
    FUZZ_CHECK(std::adjacent_find(parsed.badLines.begin(), parsed.badLines.end()) == parsed.badLines.end());
    for (int n : parsed.badLines)
        FUZZ_CHECK(n >= 1 && n <= lines);
    FUZZ_CHECK(parsed.values.size() <= static_cast<std::size_t>(lines));
    for (const auto& [key, raw] : parsed.values) {
        FUZZ_CHECK(!key.empty());
        const settingsfile::Value value = settingsfile::Decode(raw);
        FUZZ_CHECK(value.kind != settingsfile::Value::List || value.text.empty());
    }
    // Any text decodes, escapes and quotes in any order.
    const settingsfile::Value value = settingsfile::Decode(text);
    FUZZ_CHECK(value.kind == settingsfile::Value::Text || value.kind == settingsfile::Value::List
               || value.kind == settingsfile::Value::Bytes || value.kind == settingsfile::Value::Other);
    return 0;
}

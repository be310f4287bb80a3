#include "plainlookup.h"

#include "ascii.h"
#include "callform.h"

#include <algorithm>

namespace logbook::reference {

using namespace callform;
using textrules::AsciiUpper;

CountryLookup::CountryLookup(const CountryFile& file) : file_(file)
{
    file.exact_.forEach([&](std::uint64_t key, const Entry& entry) { exact_.try_emplace(callkey::Unpacked(key), entry); });
    for (const auto& [key, entry] : file.longExact_)
        exact_.try_emplace(key, entry);
    auto addPrefix = [&](const std::string& key, const Entry& entry) {
        if (entry.entity == CountryFile::kInner)
            return;
        prefixes_.try_emplace(key, entry);
        longestPrefix_ = std::max(longestPrefix_, key.size());
    };
    file.prefixes_.forEach([&](std::uint64_t key, const Entry& entry) { addPrefix(callkey::Unpacked(key), entry); });
    for (const auto& [key, entry] : file.longPrefixes_)
        addPrefix(key, entry);
}

const CountryLookup::Entry* CountryLookup::longestPrefix(std::string_view& key, std::size_t longest) const
{
    for (std::size_t n = std::min({key.size(), longestPrefix_, longest}); n > 0; --n)
        if (auto it = prefixes_.find(key.substr(0, n)); it != prefixes_.end()) {
            key = key.substr(0, n);
            return &it->second;
        }
    return nullptr;
}

std::optional<CallPlace> CountryLookup::Locate(std::string_view raw, CallProblem* problem) const
{
    auto fail = [&](CallProblem why) -> std::optional<CallPlace> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (problem)
        *problem = CallProblem::None;
    if (raw.empty() || raw.size() > CountryFile::kMaxCall)
        return fail(CallProblem::Malformed);
    char buffer[CountryFile::kMaxCall];
    for (std::size_t i = 0; i < raw.size(); ++i) {
        buffer[i] = AsciiUpper(raw[i]);
        if (!IsCallCharacter(buffer[i]))
            return fail(CallProblem::Malformed);
    }
    const std::string_view call(buffer, raw.size());
    if (auto it = exact_.find(call); it != exact_.end())
        return file_.place(it->second, call, true);

    // The parts between slashes: operating suffixes aside, at sea or in the air no entity.
    std::string_view parts[4];
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t slash = std::min(call.find('/', start), call.size());
        const std::string_view part = call.substr(start, slash - start);
        if (part.empty() || count == 4)
            return fail(CallProblem::Malformed);
        parts[count++] = part;
        if (slash == call.size())
            break;
        start = slash + 1;
    }
    char area = 0;  // a "/digit" part: the call's new call area
    std::string_view kept[2];
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view part = parts[i];
        if (i > 0 && (part == "MM" || part == "AM"))
            return fail(CallProblem::NoEntity);
        if (i > 0 && part.size() == 1 && IsDigit(part[0])) {
            area = part[0];
            continue;
        }
        if (i > 0 && IsOperatingSuffix(part))
            continue;
        if (keptCount == 2)
            return fail(CallProblem::Malformed);
        kept[keptCount++] = part;
    }
    if (keptCount == 0)
        return fail(CallProblem::Malformed);
    // PREFIX/CALL or CALL/PREFIX: the shorter part names the entity; of two as
    // long, the one more of which is a prefix of the file ("VP2V" of "W1AW/VP2V").
    std::string_view base = kept[0], prefix;
    if (keptCount == 2) {
        bool firstIsPrefix = kept[0].size() < kept[1].size();
        if (kept[0].size() == kept[1].size()) {
            std::string_view first = kept[0], second = kept[1];
            const bool firstFound = longestPrefix(first, first.size()) != nullptr;
            const bool secondFound = longestPrefix(second, second.size()) != nullptr;
            firstIsPrefix = !secondFound || (firstFound && first.size() >= second.size());
        }
        prefix = firstIsPrefix ? kept[0] : kept[1];
        base = firstIsPrefix ? kept[1] : kept[0];
    }
    if (!HasDigit(base) || !HasLetter(base))
        return fail(CallProblem::Malformed);
    if (!prefix.empty()) {
        if (area)
            return fail(CallProblem::Malformed);
        if (const Entry* entry = longestPrefix(prefix, prefix.size()))
            return file_.place(*entry, prefix, false);
        return fail(CallProblem::Unknown);
    }
    // The base call, its call area replaced by the "/digit" one: the last digit before the suffix letters.
    char key[CountryFile::kMaxCall];
    std::copy(base.begin(), base.end(), key);
    std::string_view keyView(key, base.size());
    if (area) {
        std::size_t digit = base.size();
        while (digit > 0 && !IsDigit(key[digit - 1]))
            --digit;
        key[digit - 1] = area;
    } else if (base.size() != call.size()) {
        if (auto it = exact_.find(keyView); it != exact_.end())  // "=DL0ABC" for "DL0ABC/P"
            return file_.place(it->second, keyView, true);
    }
    // KG4 with one or three letters after it is an ordinary US call; with two, Guantanamo Bay.
    std::size_t longest = base.size();
    if (keyView.size() > 3 && keyView.substr(0, 3) == "KG4" && keyView.size() != 5
        && std::all_of(keyView.begin() + 3, keyView.end(), IsLetter))
        longest = 2;
    if (const Entry* entry = longestPrefix(keyView, longest))
        return file_.place(*entry, keyView.substr(0, std::min(longest, keyView.size())), false);
    return fail(CallProblem::Unknown);
}

} // namespace logbook::reference

/*
 * Turns the text of a country file into tables and finds from them the entity, zones and position
 * of a call. Parse reads a header, gathers the text after it up to ';', cuts that into entries and
 * hands each to add, which picks the table by kind and key length. Locate tries the call as an
 * exact one, then takes it apart at the slashes and looks up what is left by its longest prefix;
 * place joins the entry's overrides with the entity's values. The entity pointer in a result leads
 * into entities_, so it holds only until that file is parsed again or destroyed.
 */
#include "countryfile.h"

#include "ascii.h"
#include "callform.h"
#include "dxcclist.h"
#include "linefields.h"

#include <algorithm>

namespace logbook {

extern const char* const kCountryFileText;  // data/cty.dat, built in

namespace {

constexpr std::size_t kMaxEntry = 32;  // the longest exact call in the file is about 16

using linefields::Number;
using linefields::Trimmed;

using textrules::AsciiUpper;
using textrules::AsciiUppered;

using callform::HasDigit;
using callform::HasLetter;
using callform::IsCallCharacter;
using callform::IsDigit;
using callform::IsLetter;
using callform::IsOperatingSuffix;

// The header line's eight fields, or nothing.
std::optional<Entity> Header(std::string_view line)
{
    // A field ends at its colon, so a line with seven colons is no header, and text after the
    // eighth is ignored.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size() && fields.size() < 8; ++i) {
        if (line[i] == ':') {
            fields.push_back(Trimmed(line.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (fields.size() != 8 || fields[0].empty() || fields[7].empty())
        return std::nullopt;
    const auto cq = Number<int>(fields[1]), itu = Number<int>(fields[2]);
    const auto lat = Number<double>(fields[4]), westLong = Number<double>(fields[5]);
    const auto westOffset = Number<double>(fields[6]);
    // Zones and position are required; a missing or impossible UTC offset does not refuse the line
    // but becomes 0 further down.
    if (!cq || !itu || !lat || !westLong || *lat < -90 || *lat > 90 || *westLong < -180 || *westLong > 180)
        return std::nullopt;
    std::string_view prefix = fields[7];
    const bool waeOnly = prefix.front() == '*';
    if (waeOnly)
        prefix.remove_prefix(1);
    if (prefix.empty())
        return std::nullopt;
    Entity e;
    e.name = std::string(fields[0].substr(0, 64));
    e.primaryPrefix = std::string(prefix.substr(0, kMaxEntry));
    e.continent = std::string(fields[3].substr(0, 2));
    e.cqZone = *cq;
    e.ituZone = *itu;
    e.latitude = *lat;
    // The file counts west as positive, Entity east: 97.5 becomes -97.5. The UTC offset changes
    // its sign likewise.
    e.longitude = -*westLong;
    e.utcOffset = westOffset && *westOffset >= -24 && *westOffset <= 24 ? -*westOffset : 0;
    e.waeOnly = waeOnly;
    // A '*' entity keeps dxcc at 0, which leaves it out of byDxcc_; only countsFor then tells
    // which DXCC entity its contacts go to.
    e.dxcc = waeOnly ? 0 : DxccNumberOfPrefix(e.primaryPrefix);
    e.countsFor = waeOnly ? DxccPartOfPrefix(e.primaryPrefix) : e.dxcc;
    return e;
}

// The text between `open` at `at` and its closing character; empty when it has none.
std::string_view Enclosed(std::string_view item, std::size_t at, char close)
{
    // The search begins one past the opening character, so it also works where both are the same,
    // as with '~'.
    const std::size_t end = item.find(close, at + 1);
    return end == std::string_view::npos ? std::string_view{} : item.substr(at + 1, end - at - 1);
}

} // namespace

// A reader with two states: outside an entity a line must be a header, inside one it is prefix
// text until a ';'. Starting from a fresh object lets the same CountryFile be parsed again without
// leftovers.
bool CountryFile::Parse(std::string_view text, std::string* error)
{
    *this = CountryFile();
    // Lines count from 1, so 0 in firstBad means that no bad line was met.
    std::size_t lineNumber = 0, firstBad = 0;
    bool inPrefixes = false;
    std::string pending;  // the prefix text of the entity being read
    // Cuts the gathered text into entries of the entity pushed last, so the header must be in
    // entities_ before this runs.
    const auto flushPrefixes = [&] {
        const std::size_t entity = entities_.size() - 1;
        std::size_t start = 0;
        // Runs one step past the end, so that the last item is handled even with no comma after
        // it.
        for (std::size_t i = 0; i <= pending.size(); ++i) {
            if (i < pending.size() && pending[i] != ',')
                continue;
            std::string_view item = Trimmed(std::string_view(pending).substr(start, i - start));
            start = i + 1;
            if (item.empty())
                continue;
            const bool exact = item.front() == '=';
            if (exact)
                item.remove_prefix(1);
            Entry entry;
            entry.entity = std::uint32_t(entity);
            Position position;
            std::size_t end = 0;
            // The key ends at the first character that no call can have: "K1ABC(4)[7]" gives the
            // key "K1ABC", and the overrides are read from the '(' on.
            while (end < item.size() && IsCallCharacter(AsciiUpper(item[end])))
                ++end;
            const std::string key = AsciiUppered(item.substr(0, end));
            // Overrides after the call: (cq) [itu] <lat/long> {continent} ~offset~.
            for (std::size_t j = end; j < item.size(); ++j) {
                switch (item[j]) {
                case '(':
                    // A zone out of range leaves the 0 in place, which place() reads as "the
                    // entity's".
                    if (auto zone = Number<int>(Enclosed(item, j, ')')); zone && *zone > 0 && *zone <= 40)
                        entry.cqZone = *zone;
                    break;
                case '[':
                    if (auto zone = Number<int>(Enclosed(item, j, ']')); zone && *zone > 0 && *zone <= 90)
                        entry.ituZone = *zone;
                    break;
                case '{':
                    if (const std::string_view c = Enclosed(item, j, '}'); c.size() == 2) {
                        entry.ownContinent = true;
                        entry.continent[0] = AsciiUpper(c[0]);
                        entry.continent[1] = AsciiUpper(c[1]);
                    }
                    break;
                case '~':
                    if (auto offset = Number<double>(Enclosed(item, j, '~')); offset && *offset >= -24 && *offset <= 24)
                        position.utcOffset = -*offset;
                    break;
                case '<': {
                    const std::string_view both = Enclosed(item, j, '>');
                    const std::size_t slash = both.find('/');
                    const auto lat = Number<double>(both.substr(0, slash));
                    const auto westLong = slash == std::string_view::npos ? std::nullopt : Number<double>(both.substr(slash + 1));
                    // Latitude and longitude are taken together or not at all; without a slash
                    // westLong is empty and both stay the entity's.
                    if (lat && westLong && *lat >= -90 && *lat <= 90 && *westLong >= -180 && *westLong <= 180) {
                        position.latitude = *lat;
                        position.longitude = -*westLong;
                    }
                    break;
                }
                default:
                    break;
                }
                // When no closing '~' follows, npos is cut to the item's size; otherwise the
                // loop's ++j would wrap to 0 and read the item again without end.
                if (item[j] == '~')  // its closing '~' is no opening one
                    j = std::min(item.find('~', j + 1), item.size());
            }
            if (key.empty() || key.size() > kMaxEntry) {
                ++skipped_;
                continue;
            }
            // "VER" and eight characters make 11, the '=' being gone already. The entry still goes
            // into the table as an exact call.
            if (exact && key.rfind("VER", 0) == 0 && key.size() == 11)
                version_ = key.substr(3);
            add(key, exact, entry, position);
        }
        pending.clear();
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = text.size();
        const std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;
        if (Trimmed(line).empty())
            continue;
        if (inPrefixes) {
            // Text after the ';' on the same line is dropped; without one, npos takes the whole
            // line.
            const std::size_t semicolon = line.find(';');
            pending += line.substr(0, semicolon);
            // The line end separates entries too: this comma keeps the last prefix of one line
            // from running into the first of the next. The empty items it may cause are passed
            // over.
            pending += ',';
            // The entity stays, without these prefixes, and the lines that follow are tried as
            // headers again.
            if (pending.size() > 1 << 20) {  // no entity has a megabyte of prefixes
                pending.clear();
                inPrefixes = false;
                ++skipped_;
                continue;
            }
            if (semicolon != std::string_view::npos) {
                flushPrefixes();
                inPrefixes = false;
            }
            continue;
        }
        if (auto entity = Header(line)) {
            entities_.push_back(std::move(*entity));
            inPrefixes = true;
        } else {
            ++skipped_;
            if (!firstBad)
                firstBad = lineNumber;
        }
    }
    // A text that ends without its last ';' still gets the prefixes read so far.
    if (inPrefixes)
        flushPrefixes();
    if (entities_.empty()) {
        if (error)
            *error = firstBad ? "no entity on any line; line " + std::to_string(firstBad) + " is no entity header"
                              : std::string("the country file is empty");
        return false;
    }
    // The first entity of a number wins. Indices rather than pointers are kept, so the map stays
    // right when the CountryFile is copied or moved.
    for (std::size_t i = 0; i < entities_.size(); ++i)
        if (entities_[i].dxcc > 0)
            byDxcc_.try_emplace(entities_[i].dxcc, i);
    return true;
}

const Entity* CountryFile::EntityByDxcc(int dxcc) const
{
    const auto it = byDxcc_.find(dxcc);
    return it == byDxcc_.end() ? nullptr : &entities_[it->second];
}

// The first entry of a key wins; a later duplicate changes neither the table nor positions_.
// ownPosition asks whether a value was given, not whether it is nonzero, so an override of 0
// counts.
void CountryFile::add(std::string_view key, bool exact, Entry entry, const Position& position)
{
    entry.ownPosition = position.latitude || position.longitude || position.utcOffset;
    bool added = false;
    if (exact && key.size() <= callkey::kMaxPacked) {
        added = exact_.tryEmplace(callkey::Packed(key), entry).second;
    } else if (exact) {
        added = longExact_.try_emplace(std::string(key), entry).second;
    } else {
        longestPrefix_ = std::max(longestPrefix_, key.size());
        if (key.size() > callkey::kMaxPacked) {
            added = longPrefixes_.try_emplace(std::string(key), entry).second;
        } else {
            std::uint64_t start = 0;  // every shorter start of the prefix, marked for the walk up
            // "VP2V" marks "V", "VP" and "VP2". tryEmplace leaves a start alone that is already an
            // entry of its own.
            for (std::size_t n = 1; n < key.size(); ++n) {
                start = callkey::Appended(start, n - 1, key[n - 1]);
                Entry inner;
                inner.entity = kInner;
                prefixes_.tryEmplace(start, inner);
            }
            // The key may be there merely as the start of a longer prefix, as "VP2" is after
            // "VP2V"; the real entry then takes over that slot and counts as added.
            auto [there, isNew] = prefixes_.tryEmplace(callkey::Packed(key), entry);
            added = isNew || there->entity == kInner;
            if (!isNew && added)
                *there = entry;
        }
    }
    // place() looks up positions_ without checking the result, so each stored entry with
    // ownPosition set must get its position here, under the same name. The '=' keeps an exact call
    // apart from a prefix of the same letters.
    if (added && entry.ownPosition) {
        std::string name(exact ? 1 : 0, '=');
        name += key;
        positions_.try_emplace(std::move(name), position);
    }
}

const CountryFile::Entry* CountryFile::exactEntry(std::string_view call) const
{
    // The same split by length as in add(): a key holds ten characters of six bits, and longer
    // calls are looked up as text.
    if (call.size() <= callkey::kMaxPacked)
        return exact_.find(callkey::Packed(call));
    const auto it = longExact_.find(call);
    return it == longExact_.end() ? nullptr : &it->second;
}

// The longer prefixes one by one from the longest down; then the packed ones
// from the first character up, while the table knows the start read so far.
const CountryFile::Entry* CountryFile::longestPrefix(std::string_view& key, std::size_t longest) const
{
    // No stored prefix is longer than longestPrefix_, so longer starts need no lookup.
    const std::size_t most = std::min({key.size(), longestPrefix_, longest});
    for (std::size_t n = most; n > callkey::kMaxPacked; --n)
        if (auto it = longPrefixes_.find(key.substr(0, n)); it != longPrefixes_.end()) {
            key = key.substr(0, n);
            return &it->second;
        }
    const Entry* found = nullptr;
    std::size_t foundLength = 0;
    std::uint64_t start = 0;
    for (std::size_t n = 1; n <= std::min(most, callkey::kMaxPacked); ++n) {
        start = callkey::Appended(start, n - 1, key[n - 1]);
        // An unknown start ends the walk, since add() marked all shorter starts of each packed
        // prefix. With "V" and "VP2V" in the table, "VP2VAB" passes "V", "VP" and "VP2", finds
        // "VP2V" and stops at "VP2VA"; "VP2X" falls back to "V".
        const Entry* node = prefixes_.find(start);
        if (!node)
            break;
        if (node->entity != kInner) {
            found = node;
            foundLength = n;
        }
    }
    if (found)
        key = key.substr(0, foundLength);
    return found;
}

// `matched` must be the very key the entry was stored under, without '=', because the entry's own
// position is found by it.
CallPlace CountryFile::place(const Entry& entry, std::string_view matched, bool exact) const
{
    const Entity& e = entities_[entry.entity];
    CallPlace p;
    p.entity = &e;
    p.cqZone = entry.cqZone ? entry.cqZone : e.cqZone;
    p.ituZone = entry.ituZone ? entry.ituZone : e.ituZone;
    if (entry.ownContinent)
        p.continent.assign(entry.continent, 2);
    else
        p.continent = e.continent;
    p.latitude = e.latitude;
    p.longitude = e.longitude;
    p.utcOffset = e.utcOffset;
    if (entry.ownPosition) {
        // Room for '=' and the longest call Locate lets through; `matched` is a call or a part of
        // one. Building the key here avoids a string for the lookup.
        char key[kMaxCall + 1];
        std::size_t length = 0;
        if (exact)
            key[length++] = '=';
        std::copy(matched.begin(), matched.end(), key + length);
        const Position& own = positions_.find(std::string_view(key, length + matched.size()))->second;
        // Each value falls back by itself: an entry with just an ~offset~ keeps the entity's
        // latitude and longitude.
        p.latitude = own.latitude.value_or(e.latitude);
        p.longitude = own.longitude.value_or(e.longitude);
        p.utcOffset = own.utcOffset.value_or(e.utcOffset);
    }
    p.exactCall = exact;
    p.matched = std::string(matched);
    return p;
}

std::optional<CallPlace> CountryFile::Locate(std::string_view raw, CallProblem* problem) const
{
    auto fail = [&](CallProblem why) -> std::optional<CallPlace> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (problem)
        *problem = CallProblem::None;
    // The length is checked before anything is copied, as the buffers below hold kMaxCall
    // characters.
    if (raw.empty() || raw.size() > kMaxCall)
        return fail(CallProblem::Malformed);
    char buffer[kMaxCall];
    for (std::size_t i = 0; i < raw.size(); ++i) {
        buffer[i] = AsciiUpper(raw[i]);
        if (!IsCallCharacter(buffer[i]))
            return fail(CallProblem::Malformed);
    }
    const std::string_view call(buffer, raw.size());
    // The whole call comes first, slashes included, so that a form listed as an exact call is not
    // taken apart.
    if (const Entry* entry = exactEntry(call))
        return place(*entry, call, true);

    // The parts between slashes: operating suffixes aside, at sea or in the air no entity.
    std::string_view parts[4];
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t slash = std::min(call.find('/', start), call.size());
        const std::string_view part = call.substr(start, slash - start);
        // An empty part comes from a slash at either end or from two in a row.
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
        // The first part is exempt from this and the next two tests, so that "M/DL1ABC" keeps its
        // "M" as a prefix instead of losing it as a suffix.
        if (i > 0 && (part == "MM" || part == "AM"))
            return fail(CallProblem::NoEntity);
        if (i > 0 && part.size() == 1 && IsDigit(part[0])) {
            // Of several digit parts the last one counts.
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
            // longestPrefix shortens the view it is given, so copies go in and their sizes
            // afterwards are the matched lengths. In "W1AW/VP2V" a match of "W" against "VP2V" is
            // 1 to 4, and the second part becomes the prefix; equal lengths, or no match for the
            // second, favour the first.
            std::string_view first = kept[0], second = kept[1];
            const bool firstFound = longestPrefix(first, first.size()) != nullptr;
            const bool secondFound = longestPrefix(second, second.size()) != nullptr;
            firstIsPrefix = !secondFound || (firstFound && first.size() >= second.size());
        }
        prefix = firstIsPrefix ? kept[0] : kept[1];
        base = firstIsPrefix ? kept[1] : kept[0];
    }
    // The base must look like a call, with a letter and a digit; this also ensures that the search
    // for the area digit below finds one.
    if (!HasDigit(base) || !HasLetter(base))
        return fail(CallProblem::Malformed);
    if (!prefix.empty()) {
        if (area)
            return fail(CallProblem::Malformed);
        // The prefix alone decides: when the file does not know it, the base call is not tried in
        // its place.
        if (const Entry* entry = longestPrefix(prefix, prefix.size()))
            return place(*entry, prefix, false);
        return fail(CallProblem::Unknown);
    }
    // The base call, its call area replaced by the "/digit" one: the last digit before the suffix letters.
    char key[kMaxCall];
    std::copy(base.begin(), base.end(), key);
    std::string_view keyView(key, base.size());
    // For "W1AW/4" the scan goes back over "W" and "A" to the '1' and makes the key "W4AW". The
    // base is not tried as an exact call in this case.
    if (area) {
        std::size_t digit = base.size();
        while (digit > 0 && !IsDigit(key[digit - 1]))
            --digit;
        key[digit - 1] = area;
    } else if (base.size() != call.size()) {
        if (const Entry* entry = exactEntry(keyView))  // "=DL0ABC" for "DL0ABC/P"
            return place(*entry, keyView, true);
    }
    // KG4 with one or three letters after it is an ordinary US call; with two, Guantanamo Bay.
    std::size_t longest = base.size();
    // Five characters are KG4 and two letters. "KG4ABC" has six, so it may match "KG" or "K" but
    // not "KG4". The test reads the key after the area digit went in: "KG4ABC/5" is "KG5ABC" by
    // now and not concerned.
    if (keyView.size() > 3 && keyView.substr(0, 3) == "KG4" && keyView.size() != 5
        && std::all_of(keyView.begin() + 3, keyView.end(), IsLetter))
        longest = 2;
    if (const Entry* entry = longestPrefix(keyView, longest))
        return place(*entry, keyView.substr(0, std::min(longest, keyView.size())), false);
    return fail(CallProblem::Unknown);
}

const CountryFile& BuiltInCountryFile()
{
    // Parsed on the first call, which C++ guarantees to happen once even with several threads;
    // entity pointers from it stay good while the program runs.
    static const CountryFile file = [] {
        CountryFile f;
        f.Parse(kCountryFileText);
        return f;
    }();
    return file;
}

} // namespace logbook

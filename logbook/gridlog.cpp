/*
 * Packs square, band, satellite flag and mode into one integer key and keeps one table entry per
 * key. Add makes a contact's keys and slotOf finds or takes their entries; an entry keeps the
 * earliest moment with its call and gathers confirmation bits. States, Layers and ForEachEntry
 * walk the whole table through forEach and unpack the keys, so their cost follows the entries, not
 * the contacts. Moments are compared as the integers of PackedWhen and turned back into text for
 * the results.
 */
#include "gridlog.h"

#include "bands.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace logbook {
namespace {

constexpr int kBandBits = 6, kSquareBits = 15;

// The fields must not overlap: the square's code has to stay below 2^15 and band + 1 below 64.
// Band -1, a satellite contact without a band, is stored as 0. Code 100, band 5, not satellite,
// mode 2 gives 100 + 6 * 32768 + 2 * 4194304 = 8585316.
std::uint64_t key(Square square, int band, bool satellite, std::uint16_t mode)
{
    return square.code | static_cast<std::uint64_t>(band + 1) << kSquareBits
           | static_cast<std::uint64_t>(satellite) << (kSquareBits + kBandBits)
           | static_cast<std::uint64_t>(mode) << (kSquareBits + kBandBits + 1);
}
Square keySquare(std::uint64_t k) { return Square{static_cast<std::uint16_t>(k & ((1u << kSquareBits) - 1))}; }
int keyBand(std::uint64_t k) { return static_cast<int>(k >> kSquareBits & ((1u << kBandBits) - 1)) - 1; }
bool keySatellite(std::uint64_t k) { return (k >> (kSquareBits + kBandBits) & 1) != 0; }
std::uint16_t keyMode(std::uint64_t k) { return static_cast<std::uint16_t>(k >> (kSquareBits + kBandBits + 1)); }

constexpr std::uint64_t kUndated = ~std::uint64_t{0};
constexpr int kDateShift = 36, kCharBits = 9;  // four time characters of nine bits each below the date

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A key's first slot in a table of mask + 1 slots (Fibonacci hashing).
std::size_t home(std::uint64_t key, std::size_t mask) { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 20) & mask; }

} // namespace

const SquareStatus* SquareStates::find(Square square) const
{
    // The binary search relies on the order by square in which States builds the list.
    const auto it = std::lower_bound(squares_.begin(), squares_.end(), square,
                                     [](const SquareStatus& s, Square q) { return s.square < q; });
    return it != squares_.end() && it->square == square ? &*it : nullptr;
}

// Keys hold the index returned here, so a pair must keep its place in modes_ until Clear empties
// the table too. The size test covers an empty modes_, at the start and after Clear.
std::uint16_t GridLog::modeIndex(const std::string& mode, const std::string& submode)
{
    // Logs repeat one mode for long runs: try the last one first.
    if (lastMode_ < modes_.size() && modes_[lastMode_].mode == mode && modes_[lastMode_].submode == submode)
        return lastMode_;
    for (std::size_t i = 0; i < modes_.size(); ++i)
        if (modes_[i].mode == mode && modes_[i].submode == submode)
            return lastMode_ = static_cast<std::uint16_t>(i);
    if (modes_.size() >= 0xffff)  // a log of 65535 mode names: the rest share the last
        return static_cast<std::uint16_t>(modes_.size() - 1);
    modes_.push_back({mode, submode});
    return lastMode_ = static_cast<std::uint16_t>(modes_.size() - 1);
}

bool GridLog::modeMatches(std::uint16_t index, const std::string& mode) const
{
    // A filter may name either half of the pair: MODE MFSK with SUBMODE FT4 passes for "MFSK" and
    // for "FT4".
    return mode.empty() || modes_[index].mode == mode || modes_[index].submode == mode;
}

void GridLog::Add(const Contact& contact)
{
    ++contacts_;
    // A satellite contact may lack a band, a terrestrial one may not, so no key has band -1 with
    // the satellite bit clear.
    if (contact.squares.empty() || (contact.band < 0 && !contact.satellite))
        return;
    const std::uint16_t mode = modeIndex(contact.mode, contact.submode);
    const std::uint64_t when = PackedWhen(contact.when);
    for (Square square : contact.squares) {
        bool added = false;
        const std::size_t i = slotOf(key(square, contact.band, contact.satellite, mode), added);
        if (i == kNoSlot)
            continue;
        Slot& slot = slots_[i];
        // An undated contact is later than any dated one: it is first only in a new entry.
        if (added || when < slot.first) {
            // A new entry's `first` is 0 and no moment is less than that, so the comparison alone
            // would never set it; hence `added`. On equal moments the call read first stays.
            slot.first = when;
            restOf(slot).call = contact.call;
        }
        if (contact.confirmed & ~restOf(slot).confirmed)
            restOf(slot).confirmed |= contact.confirmed;
    }
}

std::size_t GridLog::slotOf(std::uint64_t key, bool& added)
{
    // Growing before the search leaves free slots, without which the probe loop below might not
    // end. After Clear there are no slots, and 2 * 1 > 0 makes grow provide 64.
    if (2 * (used_ + 1) > slots_.size())  // at most half full: short probes
        grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(key, mask);
    while (slots_[i].key != kFree && (slots_[i].key & kKeyMask) != key)
        i = (i + 1) & mask;
    added = slots_[i].key == kFree;
    if (added) {
        // The highest rest index is kMaxEntries - 1, so a slot's top 26 bits are never all ones
        // and a taken slot cannot equal kFree.
        if (used_ >= kMaxEntries)
            return kNoSlot;
        slots_[i].key = key | static_cast<std::uint64_t>(rest_.size()) << kKeyBits;
        rest_.emplace_back();
        ++used_;
    }
    return i;
}

// Only the slots move: an entry's rest stays where it is.
void GridLog::grow()
{
    // The size stays a power of two, as the mask needs. The old keys are all different, so each
    // one just takes the next free slot without a comparison.
    std::vector<Slot> oldSlots(std::max<std::size_t>(64, 2 * slots_.size()));
    oldSlots.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& old : oldSlots)
        if (old.key != kFree) {
            std::size_t i = home(old.key & kKeyMask, mask);
            while (slots_[i].key != kFree)
                i = (i + 1) & mask;
            slots_[i] = old;
        }
}

std::size_t GridLog::bytes() const
{
    std::size_t calls = 0;
    for (const Rest& r : rest_)
        if (r.call.capacity() > std::string().capacity())  // beyond the string's own buffer
            calls += r.call.capacity() + 1;
    return slots_.capacity() * sizeof(Slot) + rest_.size() * sizeof(Rest) + calls;
}

void GridLog::Clear()
{
    slots_.clear();
    rest_.clear();
    used_ = 0;
    modes_.clear();
    lastMode_ = 0;
    contacts_ = 0;
}

SquareStates GridLog::States(const Filter& filter) const
{
    // The matching entries, sorted and merged before any text is made: one
    // status per square, the best state and the first contact of its entries.
    struct Match {
        Square square;
        SquareState state;
        int band;
        bool satellite;
        std::uint64_t first;
        const std::string* call;
    };
    std::vector<Match> matches;
    forEach([&](std::uint64_t k, std::uint64_t first, const Rest& e) {
        const bool satellite = keySatellite(k);
        if ((filter.satellite == Satellite::Exclude && satellite) || (filter.satellite == Satellite::Only && !satellite))
            return;
        if ((filter.band >= 0 && keyBand(k) != filter.band) || !modeMatches(keyMode(k), filter.mode))
            return;
        matches.push_back({keySquare(k), (e.confirmed & filter.confirmations) ? SquareState::Confirmed : SquareState::Worked,
                           keyBand(k), satellite, first, &e.call});
    });
    // The merge below needs equal squares side by side with the earliest moment in front. Band,
    // satellite flag and call break ties, so the result does not depend on the table's order.
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        if (a.square != b.square)
            return a.square < b.square;
        if (a.first != b.first)
            return a.first < b.first;  // undated last
        return std::tie(a.band, a.satellite, *a.call) < std::tie(b.band, b.satellite, *b.call);
    });
    SquareStates result;
    auto& v = result.squares_;
    for (const Match& m : matches) {
        if (!v.empty() && v.back().square == m.square) {
            // Band, call and date come from the square's first match, the state perhaps from a
            // later one: worked on 20240101 and confirmed only by a contact of 20240301 in another
            // mode, it is Confirmed with the date 20240101.
            v.back().state = std::max(v.back().state, m.state);
            continue;
        }
        v.push_back({m.square, m.state, m.band, m.satellite, *m.call, WhenText(m.first)});
    }
    result.confirmed_ = static_cast<int>(
        std::count_if(v.begin(), v.end(), [](const SquareStatus& s) { return s.state == SquareState::Confirmed; }));
    return result;
}

std::vector<LayerCount> GridLog::Layers(const Filter& filter) const
{
    std::set<int> bands;
    bool anySatellite = false;
    forEach([&](std::uint64_t k, std::uint64_t, const Rest&) {
        if (!modeMatches(keyMode(k), filter.mode))
            return;
        if (keySatellite(k))
            anySatellite = true;
        else
            bands.insert(keyBand(k));
    });
    std::vector<LayerCount> layers;
    Filter f = filter;
    auto add = [&](int band, bool satellite) {
        f.band = band;
        f.satellite = satellite ? Satellite::Only : Satellite::Exclude;
        const SquareStates s = States(f);
        layers.push_back({band, satellite, s.worked(), s.confirmed()});
    };
    for (int band : bands)
        add(band, false);
    // Band -1 is every band to the filter, so this row takes satellite contacts with and without a
    // band.
    if (anySatellite)
        add(-1, true);
    return layers;
}

void GridLog::ForEachEntry(const std::function<void(const EntryView&)>& visit) const
{
    forEach([&](std::uint64_t k, std::uint64_t, const Rest& e) {
        const ModeName& m = modes_[keyMode(k)];
        // The name pointers lead into modes_, which a later Add may reallocate; a visitor that
        // needs the names longer must copy them.
        visit({keySquare(k), keyBand(k), keySatellite(k), &m.mode, &m.submode, e.confirmed});
    });
}

std::vector<std::string> GridLog::Modes() const
{
    std::set<std::string> names;
    for (const ModeName& m : modes_) {
        if (!m.mode.empty())
            names.insert(m.mode);
        if (!m.submode.empty())
            names.insert(m.submode);
    }
    return {names.begin(), names.end()};
}

std::string DateText(const std::string& when)
{
    if (when.size() < 8)
        return {};
    return when.substr(0, 4) + "-" + when.substr(4, 2) + "-" + when.substr(6, 2);
}

std::uint64_t PackedWhen(std::string_view when)
{
    // Eight digits need 27 bits and the four characters 36, together 63, so the top bit stays 0
    // and every dated value is below kUndated.
    if (when.size() < 8 || when.size() > 12)
        return kUndated;
    std::uint64_t date = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        if (!isDigit(when[i]))
            return kUndated;
        date = date * 10 + static_cast<std::uint64_t>(when[i] - '0');
    }
    // Each character as its byte + 1, none as 0: a shorter time comes first, as in text.
    std::uint64_t time = 0;
    // A byte plus one can reach 256, hence nine bits. "12" packs as 50, 51, 0, 0 and "1230" as 50,
    // 51, 52, 49, so the shorter one sorts first.
    for (std::size_t i = 8; i < 12; ++i)
        time = time << kCharBits | (i < when.size() ? static_cast<unsigned char>(when[i]) + 1u : 0u);
    return date << kDateShift | time;
}

std::string WhenText(std::uint64_t packed)
{
    if (packed == kUndated)
        return {};
    std::string text(8, '0');
    std::uint64_t date = packed >> kDateShift;
    for (std::size_t i = 8; i-- > 0; date /= 10)
        text[i] = static_cast<char>('0' + date % 10);
    for (int shift = 3 * kCharBits; shift >= 0; shift -= kCharBits)
        if (const auto c = packed >> shift & ((1u << kCharBits) - 1))
            text += static_cast<char>(c - 1);
    return text;
}

} // namespace logbook

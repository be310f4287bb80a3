#include "gridlog.h"

#include "bands.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace logbook {
namespace {

constexpr int kBandBits = 6, kSquareBits = 15;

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

// A contact without a date is taken as later than any dated one.
bool earlier(const std::string& a, const std::string& b)
{
    if (a.empty())
        return false;
    return b.empty() || a < b;
}

} // namespace

const SquareStatus* SquareStates::find(Square square) const
{
    const auto it = std::lower_bound(squares_.begin(), squares_.end(), square,
                                     [](const SquareStatus& s, Square q) { return s.square < q; });
    return it != squares_.end() && it->square == square ? &*it : nullptr;
}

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
    return mode.empty() || modes_[index].mode == mode || modes_[index].submode == mode;
}

void GridLog::Add(const Contact& contact)
{
    ++contacts_;
    if (contact.squares.empty() || (contact.band < 0 && !contact.satellite))
        return;
    const std::uint16_t mode = modeIndex(contact.mode, contact.submode);
    for (Square square : contact.squares) {
        bool added = false;
        Entry& e = entry(key(square, contact.band, contact.satellite, mode), added);
        if (added || earlier(contact.when, e.when)) {
            e.when = contact.when;
            e.call = contact.call;
        }
        e.confirmed |= contact.confirmed;
    }
}

GridLog::Entry& GridLog::entry(std::uint64_t key, bool& added)
{
    if (2 * (used_ + 1) > slots_.size()) {  // at most half full: short probes
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()));
        old.swap(slots_);
        used_ = 0;
        for (Slot& s : old)
            if (s.key != kFree) {
                bool moved = false;
                entry(s.key, moved) = std::move(s.entry);
            }
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 20) & mask;
    while (slots_[i].key != kFree && slots_[i].key != key)
        i = (i + 1) & mask;
    added = slots_[i].key == kFree;
    if (added) {
        slots_[i].key = key;
        ++used_;
    }
    return slots_[i].entry;
}

void GridLog::Clear()
{
    slots_.clear();
    used_ = 0;
    modes_.clear();
    lastMode_ = 0;
    contacts_ = 0;
}

SquareStates GridLog::States(const Filter& filter) const
{
    SquareStates result;
    forEach([&](std::uint64_t k, const Entry& e) {
        const bool satellite = keySatellite(k);
        if ((filter.satellite == Satellite::Exclude && satellite) || (filter.satellite == Satellite::Only && !satellite))
            return;
        if ((filter.band >= 0 && keyBand(k) != filter.band) || !modeMatches(keyMode(k), filter.mode))
            return;
        result.squares_.push_back({keySquare(k), (e.confirmed & filter.confirmations) ? SquareState::Confirmed
                                                                                        : SquareState::Worked,
                                   keyBand(k), satellite, e.call, e.when});
    });
    // One status per square: the best state and the first contact of its entries.
    auto& v = result.squares_;
    std::sort(v.begin(), v.end(), [](const SquareStatus& a, const SquareStatus& b) {
        if (a.square != b.square)
            return a.square < b.square;
        if (a.when != b.when)
            return earlier(a.when, b.when);
        return std::tie(a.band, a.satellite, a.call) < std::tie(b.band, b.satellite, b.call);
    });
    std::size_t out = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (out > 0 && v[out - 1].square == v[i].square) {
            v[out - 1].state = std::max(v[out - 1].state, v[i].state);
            continue;
        }
        if (out != i)
            v[out] = std::move(v[i]);
        ++out;
    }
    v.resize(out);
    result.confirmed_ = static_cast<int>(
        std::count_if(v.begin(), v.end(), [](const SquareStatus& s) { return s.state == SquareState::Confirmed; }));
    return result;
}

std::vector<LayerCount> GridLog::Layers(const Filter& filter) const
{
    std::set<int> bands;
    bool anySatellite = false;
    forEach([&](std::uint64_t k, const Entry&) {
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
    if (anySatellite)
        add(-1, true);
    return layers;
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

} // namespace logbook

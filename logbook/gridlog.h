#pragma once
// The worked-squares model of a log: for every square, band, mode and
// satellite-or-not met in the log, the first contact (date and call) and whether
// a paper card or LoTW confirmed any contact there. Its size grows with the
// distinct squares × bands × modes, not with the number of contacts, and
// contacts may be added at any time (a logger appending to its file).

#include "square.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace logbook {

// The kinds of confirmation that count; the user chooses (default: both).
enum Confirmation : unsigned { kCard = 1, kLotw = 2, kAnyConfirmation = kCard | kLotw };

// What the model takes from one log record.
struct Contact {
    std::vector<Square> squares;  // GRIDSQUARE's and VUCC_GRIDS's, each once
    int band = -1;                // index into Bands()
    std::string call;
    // QSO_DATE's eight digits then up to four characters of TIME_ON ("202403151230"),
    // or empty; anything else counts as empty (no date).
    std::string when;
    std::string mode, submode;    // upper case
    bool satellite = false;
    unsigned confirmed = 0;       // Confirmation bits
};

enum class Satellite { Exclude, Only, Any };

struct Filter {
    int band = -1;                          // -1: every band
    Satellite satellite = Satellite::Exclude;  // awards count satellite contacts apart
    std::string mode;                       // MODE or SUBMODE, upper case; empty: every mode
    unsigned confirmations = kAnyConfirmation;
};

enum class SquareState : std::uint8_t { Needed, Worked, Confirmed };

// A square as a filter sees it: its state and its first matching contact.
struct SquareStatus {
    Square square;
    SquareState state = SquareState::Needed;
    int band = -1;
    bool satellite = false;
    std::string call, when;
};

class SquareStates {
public:
    // Sorted by square; only squares with a matching contact.
    const std::vector<SquareStatus>& squares() const { return squares_; }
    const SquareStatus* find(Square square) const;
    int worked() const { return static_cast<int>(squares_.size()); }  // confirmed ones included
    int confirmed() const { return confirmed_; }

private:
    friend class GridLog;
    std::vector<SquareStatus> squares_;
    int confirmed_ = 0;
};

// One row of the per-band table: a band, or the satellite layer (band -1).
struct LayerCount {
    int band = -1;
    bool satellite = false;
    int worked = 0, confirmed = 0;
};

class GridLog {
public:
    void Add(const Contact& contact);
    void Clear();
    long contacts() const { return contacts_; }
    std::size_t entries() const { return used_; }
    // The memory the model holds, its mode names aside.
    std::size_t bytes() const;

    SquareStates States(const Filter& filter) const;
    // Every band with a terrestrial contact, in the band table's order, then the
    // satellite layer when there is a satellite contact; mode and confirmations
    // as in `filter`, its band and satellite choice aside.
    std::vector<LayerCount> Layers(const Filter& filter) const;
    // The modes met, upper case, MODE and SUBMODE alike, sorted.
    std::vector<std::string> Modes() const;

    // Every entry, in no order: its square, band, satellite or not, MODE and
    // SUBMODE, and the confirmations of its contacts.
    struct EntryView {
        Square square;
        int band = -1;
        bool satellite = false;
        const std::string *mode = nullptr, *submode = nullptr;
        unsigned confirmed = 0;
    };
    void ForEachEntry(const std::function<void(const EntryView&)>& visit) const;

private:
    struct ModeName {
        std::string mode, submode;
    };
    std::uint16_t modeIndex(const std::string& mode, const std::string& submode);
    bool modeMatches(std::uint16_t index, const std::string& mode) const;

    // An open-addressing table of the entries by key (square | band << 15 |
    // satellite << 21 | mode << 22, 38 bits): std::unordered_map's node per entry
    // and division by a prime cost more than all the rest of a record's reading.
    // A slot holds only what every contact looks at, its key and the first
    // contact's moment, so that four slots share a cache line; the call and the
    // confirmations lie apart, one per entry in the order the entries came (the
    // slot's top 26 bits say where), looked at when they change. The table is at
    // most half full; the rest is kept for the entries only.
    struct Slot {
        std::uint64_t key = kFree;  // the entry's key | its rest's index << kKeyBits
        std::uint64_t first = 0;    // the first contact's `when`, packed (see PackedWhen)
    };
    struct Rest {
        std::string call;  // of the first contact
        unsigned confirmed = 0;
    };
    static constexpr std::uint64_t kFree = ~std::uint64_t{0};
    static constexpr int kKeyBits = 38;
    static constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << kKeyBits) - 1;
    // Beyond this many entries (a log of as many records at least) new ones are left out.
    static constexpr std::size_t kMaxEntries = (std::size_t{1} << (64 - kKeyBits)) - 1;
    static constexpr std::size_t kNoSlot = ~std::size_t{0};
    // The slot of a key, taken for it when it has none (`added`); kNoSlot when the table is full.
    std::size_t slotOf(std::uint64_t key, bool& added);
    Rest& restOf(const Slot& slot) { return rest_[slot.key >> kKeyBits]; }
    void grow();
    template <typename Visit>
    void forEach(Visit visit) const
    {
        for (const Slot& s : slots_)
            if (s.key != kFree)
                visit(s.key & kKeyMask, s.first, rest_[s.key >> kKeyBits]);
    }
    std::vector<Slot> slots_;
    std::deque<Rest> rest_;  // by entry; in blocks, so that growing copies none
    std::size_t used_ = 0;
    std::vector<ModeName> modes_;
    std::uint16_t lastMode_ = 0;
    long contacts_ = 0;
};

// "2024-03-15" from the start of a `when`; empty when it has no date.
std::string DateText(const std::string& when);

// A contact's `when` as a number in the order of the texts, an empty (or
// malformed) one after every dated one; and back.
std::uint64_t PackedWhen(std::string_view when);
std::string WhenText(std::uint64_t packed);

} // namespace logbook

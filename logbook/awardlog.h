#pragma once
// The award model of a log: for every award unit met (a DXCC entity, a CQ zone,
// a US state), band, mode class and satellite-or-not, whether it was worked and
// which confirmations it has. Its size grows with the distinct units, never with
// the number of contacts; contacts may be added at any time.

#include "gridlog.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace logbook {

// The awards' classes of modes (ADIF mode list): CW; phone (SSB, AM, FM, digital
// voice, and the image modes, which DXCC counts with phone); digital (every other
// data mode). Any: every class, or a mode the log does not name.
enum class ModeClass : std::uint8_t { Any, Cw, Phone, Digital };
ModeClass ModeClassOf(std::string_view mode, std::string_view submode);
std::string_view ModeClassName(ModeClass mode);  // "CW", "Phone", "Digital", "Any"

// eQSL's confirmations are kept apart and never count for the awards here.
constexpr unsigned kEqsl = 4;

enum class Unit : std::uint8_t { Entity, Zone, State };
constexpr int kUnitKinds = 3;

// The 50 states WAS counts, by index (0 "AL" ... 49 "WY"); -1 for any other text.
// DC counts as Maryland.
int StateIndex(std::string_view state);
std::string_view StateCode(int index);
std::string_view StateName(int index);
constexpr int kStates = 50;
// The DXCC entities whose contacts give WAS a state: the USA, Alaska, Hawaii.
constexpr bool CountsStates(int dxcc) { return dxcc == 291 || dxcc == 6 || dxcc == 110; }

// What the model takes from one log record.
struct AwardContact {
    int dxcc = 0;     // ADIF DXCC number; 0: none (at sea, unknown)
    int cqZone = 0;   // 1-40; 0: unknown
    int ituZone = 0;  // 1-90; 0: unknown
    int state = -1;   // StateIndex, for the USA, Alaska and Hawaii only
    int band = -1;    // index into Bands(); -1: unknown
    ModeClass mode = ModeClass::Any;
    bool satellite = false;
    unsigned confirmed = 0;  // kCard | kLotw | kEqsl
};

// Which contacts an award counts. Satellite contacts count toward the mixed and
// the mode awards and, alone, toward the satellite award, never toward a band's.
struct AwardFilter {
    int band = -1;                   // -1: every band
    ModeClass mode = ModeClass::Any;
    bool satellite = false;          // the satellite award: satellite contacts only
    unsigned confirmations = kAnyConfirmation;  // kCard and/or kLotw
};

struct UnitState {
    int unit = 0;  // DXCC number, zone or state index
    bool confirmed = false;
};

class AwardLog {
public:
    void Add(const AwardContact& contact);
    void Clear();
    long contacts() const { return contacts_; }
    std::size_t units() const { return cells_.size(); }
    std::size_t bytes() const;

    // The units of a kind with a matching contact, sorted, and whether an accepted confirmation is among them.
    std::vector<UnitState> Units(Unit kind, const AwardFilter& filter) const;

    // What a decode's need asks, for one unit: a contact (on `band`, -1 any; in
    // `mode`) that is not by satellite, and such a contact confirmed.
    bool Worked(Unit kind, int unit, int band, ModeClass mode) const;
    bool Confirmed(Unit kind, int unit, int band, ModeClass mode, unsigned confirmations) const;

    static constexpr int kBandSlots = 64;  // Bands() indices; the last slot for an unknown band
    static constexpr int kMaxUnit = 1023;

private:
    // One unit's bits: per band slot, mode class and satellite-or-not, a byte of
    // kWorked | confirmations; and a summary of its terrestrial contacts.
    static constexpr std::uint8_t kWorked = 8;
    struct Cells {
        std::array<std::uint8_t, kBandSlots * 4 * 2> bits{};
        std::uint8_t terrestrial = 0;  // OR of every terrestrial cell
    };
    static std::size_t cellOf(int bandSlot, ModeClass mode, bool satellite)
    {
        return (static_cast<std::size_t>(bandSlot) * 4 + static_cast<std::size_t>(mode)) * 2 + satellite;
    }
    const Cells* find(Unit kind, int unit) const;
    void mark(Unit kind, int unit, std::size_t cell, std::uint8_t bits, bool terrestrial);
    std::uint8_t matching(const Cells& c, const AwardFilter& f) const;

    std::vector<std::int16_t> index_ = std::vector<std::int16_t>(kUnitKinds * (kMaxUnit + 1), -1);
    std::vector<Cells> cells_;
    long contacts_ = 0;
};

} // namespace logbook

#pragma once
// Whether the log needs a station heard or spotted, and why: one answer in
// order of value — a new DXCC entity, a new CQ zone, a new US state, a new
// square, new on this band, new on this band in this mode class, worked but
// not confirmed, not needed — against the awards the user chases. Pure C++.
//
// The station's entity and zone come from its call (the country file), its
// square from its locator. Only terrestrial contacts count: a decode or a spot
// is no satellite contact. Confirmations are those the user accepts (card,
// LoTW); eQSL never counts.

#include "awardlog.h"
#include "awards.h"
#include "countryfile.h"
#include "gridlog.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace logbook {

enum class Need : std::uint8_t { NewEntity, NewZone, NewState, NewSquare, NewBand, NewBandMode, Unconfirmed, NotNeeded };

// What the user chases: awards (AwardBit of each), and optionally one band and mode class.
struct Goals {
    unsigned awards = kAllAwards;
    int band = -1;                    // index into Bands(); -1: every band
    ModeClass mode = ModeClass::Any;  // Any: every mode
    unsigned confirmations = kAnyConfirmation;
};

struct HeardCall {
    std::string_view call;
    std::optional<Square> square;  // none when no locator is known
    int band = -1;                 // index into Bands(); -1 when not known
    ModeClass mode = ModeClass::Any;
    std::string_view state;        // a US state when known ("MD"), usually empty
};

struct NeedResult {
    Need need = Need::NotNeeded;
    Award award = Award::Dxcc;      // whose unit the need names (entity, zone, state, square)
    const Entity* entity = nullptr; // from the call; null when it has none
    int cqZone = 0;
    int state = -1;                 // StateIndex
    std::optional<Square> square;
    int band = -1;                  // the band it is new on (NewBand, NewBandMode, Unconfirmed)
    ModeClass mode = ModeClass::Any;
};

class NeedClassifier {
public:
    // Keeps references: the logs and the country file must outlive it, and it
    // must be made again when the log changes (it indexes the log's squares).
    NeedClassifier(const AwardLog& awards, const GridLog& squares, const CountryFile* countries);

    NeedResult Classify(const HeardCall& heard, const Goals& goals) const;

private:
    struct SquareEntry {
        std::uint16_t square;
        std::int8_t band;
        ModeClass mode;
        std::uint8_t confirmed;
        friend bool operator<(const SquareEntry& a, const SquareEntry& b) { return a.square < b.square; }
    };
    bool squareWorked(Square square, int band, ModeClass mode) const;
    bool squareConfirmed(Square square, int band, ModeClass mode, unsigned confirmations) const;

    const AwardLog& awards_;
    const CountryFile* countries_;
    std::vector<SquareEntry> squares_;  // terrestrial entries, by square
};

} // namespace logbook

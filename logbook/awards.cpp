#include "awards.h"

#include "bands.h"
#include "dxcclist.h"

#include <algorithm>
#include <stdexcept>

namespace logbook {

extern const char* const kFfmaSquareList;  // data/ffma-squares.txt, built in

namespace {

struct VuccRule {
    std::string_view band;
    int squares;
};
// ARRL VUCC: 100 on 6 m and 2 m, 50 on 222 and 432 MHz, 25 on 902 and 1296 MHz,
// 10 on 2.3 to 10 GHz, 5 above; 100 through satellites.
constexpr VuccRule kVucc[] = {{"6m", 100},    {"2m", 100},  {"1.25m", 50}, {"70cm", 50},   {"33cm", 25},
                              {"23cm", 25},   {"13cm", 10}, {"9cm", 10},   {"6cm", 10},    {"3cm", 10},
                              {"1.25cm", 5},  {"6mm", 5},   {"4mm", 5},    {"2.5mm", 5},   {"2mm", 5},
                              {"1mm", 5},     {"submm", 5}};
constexpr int kVuccSatellite = 100;

struct FfmaList {
    std::vector<Square> squares;
    std::vector<bool> member;
    FfmaList()
    {
        std::string error;
        squares = ParseSquareList(kFfmaSquareList, error);
        if (!error.empty())
            throw std::logic_error("the built-in FFMA list: " + error);
        member.assign(Square::kCount, false);
        for (Square s : squares)
            member[s.code] = true;
    }
};

const FfmaList& ffma()
{
    static const FfmaList list;
    return list;
}

} // namespace

int VuccThreshold(int band, bool satellite)
{
    if (satellite)
        return kVuccSatellite;
    if (band < 0 || band >= static_cast<int>(Bands().size()))
        return 0;
    for (const VuccRule& r : kVucc)
        if (r.band == Bands()[static_cast<std::size_t>(band)].name)
            return r.squares;
    return 0;
}

std::span<const Square> FfmaSquares() { return ffma().squares; }
bool IsFfmaSquare(Square square) { return ffma().member[square.code]; }
int FfmaBand()
{
    static const int band = BandByName("6m");
    return band;
}

std::vector<Square> ParseSquareList(std::string_view text, std::string& error)
{
    std::vector<Square> squares;
    error.clear();
    int line = 0;
    while (!text.empty()) {
        ++line;
        const auto end = text.find('\n');
        std::string_view l = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        while (!l.empty() && (l.back() == '\r' || l.back() == ' '))
            l.remove_suffix(1);
        if (l.empty() || l.front() == '#')
            continue;
        const auto square = Square::Parse(l);
        if (l.size() != 4 || !square) {
            error = "line " + std::to_string(line) + " is no four-character square: " + std::string(l.substr(0, 40));
            return squares;
        }
        squares.push_back(*square);
    }
    return squares;
}

Progress VuccProgress(const SquareStates& states, int band, bool satellite)
{
    return {states.worked(), states.confirmed(), VuccThreshold(band, satellite)};
}

Progress FfmaProgress(const SquareStates& states)
{
    Progress p;
    p.needed = static_cast<int>(FfmaSquares().size());
    for (const SquareStatus& s : states.squares()) {
        if (!IsFfmaSquare(s.square))
            continue;
        ++p.worked;
        p.confirmed += s.state == SquareState::Confirmed;
    }
    return p;
}

std::string ProgressText(std::string_view award, const Progress& p)
{
    return std::string(award) + ": " + std::to_string(p.worked) + " worked, " + std::to_string(p.confirmed)
           + " confirmed of " + std::to_string(p.needed);
}

std::string_view AwardName(Award award)
{
    switch (award) {
    case Award::Dxcc:
        return "DXCC";
    case Award::Waz:
        return "WAZ";
    case Award::Was:
        return "WAS";
    case Award::Vucc:
        return "VUCC";
    case Award::Ffma:
        break;
    }
    return "FFMA";
}

namespace {

Unit unitOf(Award award)
{
    if (award == Award::Dxcc)
        return Unit::Entity;
    if (award == Award::Waz)
        return Unit::Zone;
    if (award == Award::Was)
        return Unit::State;
    throw std::invalid_argument("no unit award: " + std::string(AwardName(award)));
}

// The award's current units, in order.
std::vector<int> currentUnits(Award award)
{
    std::vector<int> units;
    if (award == Award::Dxcc) {
        for (const DxccEntry& e : DxccEntities())
            if (!e.deleted)
                units.push_back(e.number);
    } else {
        const int first = award == Award::Waz ? 1 : 0, last = award == Award::Waz ? 40 : kStates - 1;
        for (int i = first; i <= last; ++i)
            units.push_back(i);
    }
    return units;
}

bool isCurrent(Award award, int unit)
{
    if (award == Award::Dxcc) {
        const DxccEntry* e = DxccEntryOf(unit);
        return e && !e->deleted;
    }
    return award == Award::Waz ? unit >= 1 && unit <= 40 : unit >= 0 && unit < kStates;
}

} // namespace

AwardProgress UnitAwardProgress(const AwardLog& log, Award award, const AwardFilter& filter)
{
    AwardProgress p;
    p.total = static_cast<int>(currentUnits(award).size());
    for (const UnitState& u : log.Units(unitOf(award), filter)) {
        if (isCurrent(award, u.unit)) {
            ++p.worked;
            p.confirmed += u.confirmed;
        } else if (award == Award::Dxcc && DxccEntryOf(u.unit)) {
            ++p.deletedWorked;
            p.deletedConfirmed += u.confirmed;
        }
    }
    return p;
}

std::vector<MissingUnit> MissingUnits(const AwardLog& log, Award award, const AwardFilter& filter,
                                      const CountryFile* countries)
{
    const std::vector<UnitState> met = log.Units(unitOf(award), filter);
    std::vector<MissingUnit> out;
    for (int unit : currentUnits(award)) {
        const auto it = std::lower_bound(met.begin(), met.end(), unit, [](const UnitState& u, int n) { return u.unit < n; });
        const bool worked = it != met.end() && it->unit == unit;
        if (!worked || !it->confirmed)
            out.push_back({unit, UnitName(award, unit, countries), worked});
    }
    return out;
}

std::string UnitName(Award award, int unit, const CountryFile* countries)
{
    switch (award) {
    case Award::Dxcc:
        if (const Entity* e = countries ? countries->EntityByDxcc(unit) : nullptr)
            return e->name;
        if (const DxccEntry* e = DxccEntryOf(unit))
            return e->name;
        return "DXCC " + std::to_string(unit);
    case Award::Waz:
        return "CQ " + std::to_string(unit);
    case Award::Was:
        return std::string(StateName(unit));
    default:
        return std::to_string(unit);
    }
}

} // namespace logbook

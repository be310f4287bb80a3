#include "awardlog.h"

#include "ascii.h"

#include <algorithm>

namespace logbook {
namespace {

struct State {
    std::string_view code, name;
};
constexpr State kStateTable[kStates] = {
    {"AL", "Alabama"},       {"AK", "Alaska"},        {"AZ", "Arizona"},       {"AR", "Arkansas"},
    {"CA", "California"},    {"CO", "Colorado"},      {"CT", "Connecticut"},   {"DE", "Delaware"},
    {"FL", "Florida"},       {"GA", "Georgia"},       {"HI", "Hawaii"},        {"ID", "Idaho"},
    {"IL", "Illinois"},      {"IN", "Indiana"},       {"IA", "Iowa"},          {"KS", "Kansas"},
    {"KY", "Kentucky"},      {"LA", "Louisiana"},     {"ME", "Maine"},         {"MD", "Maryland"},
    {"MA", "Massachusetts"}, {"MI", "Michigan"},      {"MN", "Minnesota"},     {"MS", "Mississippi"},
    {"MO", "Missouri"},      {"MT", "Montana"},       {"NE", "Nebraska"},      {"NV", "Nevada"},
    {"NH", "New Hampshire"}, {"NJ", "New Jersey"},    {"NM", "New Mexico"},    {"NY", "New York"},
    {"NC", "North Carolina"}, {"ND", "North Dakota"}, {"OH", "Ohio"},          {"OK", "Oklahoma"},
    {"OR", "Oregon"},        {"PA", "Pennsylvania"},  {"RI", "Rhode Island"},  {"SC", "South Carolina"},
    {"SD", "South Dakota"},  {"TN", "Tennessee"},     {"TX", "Texas"},         {"UT", "Utah"},
    {"VT", "Vermont"},       {"VA", "Virginia"},      {"WA", "Washington"},    {"WV", "West Virginia"},
    {"WI", "Wisconsin"},     {"WY", "Wyoming"}};

bool In(std::string_view mode, std::initializer_list<std::string_view> list)
{
    return std::find(list.begin(), list.end(), mode) != list.end();
}

} // namespace

ModeClass ModeClassOf(std::string_view mode, std::string_view submode)
{
    char upper[16];
    if (mode.empty() || mode.size() > sizeof upper) {
        // A SUBMODE alone: the sidebands are phone.
        if (submode.size() == 3 && textrules::SameAsciiName(submode, "USB"))
            return ModeClass::Phone;
        if (submode.size() == 3 && textrules::SameAsciiName(submode, "LSB"))
            return ModeClass::Phone;
        return ModeClass::Any;
    }
    for (std::size_t i = 0; i < mode.size(); ++i)
        upper[i] = textrules::AsciiUpper(mode[i]);
    const std::string_view m(upper, mode.size());
    if (m == "CW")
        return ModeClass::Cw;
    if (In(m, {"SSB", "AM", "FM", "DIGITALVOICE", "DSTAR", "SSTV", "ATV"}))
        return ModeClass::Phone;
    return ModeClass::Digital;
}

std::string_view ModeClassName(ModeClass mode)
{
    switch (mode) {
    case ModeClass::Cw:
        return "CW";
    case ModeClass::Phone:
        return "Phone";
    case ModeClass::Digital:
        return "Digital";
    case ModeClass::Any:
        break;
    }
    return "Any";
}

int StateIndex(std::string_view state)
{
    if (state.size() != 2)
        return -1;
    const char code[2] = {textrules::AsciiUpper(state[0]), textrules::AsciiUpper(state[1])};
    const std::string_view c(code, 2);
    if (c == "DC")
        return StateIndex("MD");
    for (int i = 0; i < kStates; ++i)
        if (kStateTable[i].code == c)
            return i;
    return -1;
}

std::string_view StateCode(int index) { return index >= 0 && index < kStates ? kStateTable[index].code : ""; }
std::string_view StateName(int index) { return index >= 0 && index < kStates ? kStateTable[index].name : ""; }

void AwardLog::Clear()
{
    std::fill(index_.begin(), index_.end(), std::int16_t{-1});
    cells_.clear();
    contacts_ = 0;
}

std::size_t AwardLog::bytes() const { return index_.size() * sizeof(std::int16_t) + cells_.capacity() * sizeof(Cells); }

const AwardLog::Cells* AwardLog::find(Unit kind, int unit) const
{
    if (unit < 0 || unit > kMaxUnit)
        return nullptr;
    const std::int16_t i = index_[static_cast<std::size_t>(kind) * (kMaxUnit + 1) + static_cast<std::size_t>(unit)];
    return i < 0 ? nullptr : &cells_[static_cast<std::size_t>(i)];
}

void AwardLog::mark(Unit kind, int unit, std::size_t cell, std::uint8_t bits, bool terrestrial)
{
    if (unit <= 0 && kind != Unit::State)
        return;
    if (unit < 0 || unit > kMaxUnit)
        return;
    std::int16_t& i = index_[static_cast<std::size_t>(kind) * (kMaxUnit + 1) + static_cast<std::size_t>(unit)];
    if (i < 0) {
        i = static_cast<std::int16_t>(cells_.size());
        cells_.emplace_back();
    }
    Cells& c = cells_[static_cast<std::size_t>(i)];
    c.bits[cell] |= bits;
    if (terrestrial)
        c.terrestrial |= bits;
}

void AwardLog::Add(const AwardContact& contact)
{
    ++contacts_;
    const int slot = contact.band >= 0 && contact.band < kBandSlots - 1 ? contact.band : kBandSlots - 1;
    const std::size_t cell = cellOf(slot, contact.mode, contact.satellite);
    const auto bits = static_cast<std::uint8_t>(kWorked | (contact.confirmed & (kCard | kLotw | kEqsl)));
    mark(Unit::Entity, contact.dxcc, cell, bits, !contact.satellite);
    mark(Unit::Zone, contact.cqZone > 0 && contact.cqZone <= 40 ? contact.cqZone : 0, cell, bits, !contact.satellite);
    if (contact.state >= 0 && contact.state < kStates)
        mark(Unit::State, contact.state, cell, bits, !contact.satellite);
}

std::uint8_t AwardLog::matching(const Cells& c, const AwardFilter& f) const
{
    std::uint8_t bits = 0;
    const int firstBand = f.band >= 0 ? f.band : 0, lastBand = f.band >= 0 ? f.band : kBandSlots - 1;
    const int firstMode = f.mode == ModeClass::Any ? 0 : static_cast<int>(f.mode);
    const int lastMode = f.mode == ModeClass::Any ? 3 : firstMode;
    for (int b = firstBand; b <= lastBand && b < kBandSlots; ++b)
        for (int m = firstMode; m <= lastMode; ++m)
            for (int sat = 0; sat < 2; ++sat) {
                // A band's award counts no satellite contact; the satellite award nothing else.
                if ((sat && f.band >= 0) || (!sat && f.satellite))
                    continue;
                bits |= c.bits[cellOf(b, static_cast<ModeClass>(m), sat)];
            }
    return bits;
}

std::vector<UnitState> AwardLog::Units(Unit kind, const AwardFilter& filter) const
{
    std::vector<UnitState> out;
    const std::size_t base = static_cast<std::size_t>(kind) * (kMaxUnit + 1);
    for (int unit = 0; unit <= kMaxUnit; ++unit) {
        const std::int16_t i = index_[base + static_cast<std::size_t>(unit)];
        if (i < 0)
            continue;
        const std::uint8_t bits = matching(cells_[static_cast<std::size_t>(i)], filter);
        if (bits & kWorked)
            out.push_back({unit, (bits & filter.confirmations & (kCard | kLotw)) != 0});
    }
    return out;
}

bool AwardLog::Worked(Unit kind, int unit, int band, ModeClass mode) const
{
    const Cells* c = find(kind, unit);
    if (!c)
        return false;
    if (band < 0 && mode == ModeClass::Any)
        return c->terrestrial & kWorked;
    AwardFilter f;
    f.band = band < 0 ? -1 : band;
    f.mode = mode;
    if (band >= 0)
        return matching(*c, f) & kWorked;
    // Every band, terrestrial only.
    for (int b = 0; b < kBandSlots; ++b) {
        f.band = b;
        if (matching(*c, f) & kWorked)
            return true;
    }
    return false;
}

bool AwardLog::Confirmed(Unit kind, int unit, int band, ModeClass mode, unsigned confirmations) const
{
    const Cells* c = find(kind, unit);
    if (!c)
        return false;
    const unsigned accepted = confirmations & (kCard | kLotw);
    if (band < 0 && mode == ModeClass::Any)
        return c->terrestrial & accepted;
    AwardFilter f;
    f.mode = mode;
    for (int b = band < 0 ? 0 : band; b <= (band < 0 ? kBandSlots - 1 : band); ++b) {
        f.band = b;
        if (matching(*c, f) & accepted)
            return true;
    }
    return false;
}

} // namespace logbook

#include "need.h"

#include "bands.h"

#include <algorithm>
#include <span>

namespace logbook {

NeedClassifier::NeedClassifier(const AwardLog& awards, const GridLog& squares, const CountryFile* countries)
    : awards_(awards), countries_(countries)
{
    squares_.reserve(squares.entries());
    squares.ForEachEntry([&](const GridLog::EntryView& e) {
        if (e.satellite)
            return;
        squares_.push_back({e.square.code, static_cast<std::int8_t>(e.band), ModeClassOf(*e.mode, *e.submode),
                            static_cast<std::uint8_t>(e.confirmed & kAnyConfirmation)});
    });
    std::sort(squares_.begin(), squares_.end());
}

bool NeedClassifier::squareWorked(Square square, int band, ModeClass mode) const
{
    const auto [from, to] = std::equal_range(squares_.begin(), squares_.end(), SquareEntry{square.code, 0, {}, 0});
    return std::any_of(from, to, [&](const SquareEntry& e) {
        return (band < 0 || e.band == band) && (mode == ModeClass::Any || e.mode == mode);
    });
}

bool NeedClassifier::squareConfirmed(Square square, int band, ModeClass mode, unsigned confirmations) const
{
    const auto [from, to] = std::equal_range(squares_.begin(), squares_.end(), SquareEntry{square.code, 0, {}, 0});
    return std::any_of(from, to, [&](const SquareEntry& e) {
        return (band < 0 || e.band == band) && (mode == ModeClass::Any || e.mode == mode) && (e.confirmed & confirmations);
    });
}

NeedResult NeedClassifier::Classify(const HeardCall& heard, const Goals& goals) const
{
    NeedResult r;
    r.square = heard.square;
    r.band = heard.band;
    r.mode = heard.mode;
    int dxcc = 0;
    if (countries_)
        if (const auto place = countries_->Locate(heard.call)) {
            r.entity = place->entity;
            r.cqZone = place->cqZone;
            dxcc = place->entity ? place->entity->countsFor : 0;
        }
    if (CountsStates(dxcc) && !heard.state.empty())
        r.state = StateIndex(heard.state);
    const auto chases = [&](Award a) { return (goals.awards & AwardBit(a)) != 0; };
    // A square counts for FFMA only among its 488, on 6 m.
    const bool squareCounts = heard.square && (chases(Award::Vucc) || (chases(Award::Ffma) && IsFfmaSquare(*heard.square) &&
                                                                       heard.band == FfmaBand()));

    // The units the station brings, in order of value.
    struct Chased {
        Award award;
        Unit kind;
        int unit;
    };
    Chased chased[3];
    int count = 0;
    if (chases(Award::Dxcc) && dxcc > 0)
        chased[count++] = {Award::Dxcc, Unit::Entity, dxcc};
    if (chases(Award::Waz) && r.cqZone > 0)
        chased[count++] = {Award::Waz, Unit::Zone, r.cqZone};
    if (chases(Award::Was) && r.state >= 0)
        chased[count++] = {Award::Was, Unit::State, r.state};
    const std::span<const Chased> units(chased, std::size_t(count));
    const auto worked = [&](const Chased& u, int band, ModeClass mode) { return awards_.Worked(u.kind, u.unit, band, mode); };
    const Square square = heard.square.value_or(Square{});
    const Award squareAward = chases(Award::Vucc) ? Award::Vucc : Award::Ffma;

    // New at all, within the chased band and mode.
    constexpr Need firstNeeds[] = {Need::NewEntity, Need::NewZone, Need::NewState};
    for (const Chased& u : units)
        if (!worked(u, goals.band, goals.mode)) {
            r.need = firstNeeds[static_cast<int>(u.kind)];
            r.award = u.award;
            return r;
        }
    if (squareCounts && !squareWorked(square, goals.band, goals.mode)) {
        r.need = Need::NewSquare;
        r.award = squareAward;
        return r;
    }
    // New on the station's band, then on its band in its mode class.
    const int band = heard.band;
    if (band < 0 || (goals.band >= 0 && band != goals.band))
        return r;  // NotNeeded: no band to be new on, or one not chased
    const ModeClass mode = goals.mode != ModeClass::Any ? goals.mode : heard.mode;
    for (const Chased& u : units)
        if (!worked(u, band, ModeClass::Any)) {
            r.need = Need::NewBand;
            r.award = u.award;
            return r;
        }
    if (squareCounts && !squareWorked(square, band, ModeClass::Any)) {
        r.need = Need::NewBand;
        r.award = squareAward;
        return r;
    }
    if (mode != ModeClass::Any) {
        for (const Chased& u : units)
            if (!worked(u, band, mode)) {
                r.need = Need::NewBandMode;
                r.award = u.award;
                return r;
            }
        if (squareCounts && !squareWorked(square, band, mode)) {
            r.need = Need::NewBandMode;
            r.award = squareAward;
            return r;
        }
    }
    // Worked there, but no accepted confirmation yet.
    for (const Chased& u : units)
        if (!awards_.Confirmed(u.kind, u.unit, band, mode, goals.confirmations)) {
            r.need = Need::Unconfirmed;
            r.award = u.award;
            return r;
        }
    if (squareCounts && !squareConfirmed(square, band, mode, goals.confirmations)) {
        r.need = Need::Unconfirmed;
        r.award = squareAward;
        return r;
    }
    return r;
}

} // namespace logbook

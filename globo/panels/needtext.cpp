/*
 * Turns a need result into one short Portuguese phrase. needText() picks the wording by the kind
 * of need; where that kind does not tell what is needed, unitOf() names the unit by award. Missing
 * entities, squares and bands become empty strings, so no caller has to test for them first.
 */
#include "needtext.h"

#include "bands.h"

#include <QCoreApplication>

namespace {
// The name is cut at 40 characters, to keep the phrase short; no entity gives an empty string.
QString entityName(const logbook::NeedResult& need)
{
    return need.entity ? QString::fromStdString(need.entity->name).left(40) : QString();
}

QString stateName(const logbook::NeedResult& need)
{
    // The length is passed along, so the text need not end in a null character.
    const auto name = logbook::StateName(need.state);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The unit the need names: the entity, the zone, the state or the square.
QString unitOf(const logbook::NeedResult& need)
{
    switch (need.award) {
    case logbook::Award::Dxcc: return entityName(need);
    case logbook::Award::Waz: return QCoreApplication::translate("NeedText", "zona CQ %1").arg(need.cqZone);
    case logbook::Award::Was: return stateName(need);
    case logbook::Award::Vucc:
    case logbook::Award::Ffma: return need.square ? QCoreApplication::translate("NeedText", "quadrado %1").arg(QString::fromStdString(need.square->Text())) : QString();
    }
    return {};
}
} // namespace

// Any index outside the table, negative ones included, gives an empty string, which needText()
// takes as no band to name.
QString bandLabel(int band)
{
    const auto bands = logbook::Bands();
    return band >= 0 && std::size_t(band) < bands.size() ? QString::fromUtf8(bands[std::size_t(band)].label.data(), qsizetype(bands[std::size_t(band)].label.size()))
                                                          : QString();
}

// No need at all gives an empty string, unlike NotNeeded, which has a word of its own.
QString needText(const std::optional<logbook::NeedResult>& need)
{
    if (!need)
        return {};
    const QString band = bandLabel(need->band);
    switch (need->need) {
    case logbook::Need::NewEntity:
        return QCoreApplication::translate("NeedText", "novo DXCC: %1").arg(entityName(*need));
    case logbook::Need::NewZone:
        return QCoreApplication::translate("NeedText", "nova zona CQ %1").arg(need->cqZone);
    case logbook::Need::NewState:
        return QCoreApplication::translate("NeedText", "novo estado: %1").arg(stateName(*need));
    case logbook::Need::NewSquare:
        return QCoreApplication::translate("NeedText", "quadrado novo: %1").arg(need->square ? QString::fromStdString(need->square->Text()) : QString());
    case logbook::Need::NewBand:
        // For square GG66 on the band labelled 6 m this gives "quadrado GG66 novo em 6 m", and
        // without a label "novo nesta banda: quadrado GG66". The two-argument arg() fills both
        // places in one pass, so a percent sign in a name is not taken for a place.
        return band.isEmpty() ? QCoreApplication::translate("NeedText", "novo nesta banda: %1").arg(unitOf(*need)) : QCoreApplication::translate("NeedText", "%1 novo em %2").arg(unitOf(*need), band);
    case logbook::Need::NewBandMode:
        return band.isEmpty() ? QCoreApplication::translate("NeedText", "novo neste modo: %1").arg(unitOf(*need)) : QCoreApplication::translate("NeedText", "%1 novo neste modo em %2").arg(unitOf(*need), band);
    case logbook::Need::Unconfirmed:
        return QCoreApplication::translate("NeedText", "%1 trabalhado, não confirmado").arg(unitOf(*need));
    case logbook::Need::NotNeeded:
        return QCoreApplication::translate("NeedText", "confirmado");
    }
    // Reached only by a value that is none of the enumerators. With no default case, a compiler
    // can warn when a new one is not handled.
    return {};
}

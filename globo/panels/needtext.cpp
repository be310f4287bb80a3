#include "needtext.h"

#include "bands.h"

#include <QCoreApplication>

namespace {
QString tr(const char* text) { return QCoreApplication::translate("NeedText", text); }

QString entityName(const logbook::NeedResult& need)
{
    return need.entity ? QString::fromStdString(need.entity->name).left(40) : QString();
}

QString stateName(const logbook::NeedResult& need)
{
    const auto name = logbook::StateName(need.state);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The unit the need names: the entity, the zone, the state or the square.
QString unitOf(const logbook::NeedResult& need)
{
    switch (need.award) {
    case logbook::Award::Dxcc: return entityName(need);
    case logbook::Award::Waz: return tr("zona CQ %1").arg(need.cqZone);
    case logbook::Award::Was: return stateName(need);
    case logbook::Award::Vucc:
    case logbook::Award::Ffma: return need.square ? tr("quadrado %1").arg(QString::fromStdString(need.square->Text())) : QString();
    }
    return {};
}
} // namespace

QString bandLabel(int band)
{
    const auto bands = logbook::Bands();
    return band >= 0 && std::size_t(band) < bands.size() ? QString::fromUtf8(bands[std::size_t(band)].label.data(), qsizetype(bands[std::size_t(band)].label.size()))
                                                          : QString();
}

QString needText(const std::optional<logbook::NeedResult>& need)
{
    if (!need)
        return {};
    const QString band = bandLabel(need->band);
    switch (need->need) {
    case logbook::Need::NewEntity:
        return tr("novo DXCC: %1").arg(entityName(*need));
    case logbook::Need::NewZone:
        return tr("nova zona CQ %1").arg(need->cqZone);
    case logbook::Need::NewState:
        return tr("novo estado: %1").arg(stateName(*need));
    case logbook::Need::NewSquare:
        return tr("quadrado novo: %1").arg(need->square ? QString::fromStdString(need->square->Text()) : QString());
    case logbook::Need::NewBand:
        return band.isEmpty() ? tr("novo nesta banda: %1").arg(unitOf(*need)) : tr("%1 novo em %2").arg(unitOf(*need), band);
    case logbook::Need::NewBandMode:
        return band.isEmpty() ? tr("novo neste modo: %1").arg(unitOf(*need)) : tr("%1 novo neste modo em %2").arg(unitOf(*need), band);
    case logbook::Need::Unconfirmed:
        return tr("%1 trabalhado, não confirmado").arg(unitOf(*need));
    case logbook::Need::NotNeeded:
        return tr("confirmado");
    }
    return {};
}

/*
 * Keeps its own copies of the spots shown and brings them in line with the spot list by removing
 * and inserting single runs of rows. follow() does that work and relies on serials that fall from
 * the top row down; setBand() empties the rows and calls it again on the list seen last. Distances
 * and bearings are not stored but worked out from the QTH when a cell is drawn, so a new QTH only
 * needs those cells repainted.
 */
#include "spotsmodel.h"

#include "distazimuth.h"

void SpotsModel::follow(const onair::SpotList& spots)
{
    // The address is kept for setBand(), so the list has to outlive its use by this model.
    spots_ = &spots;
    const std::vector<const onair::PlacedSpot*> shown = spots.Filtered(band_);
    // The list only puts new spots (higher serials) on top and drops others, in order:
    // past the new ones, the rows kept are the list's spots in the same order.
    const std::uint64_t newest = rows_.empty() ? 0 : rows_.front().serial;
    // Counts the spots newer than the top row. With rows 7, 6, 5, 4 and a list of 9, 8, 6, 4,
    // fresh is 2 and the comparison below starts at 6.
    std::size_t fresh = 0;
    while (fresh < shown.size() && shown[fresh]->serial > newest)
        ++fresh;
    std::size_t next = fresh;
    // Walks rows and list side by side. In that example 7 is removed, 6 kept, 5 removed and 4
    // kept. After a removal row stays as it is, since the next row has moved into its place.
    for (int row = 0; row < static_cast<int>(rows_.size());) {
        if (next < shown.size() && shown[next]->serial == rows_[static_cast<std::size_t>(row)].serial) {
            ++next;
            ++row;
            continue;
        }
        // Neighbouring rows that are gone leave as one run, with one pair of begin and end calls.
        // Once the list is used up, the run reaches the last row.
        int last = row;
        while (last + 1 < static_cast<int>(rows_.size()) &&
               (next >= shown.size() || shown[next]->serial != rows_[static_cast<std::size_t>(last + 1)].serial))
            ++last;
        beginRemoveRows({}, row, last);
        rows_.erase(rows_.begin() + row, rows_.begin() + last + 1);
        endRemoveRows();
    }
    // Without this, the insertion below would be announced with a last row of -1.
    if (fresh == 0)
        return;
    beginInsertRows({}, 0, static_cast<int>(fresh) - 1);
    // Goes from the oldest new spot to the newest, so the newest is pushed last and ends up in row
    // 0: 8 first, then 9.
    for (std::size_t i = fresh; i-- > 0;)
        rows_.push_front(*shown[i]);
    endInsertRows();
}

void SpotsModel::setBand(const QString& band)
{
    if (band.toStdString() == band_)
        return;
    beginResetModel();
    band_ = band.toStdString();
    // The old rows must go before follow(): a top row of serial 9 from the old band would keep a
    // spot of serial 5 on the new band from counting as new.
    rows_.clear();
    endResetModel();
    if (spots_)
        follow(*spots_);
}

void SpotsModel::setQth(std::optional<globo::LatLon> qth)
{
    if (qth == qth_)
        return;
    qth_ = qth;
    // Distance and Bearing are adjacent columns, so one range covers both. With no rows its lower
    // corner would be an invalid index.
    if (!rows_.empty())
        emit dataChanged(index(0, Distance), index(rowCount() - 1, Bearing));
}

QString SpotsModel::callAt(int row) const
{
    return row >= 0 && row < rowCount() ? QString::fromStdString(rows_[static_cast<std::size_t>(row)].spot.call) : QString();
}

const onair::PlacedSpot* SpotsModel::spotAt(int row) const
{
    // The pointer is into rows_, so use it before the next follow() or setBand().
    return row >= 0 && row < rowCount() ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

int SpotsModel::rowOf(const QString& call) const
{
    const std::string wanted = call.toStdString();
    // Searched from the top, so a call spotted several times gives its newest row.
    for (std::size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].spot.call == wanted)
            return static_cast<int>(row);
    return -1;
}

int SpotsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }
int SpotsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QString SpotsModel::text(const onair::PlacedSpot& p, int column) const
{
    switch (column) {
    case Time: {
        // Minutes since midnight: 75 is shown as 0115Z. A negative value means no time and leaves
        // the cell empty.
        const int minute = p.spot.minuteOfDay;
        return minute < 0 ? QString()
                          : QStringLiteral("%1%2Z").arg(minute / 60, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0'));
    }
    case Frequency: return QString::number(p.spot.frequencyKHz, 'f', 1);
    case Call: return QString::fromStdString(p.spot.call);
    case Distance:
    case Bearing: {
        // A spot without a known place has no meaningful coordinates to measure to.
        if (!qth_ || p.source == onair::PlaceSource::Unknown)
            return {};
        int km = 0, azimuth = 0;
        geodesy::DistAzimuth(km, azimuth, qth_->lat, qth_->lon, p.latitude, p.longitude);
        return column == Distance ? tr("%1 km").arg(km) : QStringLiteral("%1°").arg(azimuth);
    }
    }
    return {};
}

QVariant SpotsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const onair::PlacedSpot& p = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return text(p, index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(index.column() == Call ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    case CallRole: return QString::fromStdString(p.spot.call);
    case LocatorRole: return QString::fromStdString(p.locator);
    case Qt::ToolTipRole: {
        if (index.column() != Call)
            return {};
        // Received text as rich text that only holds it escaped: shown as typed, never interpreted.
        QStringList tip{QString::fromStdString(p.spot.comment).toHtmlEscaped(),
                        tr("de %1").arg(QString::fromStdString(p.spot.spotter).toHtmlEscaped())};
        if (!p.country.empty())
            tip << QString::fromStdString(p.country).toHtmlEscaped();
        // Each part was escaped before this join, so the line breaks added here are the only
        // markup between them; pre keeps the comment's own spacing.
        return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(tip.join(QStringLiteral("<br>")));
    }
    default: return {};
    }
}

QVariant SpotsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Time: return tr("Hora");
    case Frequency: return tr("Frequência");
    case Call: return tr("Indicativo");
    case Distance: return tr("Distância");
    case Bearing: return tr("Azimute");
    }
    return {};
}

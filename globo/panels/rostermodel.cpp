/*
 * Presents the roster rows as a table for a view. setRows swaps in a whole new list with the time
 * it was taken, and setQth changes the point that distance and bearing start from. data finds the
 * row, then gives cell text, colour, tooltip or one of the model's own roles. Texts heard on the
 * air are cut to a limit before they are shown.
 */
#include "rostermodel.h"

#include "distazimuth.h"
#include "needtext.h"
#include "palette.h"
#include "squarestates.h"
#include "station.h"

#include <QBrush>
#include <cmath>

namespace {
constexpr int kMaxText = 40;
QString plain(const std::string& s, int limit = kMaxText) { return QString::fromStdString(s).left(limit); }

QString ageText(std::int64_t seconds)
{
    // A station stamped later than now counts as 0 s old. Divisions round down: 59 gives "59 s",
    // 119 gives "1 min" and 7199 gives "1 h".
    seconds = std::max<std::int64_t>(0, seconds);
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    if (seconds < 3600)
        return QStringLiteral("%1 min").arg(seconds / 60);
    return QStringLiteral("%1 h").arg(seconds / 3600);
}

QColor needColour(const std::optional<logbook::NeedResult>& need)
{
    // An invalid colour stands for "need not known"; data turns it into an empty value and the
    // view uses its normal text colour.
    if (!need)
        return {};
    switch (onair::StateOfNeed(need->need)) {
    case onair::SquareState::New: return palette::needed;
    case onair::SquareState::Worked: return palette::worked.darker(130);
    default: return palette::confirmed;
    }
}
} // namespace

void RosterModel::setRows(std::vector<onair::RosterRow> rows, std::int64_t now)
{
    // A reset drops the view's selection and any index into the model; pointers got from rowAt end
    // here too.
    beginResetModel();
    rows_ = std::move(rows);
    // Ages are counted against this stored time, so they move on only with the next setRows.
    now_ = now;
    endResetModel();
}

void RosterModel::setQth(std::optional<globo::LatLon> qth)
{
    if (qth == qth_)
        return;
    qth_ = qth;
    // Only the columns that depend on the QTH are redrawn. An empty table has no last row to build
    // an index from, hence the test.
    if (!rows_.empty())
        emit dataChanged(index(0, Distance), index(rowCount() - 1, Bearing));
}

const onair::RosterRow* RosterModel::rowAt(int row) const
{
    // Gives null outside the table; the negative test comes before the cast to an unsigned type.
    return row >= 0 && std::size_t(row) < rows_.size() ? &rows_[std::size_t(row)] : nullptr;
}

int RosterModel::rowOf(const QString& call) const
{
    const std::string wanted = call.toStdString();
    // Compares the full callsign exactly, case included; the first match wins and -1 means not
    // listed.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].call == wanted)
            return int(i);
    return -1;
}

// A valid parent has no children, as a flat table must report.
int RosterModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int RosterModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QString RosterModel::locatorOf(const onair::RosterRow& row)
{
    // The locator the station gave wins, up to 8 characters. Otherwise one of 6 characters is
    // worked out from its position, and without a position the result is empty.
    if (!row.locator.empty())
        return plain(row.locator, 8);
    if (!row.placed)
        return {};
    return QString::fromStdString(globo::LocatorAt({static_cast<long double>(row.latitude), static_cast<long double>(row.longitude)}, 6));
}

QString RosterModel::text(const onair::RosterRow& row, int column) const
{
    switch (column) {
    case Call: return plain(row.call, 16);
    case Square:
        if (!row.placed)
            return {};
        // An approximate position shows only the four-character square: "GG66rq" becomes "≈ GG66".
        return row.approximate ? QStringLiteral("≈ ") + locatorOf(row).left(4) : plain(row.locator, 8);
    case Entity: return row.entity ? plain(row.entity->name) : QString();
    case Zone: return row.cqZone > 0 ? QString::number(row.cqZone) : QString();
    case Distance:
    // One call gives both figures, so the two columns share this case. Both stay blank until the
    // QTH and the station's place are known.
    case Bearing: {
        if (!qth_ || !row.placed)
            return {};
        int km = 0, azimuth = 0;
        geodesy::DistAzimuth(km, azimuth, qth_->lat, qth_->lon, row.latitude, row.longitude);
        return column == Distance ? tr("%1 km").arg(km) : QStringLiteral("%1°").arg(azimuth);
    }
    case Signal:
        // A decode shows its signal report; a spot shows frequency and comment, such as "14025.0
        // CW". The comment is inserted last, because a "%1" inside it would otherwise be replaced
        // by a later arg.
        return row.source == onair::RosterRow::Source::Decode ? tr("%1 dB").arg(row.snr)
                                                               : QStringLiteral("%1 %2").arg(row.frequencyKHz, 0, 'f', 1).arg(plain(row.comment));
    case Age: return ageText(now_ - row.heardAt);
    case Why: return needText(row.need);
    }
    return {};
}

QVariant RosterModel::data(const QModelIndex& index, int role) const
{
    const onair::RosterRow* row = rowAt(index.row());
    // Also covers an invalid index, whose row and column are -1.
    if (!row || index.column() < 0 || index.column() >= Columns)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(*row, index.column());
    case Qt::ForegroundRole:
        // Only the callsign and the reason are coloured by need.
        if (index.column() == Why || index.column() == Call) {
            const QColor colour = needColour(row->need);
            return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
        }
        return {};
    case Qt::ToolTipRole:
        if (index.column() == Square && row->approximate)
            return tr("posição aproximada: a da entidade (país pelo prefixo)");
        // Qt shows a tooltip that looks like HTML as rich text, so the comment is escaped to
        // appear literally. It is cut first, so that no escape sequence is split.
        if (index.column() == Signal && row->source == onair::RosterRow::Source::Spot)
            return plain(row->comment, 80).toHtmlEscaped();
        return {};
    // These roles answer for every column, so a caller can ask whichever cell was clicked.
    case CallRole: return plain(row->call, 16);
    case LocatorRole: return locatorOf(*row);
    case CqRole: return row->cq;
    }
    return {};
}

QVariant RosterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Call: return tr("Indicativo");
    case Square: return tr("Quadrado");
    case Entity: return tr("Entidade");
    case Zone: return tr("Zona");
    case Distance: return tr("Distância");
    case Bearing: return tr("Azimute");
    case Signal: return tr("Sinal / comentário");
    case Age: return tr("Há");
    case Why: return tr("Porquê");
    }
    return {};
}

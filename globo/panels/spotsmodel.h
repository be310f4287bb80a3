#pragma once
// The spots panel's table: one row per spot of the band chosen, newest first, with
// time, frequency, call, and distance and bearing from the QTH. It follows the spot
// list a change at a time: the rows of spots gone are removed and new spots inserted
// on top, so the rows left keep their place in the view (selection, pointer, scroll)
// and a flood of spots costs a row each, not a rebuilt table. Every text is plain
// and bounded; the call's tooltip holds the received comment escaped.

#include "path.h"
#include "spotlist.h"

#include <QAbstractTableModel>
#include <deque>
#include <optional>

class SpotsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Time, Frequency, Call, Distance, Bearing, Columns };
    static constexpr int CallRole = Qt::UserRole, LocatorRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // Brings the rows to the list's spots of the band: removals and insertions only.
    void follow(const onair::SpotList& spots);
    // Another band: the rows are those of the band (a reset).
    void setBand(const QString& band);
    QString band() const { return QString::fromStdString(band_); }
    // Distances and bearings from here; none without a QTH.
    void setQth(std::optional<globo::LatLon> qth);

    QString callAt(int row) const;
    const onair::PlacedSpot* spotAt(int row) const;  // null off the rows
    int rowOf(const QString& call) const;  // -1 when not shown

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString text(const onair::PlacedSpot& spot, int column) const;

    std::deque<onair::PlacedSpot> rows_;  // newest first, as the list keeps them
    const onair::SpotList* spots_ = nullptr;
    std::string band_;
    std::optional<globo::LatLon> qth_;
};

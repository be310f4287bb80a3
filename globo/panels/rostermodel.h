#pragma once
// The roster's table: one row a station heard now, in the roster's order (by
// need, then newest first): call, square (≈ for a place that is only its
// entity's), entity, CQ zone, distance and bearing from the QTH, the decode's
// SNR or the spot's comment, age, and why the log needs it, in the need's
// colour. Every text is plain and bounded.

#include "path.h"
#include "roster.h"

#include <QAbstractTableModel>
#include <optional>

class RosterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Call, Square, Entity, Zone, Distance, Bearing, Signal, Age, Why, Columns };
    static constexpr int CallRole = Qt::UserRole, LocatorRole = Qt::UserRole + 1, CqRole = Qt::UserRole + 2;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<onair::RosterRow> rows, std::int64_t now);
    void setQth(std::optional<globo::LatLon> qth);
    const onair::RosterRow* rowAt(int row) const;
    int rowOf(const QString& call) const;  // -1 when not listed

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The locator a row makes the DX: its square, else the six characters of its entity's position.
    static QString locatorOf(const onair::RosterRow& row);

private:
    QString text(const onair::RosterRow& row, int column) const;

    std::vector<onair::RosterRow> rows_;
    std::int64_t now_ = 0;
    std::optional<globo::LatLon> qth_;
};

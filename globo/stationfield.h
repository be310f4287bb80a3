#pragma once
// A station's locator field: takes a locator of 2 to 10 characters when editing
// finishes and keeps the last one taken; a refused text brings that one back.

#include "path.h"

#include <QLineEdit>
#include <optional>

class StationField : public QLineEdit {
    Q_OBJECT
public:
    explicit StationField(QWidget* parent = nullptr);

    // An empty text clears the station. A refused text shows the calculator's
    // message and changes nothing.
    bool take(const QString& locator);
    std::optional<globo::LatLon> station() const { return station_; }
    QString locator() const { return station_ ? accepted_ : QString(); }  // as taken, or empty

signals:
    void stationChanged();

private:
    std::optional<globo::LatLon> station_;
    QString accepted_;
};

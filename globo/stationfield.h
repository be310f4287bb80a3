#pragma once
// A station's locator field: takes a locator of 2 to 10 characters when editing
// finishes and keeps the last one taken. A refused text stays in the field to be
// mended, marked with a red frame and the reason as tooltip; the station stays.

#include "path.h"

#include <QLineEdit>
#include <optional>

class StationField : public QLineEdit {
    Q_OBJECT
public:
    explicit StationField(QWidget* parent = nullptr);

    // An empty text clears the station. A refused text is marked, announced with
    // refused, and changes no station.
    bool take(const QString& locator);
    std::optional<globo::LatLon> station() const { return station_; }
    QString locator() const { return station_ ? accepted_ : QString(); }  // as taken, or empty

signals:
    void stationChanged();
    // Why the text was refused: which character, and what it should be.
    void refused(const QString& reason);

private:
    std::optional<globo::LatLon> station_;
    QString accepted_;
};

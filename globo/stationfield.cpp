#include "stationfield.h"

#include "messages.h"
#include "station.h"

StationField::StationField(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(10);
    setFixedWidth(110);
    connect(this, &QLineEdit::editingFinished, this, [this] { take(text()); });
}

bool StationField::take(const QString& locator)
{
    const QString text = locator.trimmed();
    std::optional<globo::LatLon> next;
    QString shown = text;
    if (!text.isEmpty()) {
        const std::optional<globo::Station> read = globo::ReadStation(text.toStdString());
        if (!read) {
            messages::error(messages::invalidLocatorText());
            setText(station_ ? accepted_ : QString());
            return false;
        }
        next = read->centre;
        shown = QString::fromStdString(read->locator);
    }
    setText(shown);
    accepted_ = shown;
    const bool changed = next.has_value() != station_.has_value()
                         || (next && (next->lat != station_->lat || next->lon != station_->lon));
    station_ = next;
    if (changed)
        emit stationChanged();
    return true;
}

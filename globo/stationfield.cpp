#include "stationfield.h"

#include "locatorfield.h"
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
            QString reason = LocatorField::problem(text);
            if (reason.isEmpty())
                reason = messages::invalidLocatorText();
            if (this->text() != locator)
                setText(locator);
            LocatorField::mark(this, reason);
            emit refused(reason);
            return false;
        }
        next = read->centre;
        shown = QString::fromStdString(read->locator);
    }
    setText(shown);
    LocatorField::mark(this, QString());
    accepted_ = shown;
    const bool changed = next.has_value() != station_.has_value()
                         || (next && (next->lat != station_->lat || next->lon != station_->lon));
    station_ = next;
    if (changed)
        emit stationChanged();
    return true;
}

#pragma once
// The side panel's sunrise and sunset of a station: UTC times to the minute for the
// station's local day, or the polar day or night.

#include "path.h"
#include "sun.h"
#include "wrappinglabel.h"

#include <optional>

class SunTimesLabel : public WrappingLabel {
    Q_OBJECT
public:
    explicit SunTimesLabel(QWidget* parent = nullptr);
    // The station's day that holds the time utc; no station shows a dash.
    void showFor(std::optional<globo::LatLon> station, globo::UtcSeconds utc);

private:
    // What is shown: asked again for it (both stations are shown again when one
    // changes), the label does not work the sun out again.
    struct Shown {
        long double lat, lon;
        globo::UtcSeconds utc;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

#pragma once
// Day and night over a map: the night side shaded with a translucent layer and
// the grey line (the sun between 6 degrees below the horizon and the horizon)
// as a lighter band, from the subsolar point, pixel by pixel through the map's
// inverse projection so it fits the sphere, the flat map and the beam-heading map alike.

#include "path.h"
#include "placement.h"

#include <QImage>
#include <functional>
#include <optional>

// Direction of the point under a pixel centre of a map; none off the map.
using PixelToUnit = std::function<std::optional<UnitVector>(double x, double y)>;

QImage nightShade(QSize size, const PixelToUnit& position, globo::LatLon subsolar);
// The same shade over the globe control's view, pixel for pixel, made quicker: on the
// sphere the sun is turned into the view once instead of every pixel back out of it;
// on the flat map a row shares its latitude and a column its longitude.
QImage nightShade(const GlobeProjector& projector, globo::LatLon subsolar);

class QPainter;

// The shade over the globe control, made again only when the view, the size or the sun changes.
class NightOverlay {
public:
    bool show = true;  // toggled with N

    void setSubsolar(globo::LatLon subsolar);
    void paint(QPainter& painter, const GlobeProjector& projector);

private:
    std::optional<globo::LatLon> subsolar_;
    struct ShadeKey {
        sphaerix::View view;
        globo::LatLon sun;
        bool operator==(const ShadeKey& o) const
        {
            const sphaerix::View &a = view, &b = o.view;
            return a.flat == b.flat && a.radius == b.radius && a.angleX == b.angleX && a.angleY == b.angleY
                   && a.angleZ == b.angleZ && a.width == b.width && a.height == b.height && sun.lat == o.sun.lat
                   && sun.lon == o.sun.lon;
        }
    };
    QImage shade_;
    ShadeKey shadeKey_{sphaerix::View::Sized(-1, -1), {}};
};

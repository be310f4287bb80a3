#pragma once
// Day and night over a map: the night side shaded with a translucent layer and
// the grey line (the sun between 6 degrees below the horizon and the horizon)
// as a lighter band, from the subsolar point, pixel by pixel through the map's
// inverse projection so it fits the sphere, the flat map and the beam-heading map alike.

#include "path.h"
#include "placement.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Direction of the point under a pixel centre of a map; none off the map.
using PixelToUnit = std::function<std::optional<UnitVector>(double x, double y)>;

QImage nightShade(QSize size, const PixelToUnit& position, globo::LatLon subsolar);
// The same shade over the globe control's view, pixel for pixel, made quicker: on the
// sphere the sun is turned into the view once instead of every pixel back out of it;
// on the flat map a row shares its latitude and a column its longitude.
QImage nightShade(const GlobeProjector& projector, globo::LatLon subsolar);

// The same shade again as runs of pixels along the rows, the same pixels as the
// images above: each row is cut where the sun's elevation crosses the horizon or the
// grey line's lower edge (worked out from the row's circle on the sphere or its
// latitude on the flat map) and only the pixels next to a cut are tested one by one.
enum class Shade : std::uint8_t { Grey, Night };
struct ShadeSpan {
    int y, x0, x1;  // pixels x0 .. x1 - 1 of row y
    Shade shade;
};
void nightSpans(const GlobeProjector& projector, globo::LatLon subsolar, std::vector<ShadeSpan>& spans);

class QPainter;

// The shade over the globe control, its runs made again only when the view, the size
// or the sun changes, and filled straight onto the picture.
class NightOverlay {
public:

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
    std::vector<ShadeSpan> spans_;
    std::vector<QRect> rects_[2];  // grey, night: reused from frame to frame
    ShadeKey shadeKey_{sphaerix::View::Sized(-1, -1), {}};
};

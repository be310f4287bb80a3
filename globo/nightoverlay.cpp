#include "nightoverlay.h"

#include "palette.h"
#include "placement.h"
#include "sun.h"

#include <QPainter>
#include <cmath>
#include <vector>

namespace {
// The sun's elevation is compared through its sine, the cosine of the angle between the
// place and the subsolar point: a dot product per pixel, no angle functions.
struct Shading {
    double greyLowest = std::sin(globo::GreyLineLowest * M_PI / 180);
    QRgb night = qPremultiply(palette::night.rgba()), grey = qPremultiply(palette::greyLine.rgba());
    void shade(QRgb& pixel, double sinElevation) const
    {
        if (sinElevation <= greyLowest)
            pixel = night;
        else if (sinElevation <= 0)
            pixel = grey;
    }
};

QImage clearImage(QSize size)
{
    QImage shade(size, QImage::Format_ARGB32_Premultiplied);
    shade.fill(Qt::transparent);
    return shade;
}

double dot(const UnitVector& a, const UnitVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The sphere: the sun turned into the view once, each pixel's direction left unturned.
QImage sphereShade(const GlobeProjector& p, const UnitVector& sun)
{
    const Shading s;
    const UnitVector sunInView = p.turned(sun);
    QImage shade = clearImage(QSize(p.width(), p.height()));
    const int width = p.width(), height = p.height();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(shade.scanLine(y));
        for (int x = 0; x < width; ++x) {
            UnitVector u;
            if (p.viewUnitFromPixel(x + 0.5, y + 0.5, u))
                s.shade(row[x], dot(u, sunInView));
        }
    }
    return shade;
}

// The flat map: a row shares its latitude and a column its longitude, so each pixel's
// direction is made from sines and cosines worked out once a row and once a column.
QImage flatShade(const GlobeProjector& p, const UnitVector& sun)
{
    const Shading s;
    QImage shade = clearImage(QSize(p.width(), p.height()));
    const int width = p.width(), height = p.height();
    std::vector<std::optional<UnitVector>> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        if (const std::optional<globo::LatLon> q = p.fromPixel(QPointF(x + 0.5, p.height() / 2.0)))
            columns[static_cast<std::size_t>(x)] = unitOf({0, q->lon});  // sin and cos of the longitude
    for (int y = 0; y < height; ++y) {
        const std::optional<globo::LatLon> q = p.fromPixel(QPointF(p.width() / 2.0, y + 0.5));
        if (!q)
            continue;
        const double lat = static_cast<double>(q->lat) * sphaerix::RadiansPerDegreeDouble, sinLat = std::sin(lat), cosLat = std::cos(lat);
        auto* row = reinterpret_cast<QRgb*>(shade.scanLine(y));
        for (int x = 0; x < width; ++x)
            if (const auto& c = columns[static_cast<std::size_t>(x)])
                s.shade(row[x], dot({c->x * cosLat, sinLat, c->z * cosLat}, sun));
    }
    return shade;
}
} // namespace

QImage nightShade(QSize size, const PixelToUnit& position, globo::LatLon subsolar)
{
    const Shading s;
    const UnitVector sun = unitOf(subsolar);
    QImage shade = clearImage(size);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shade.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            if (const std::optional<UnitVector> p = position(x + 0.5, y + 0.5))
                s.shade(row[x], dot(*p, sun));
    }
    return shade;
}

QImage nightShade(const GlobeProjector& projector, globo::LatLon subsolar)
{
    const UnitVector sun = unitOf(subsolar);
    return projector.flat() ? flatShade(projector, sun) : sphereShade(projector, sun);
}

void NightOverlay::setSubsolar(globo::LatLon subsolar) { subsolar_ = subsolar; }

void NightOverlay::paint(QPainter& painter, const GlobeProjector& projector)
{
    if (!show || !subsolar_)
        return;
    const GlobeProjector& p = projector;
    const ShadeKey key{p.view(), *subsolar_};
    if (!(key == shadeKey_)) {
        shade_ = nightShade(p, *subsolar_);
        shadeKey_ = key;
    }
    painter.drawImage(0, 0, shade_);
}

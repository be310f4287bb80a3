#include "nightoverlay.h"

#include "palette.h"
#include "placement.h"
#include "sun.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kDay = -1;  // no shade: day, or off the map
constexpr double kPi = M_PI;

// The sun's elevation is compared through its sine, the cosine of the angle between the
// place and the subsolar point: a dot product per pixel, no angle functions.
struct Shading {
    double greyLowest = std::sin(globo::GreyLineLowest * M_PI / 180);
    QRgb pixels[2] = {qPremultiply(palette::greyLine.rgba()), qPremultiply(palette::night.rgba())};
    int shadeOf(double sinElevation) const
    {
        if (sinElevation <= greyLowest)
            return int(Shade::Night);
        if (sinElevation <= 0)
            return int(Shade::Grey);
        return kDay;
    }
};

double dot(const UnitVector& a, const UnitVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Angles theta, in -pi .. pi, where m cos(theta - phi) equals k; a pair that nearly touches
// (|k| a hair above m) counts as one, so that a cut is never missed by rounding.
int anglesAt(double m, double phi, double k, double theta[2])
{
    if (!(m > 0))
        return 0;
    const double q = k / m;
    if (std::fabs(q) > 1 + 1e-9)
        return 0;
    const double a = std::acos(std::clamp(q, -1.0, 1.0));
    auto wrap = [](double t) { return t > kPi ? t - 2 * kPi : t < -kPi ? t + 2 * kPi : t; };
    theta[0] = wrap(phi - a);
    theta[1] = wrap(phi + a);
    return 2;
}

// The sphere: the sun turned into the view once, each pixel's direction left unturned.
// Along a row the directions run on a half circle of radius rho (x = rho cos theta,
// z = rho sin theta, theta 0 .. pi), where the sun's elevation crosses a level at most twice.
class SphereRows {
public:
    SphereRows(const GlobeProjector& p, const UnitVector& sun) : p_(p), sun_(p.turned(sun)) {}

    int at(int x, int y) const
    {
        UnitVector u;
        return p_.viewUnitFromPixel(x + 0.5, y + 0.5, u) ? s_.shadeOf(dot(u, sun_)) : kDay;
    }
    // Positions (pixel columns, fractional) where a row's shade may change; false when no
    // pixel of the row lies on the disc.
    bool cuts(int y, std::vector<double>& out) const
    {
        const sphaerix::View& v = p_.view();
        const double zoom = v.radius;
        const double uy = (v.halfHeight - (y + 0.5)) / zoom;
        const double rho2 = 1 - uy * uy;
        if (!(rho2 > 0))
            return false;
        const double rho = std::sqrt(rho2);
        auto column = [&](double ux) { return v.halfWidth + ux * zoom - 0.5; };
        out.push_back(column(-rho));
        out.push_back(column(rho));
        const double m = std::hypot(sun_.x, sun_.z) * rho, phi = std::atan2(sun_.z, sun_.x);
        for (double level : {0.0, s_.greyLowest}) {
            double theta[2];
            for (int i = 0, n = anglesAt(m, phi, level - sun_.y * uy, theta); i < n; ++i)
                if (theta[i] >= -1e-9 && theta[i] <= kPi + 1e-9)
                    out.push_back(column(rho * std::cos(theta[i])));
        }
        return true;
    }

private:
    const GlobeProjector& p_;
    const Shading s_;
    const UnitVector sun_;
};

// The flat map: a row shares its latitude and a column its longitude, so each pixel's
// direction is made from sines and cosines worked out once a row and once a column.
class FlatRows {
public:
    FlatRows(const GlobeProjector& p, const UnitVector& sun) : p_(p), sun_(sun), columns_(std::size_t(p.width()))
    {
        for (int x = 0; x < p.width(); ++x)
            if (const std::optional<globo::LatLon> q = p.fromPixel(QPointF(x + 0.5, p.height() / 2.0))) {
                columns_[std::size_t(x)] = unitOf({0, q->lon});  // sin and cos of the longitude
                first_ = std::min(first_, x);
                last_ = std::max(last_, x);
            }
    }

    bool row(int y, double& sinLat, double& cosLat) const
    {
        const std::optional<globo::LatLon> q = p_.fromPixel(QPointF(p_.width() / 2.0, y + 0.5));
        if (!q)
            return false;
        const double lat = static_cast<double>(q->lat) * sphaerix::RadiansPerDegreeDouble;
        sinLat = std::sin(lat), cosLat = std::cos(lat);
        return true;
    }
    int at(int x, double sinLat, double cosLat) const
    {
        const auto& c = columns_[std::size_t(x)];
        return c ? s_.shadeOf(dot({c->x * cosLat, sinLat, c->z * cosLat}, sun_)) : kDay;
    }
    int at(int x, int y) const
    {
        double sinLat, cosLat;
        return row(y, sinLat, cosLat) ? at(x, sinLat, cosLat) : kDay;
    }
    // Along a row the elevation's sine is cosLat m cos(lon - phi) + sinLat sun.y.
    bool cuts(int y, std::vector<double>& out) const
    {
        double sinLat, cosLat;
        if (first_ > last_ || !row(y, sinLat, cosLat))
            return false;
        const sphaerix::View& v = p_.view();
        const double quarter = v.halfWidth / 2;
        out.push_back(first_);
        out.push_back(last_ + 1);
        const double m = std::hypot(sun_.x, sun_.z) * cosLat, phi = std::atan2(sun_.x, sun_.z);
        for (double level : {0.0, s_.greyLowest}) {
            double theta[2];
            for (int i = 0, n = anglesAt(m, phi, level - sun_.y * sinLat, theta); i < n; ++i)
                for (double turn : {-2 * kPi, 0.0, 2 * kPi})
                    out.push_back(v.halfWidth + (theta[i] + turn) / kPi * 180 / 90 * quarter - 0.5);
        }
        return true;
    }

private:
    const GlobeProjector& p_;
    const Shading s_;
    const UnitVector sun_;
    std::vector<std::optional<UnitVector>> columns_;
    int first_ = INT32_MAX, last_ = -1;
};

template <class Rows> QImage imageOf(const GlobeProjector& p, const Rows& rows)
{
    const Shading s;
    QImage shade(QSize(p.width(), p.height()), QImage::Format_ARGB32_Premultiplied);
    shade.fill(Qt::transparent);
    for (int y = 0; y < p.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shade.scanLine(y));
        for (int x = 0; x < p.width(); ++x)
            if (const int k = rows.at(x, y); k != kDay)
                row[x] = s.pixels[k];
    }
    return shade;
}

// Between two cuts a row keeps one shade, so one pixel there answers for all; the
// pixels next to each cut (two either side) are tested one by one.
template <class Rows> void spansOf(const GlobeProjector& p, const Rows& rows, std::vector<ShadeSpan>& spans)
{
    spans.clear();
    const int width = p.width();
    std::vector<double> cuts;
    std::vector<std::pair<int, int>> windows;
    for (int y = 0; y < p.height(); ++y) {
        cuts.clear();
        if (!rows.cuts(y, cuts))
            continue;
        windows.clear();
        for (double c : cuts) {
            if (!(c > -3 && c < width + 3))
                continue;
            const int at = static_cast<int>(std::floor(c));
            windows.emplace_back(std::clamp(at - 1, 0, width), std::clamp(at + 3, 0, width));
        }
        std::sort(windows.begin(), windows.end());
        auto add = [&](int x0, int x1, int k) {
            if (k == kDay || x0 >= x1)
                return;
            ShadeSpan* last = spans.empty() ? nullptr : &spans.back();
            if (last && last->y == y && last->x1 == x0 && int(last->shade) == k)
                last->x1 = x1;
            else
                spans.push_back({y, x0, x1, Shade(k)});
        };
        int x = 0;
        for (const auto& [lo, hi] : windows) {
            if (hi <= x)
                continue;
            if (x < lo)
                add(x, lo, rows.at((x + lo - 1) / 2, y));
            for (x = std::max(x, lo); x < hi; ++x)
                add(x, x + 1, rows.at(x, y));
        }
        if (x < width)
            add(x, width, rows.at((x + width - 1) / 2, y));
    }
}
} // namespace

QImage nightShade(QSize size, const PixelToUnit& position, globo::LatLon subsolar)
{
    const Shading s;
    const UnitVector sun = unitOf(subsolar);
    QImage shade(size, QImage::Format_ARGB32_Premultiplied);
    shade.fill(Qt::transparent);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shade.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            if (const std::optional<UnitVector> p = position(x + 0.5, y + 0.5))
                if (const int k = s.shadeOf(dot(*p, sun)); k != kDay)
                    row[x] = s.pixels[k];
    }
    return shade;
}

QImage nightShade(const GlobeProjector& projector, globo::LatLon subsolar)
{
    const UnitVector sun = unitOf(subsolar);
    return projector.flat() ? imageOf(projector, FlatRows(projector, sun)) : imageOf(projector, SphereRows(projector, sun));
}

void nightSpans(const GlobeProjector& projector, globo::LatLon subsolar, std::vector<ShadeSpan>& spans)
{
    const UnitVector sun = unitOf(subsolar);
    if (projector.flat())
        spansOf(projector, FlatRows(projector, sun), spans);
    else
        spansOf(projector, SphereRows(projector, sun), spans);
}

void NightOverlay::setSubsolar(globo::LatLon subsolar) { subsolar_ = subsolar; }

void NightOverlay::paint(QPainter& painter, const GlobeProjector& projector)
{
    if (!subsolar_)
        return;
    const ShadeKey key{projector.view(), *subsolar_};
    if (!(key == shadeKey_)) {
        nightSpans(projector, *subsolar_, spans_);
        for (auto& rects : rects_)
            rects.clear();
        for (const ShadeSpan& s : spans_)
            rects_[int(s.shade)].emplace_back(s.x0, s.y, s.x1 - s.x0, 1);
        shadeKey_ = key;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const QColor colours[2] = {palette::greyLine, palette::night};
    for (int k = 0; k < 2; ++k) {
        painter.setBrush(colours[k]);
        painter.drawRects(rects_[k].data(), int(rects_[k].size()));
    }
    painter.restore();
}

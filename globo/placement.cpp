#include "placement.h"

#include "tsphaerix.h"

#include <algorithm>
#include <cmath>

namespace {
QPoint toQPoint(sphaerix::ScreenPoint p) { return {p.x, p.y}; }

QPoint flatPixel(const sphaerix::View& view, globo::LatLon p)
{
    return toQPoint(sphaerix::FlatPixel(view, p.lon, p.lat));
}

Projected place(const sphaerix::View& view, globo::LatLon p)
{
    const sphaerix::Placed placed = sphaerix::PlacePosition(view, p.lon, p.lat);
    return {toQPoint(placed.pixel), placed.visible};
}
} // namespace

Projected projectOnGlobe(const TSphaerix& globe, globo::LatLon p) { return place(globe.view(), p); }

std::vector<QPolygon> projectPath(const TSphaerix& globe, const std::vector<globo::LatLon>& path)
{
    const sphaerix::View view = globe.view();
    std::vector<QPolygon> runs(1);
    auto breakRun = [&] {
        if (!runs.back().isEmpty())
            runs.emplace_back();
    };
    for (std::size_t i = 0; i < path.size(); ++i) {
        const globo::LatLon& p = path[i];
        if (view.flat) {
            if (i > 0 && std::fabs(p.lon - path[i - 1].lon) > 180) {
                // Cross the date line: finish at one edge, go on from the other.
                const globo::LatLon& q = path[i - 1];
                const long double edge = q.lon > 0 ? 180 : -180;
                const long double span = 360 - std::fabs(p.lon - q.lon);
                const long double lat = q.lat + (p.lat - q.lat) * (std::fabs(edge - q.lon) / span);
                runs.back() << flatPixel(view, {lat, edge});
                runs.emplace_back();
                runs.back() << flatPixel(view, {lat, -edge});
            }
            runs.back() << flatPixel(view, p);
            continue;
        }
        const Projected s = place(view, p);
        if (s.visible)
            runs.back() << s.pixel;
        else
            breakRun();
    }
    if (runs.back().isEmpty())
        runs.pop_back();
    return runs;
}

namespace {
constexpr double kRad = sphaerix::RadiansPerDegreeDouble;
}

GlobeProjector::GlobeProjector(const TSphaerix& globe) : GlobeProjector(globe.view()) {}

GlobeProjector::GlobeProjector(const sphaerix::View& view)
    : view_(view), flat_(view.flat), width_(view.width), height_(view.height), halfWidth_(view.halfWidth),
      halfHeight_(view.halfHeight), quarterWidth_(view.halfWidth / 2), zoom_(view.radius)
{
    sinA_ = std::sin(view.angleX * kRad), cosA_ = std::cos(view.angleX * kRad);
    sinB_ = std::sin(view.angleY * kRad), cosB_ = std::cos(view.angleY * kRad);
    sinG_ = std::sin(view.angleZ * kRad), cosG_ = std::cos(view.angleZ * kRad);
}

LatLonTrig trigOf(globo::LatLon p)
{
    const double lat = static_cast<double>(p.lat) * kRad, lon = static_cast<double>(p.lon) * kRad;
    return {std::sin(lat), std::cos(lat), std::sin(lon), std::cos(lon)};
}

std::vector<LatLonTrig> trigOf(const std::vector<globo::LatLon>& line)
{
    std::vector<LatLonTrig> trig;
    trig.reserve(line.size());
    for (const globo::LatLon& p : line)
        trig.push_back(trigOf(p));
    return trig;
}

void GlobeProjector::toView(globo::LatLon p, double& x, double& y, double& z) const { toView(trigOf(p), x, y, z); }

// The control's turn of a model point (its three plane steps), on a sphere of radius Zoom.
void GlobeProjector::toView(const LatLonTrig& t, double& x, double& y, double& z) const
{
    x = zoom_ * t.sinLon * t.cosLat;
    y = zoom_ * t.sinLat;
    z = zoom_ * t.cosLon * t.cosLat;
    const UnitVector v = turned({x, y, z});
    x = v.x, y = v.y, z = v.z;
}

UnitVector GlobeProjector::turned(UnitVector u) const
{
    double x = u.x, y = u.y, z = u.z;
    double t = z * cosB_ + x * sinB_;
    x = x * cosB_ - z * sinB_;
    z = t;
    t = y * cosA_ + z * sinA_;
    z = z * cosA_ - y * sinA_;
    y = t;
    t = x * cosG_ + y * sinG_;
    y = y * cosG_ - x * sinG_;
    x = t;
    return {x, y, z};
}

bool GlobeProjector::toPixel(globo::LatLon p, QPointF& pixel) const { return toPixel(p, nullptr, pixel); }

bool GlobeProjector::toPixel(globo::LatLon p, const LatLonTrig* trig, QPointF& pixel) const
{
    if (flat_) {
        pixel = {halfWidth_ + static_cast<double>(p.lon) / 90 * quarterWidth_,
                 halfHeight_ - static_cast<double>(p.lat) / 90 * halfHeight_};
        return true;
    }
    double x, y, z;
    if (trig)
        toView(*trig, x, y, z);
    else
        toView(p, x, y, z);
    pixel = {halfWidth_ + x, halfHeight_ - y};
    return z >= -0.5;
}

UnitVector unitOf(globo::LatLon p)
{
    const LatLonTrig t = trigOf(p);
    return {t.sinLon * t.cosLat, t.sinLat, t.cosLon * t.cosLat};
}

std::optional<UnitVector> GlobeProjector::unitFromPixel(QPointF pixel) const
{
    if (flat_) {
        const std::optional<globo::LatLon> p = fromPixel(pixel);
        return p ? std::optional(unitOf(*p)) : std::nullopt;
    }
    UnitVector v;
    if (!viewUnitFromPixel(pixel.x(), pixel.y(), v))
        return std::nullopt;
    double x = v.x, y = v.y, z = v.z;
    // Undo the three plane steps in the reverse order.
    double t = x * cosG_ - y * sinG_;
    y = y * cosG_ + x * sinG_;
    x = t;
    t = y * cosA_ - z * sinA_;
    z = z * cosA_ + y * sinA_;
    y = t;
    t = z * cosB_ - x * sinB_;
    x = x * cosB_ + z * sinB_;
    z = t;
    return UnitVector{x, y, z};
}

std::optional<globo::LatLon> GlobeProjector::fromPixel(QPointF pixel) const
{
    if (flat_) {
        if (quarterWidth_ == 0 || halfHeight_ == 0)
            return std::nullopt;
        const double lon = (pixel.x() - halfWidth_) / quarterWidth_ * 90;
        const double lat = (halfHeight_ - pixel.y()) / halfHeight_ * 90;
        if (lon < -180 || lon > 180 || lat < -90 || lat > 90)
            return std::nullopt;
        return globo::LatLon{lat, lon};
    }
    const std::optional<UnitVector> u = unitFromPixel(pixel);
    if (!u)
        return std::nullopt;
    return globo::LatLon{std::asin(std::clamp(u->y, -1.0, 1.0)) / kRad, std::atan2(u->x, u->z) / kRad};
}

double GlobeProjector::pixelsPerDegree() const { return flat_ ? quarterWidth_ / 90.0 : zoom_ * kRad; }

double GlobeProjector::chordDegrees(double tolerance) const
{
    if (flat_)
        return 90;
    return std::min(90.0, std::sqrt(8 * tolerance / std::max(1.0, zoom_)) / kRad);
}

std::vector<QPolygonF> GlobeProjector::polylines(const std::vector<globo::LatLon>& line, double maxStep,
                                                 const std::vector<LatLonTrig>* trig) const
{
    std::vector<QPolygonF> runs(1);
    auto breakRun = [&] {
        if (!runs.back().isEmpty())
            runs.emplace_back();
    };
    auto lerp = [](globo::LatLon a, globo::LatLon b, long double f) {
        return globo::LatLon{a.lat + (b.lat - a.lat) * f, a.lon + (b.lon - a.lon) * f};
    };
    QPointF prevPixel;
    bool prevVisible = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const globo::LatLon p = line[i];
        QPointF pixel;
        bool visible = toPixel(p, trig ? &(*trig)[i] : nullptr, pixel);
        if (i > 0) {
            globo::LatLon q = line[i - 1];
            if (flat_ && std::fabs(p.lon - q.lon) > 180) {
                // Across the date line: end at one edge, go on from the other.
                const long double edge = q.lon > 0 ? 180 : -180;
                const long double f = std::fabs(edge - q.lon) / (360 - std::fabs(p.lon - q.lon));
                const long double lat = q.lat + (p.lat - q.lat) * f;
                QPointF e;
                toPixel({lat, edge}, e);
                runs.back() << e;
                runs.emplace_back();
                toPixel({lat, -edge}, e);
                runs.back() << e;
            } else if (visible != prevVisible) {
                // Find the horizon between the two by halving.
                globo::LatLon in = prevVisible ? q : p, out = prevVisible ? p : q;
                for (int k = 0; k < 12; ++k) {
                    const globo::LatLon m = lerp(in, out, 0.5L);
                    QPointF mp;
                    (toPixel(m, mp) ? in : out) = m;
                }
                QPointF h;
                toPixel(in, h);
                if (prevVisible) {
                    runs.back() << h;
                    breakRun();
                } else {
                    runs.back() << h;
                }
            } else if (visible) {
                const double d = std::hypot(pixel.x() - prevPixel.x(), pixel.y() - prevPixel.y());
                const int n = std::min(512, static_cast<int>(d / maxStep));
                for (int k = 1; k < n; ++k) {
                    QPointF mp;
                    toPixel(lerp(q, p, static_cast<long double>(k) / n), mp);
                    runs.back() << mp;
                }
            }
        }
        if (visible)
            runs.back() << pixel;
        prevPixel = pixel;
        prevVisible = visible;
    }
    if (runs.back().isEmpty())
        runs.pop_back();
    return runs;
}

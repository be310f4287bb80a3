#include "projection.h"

#include "vectorstate.h"

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace sphaerix {
namespace {

int roundToInt(long double v) { return static_cast<int>(std::lrint(v)); }

// Error bound of the fast paths. Sphere: turned values stay below 2^16 pixels
// (|coordinate| <= 32767 model units scaled to a radius <= 16000, then rotated); the
// three double-precision steps, from coefficients rounded once, err by at most
// 3 * 4 * 2^-53 * 2^16 * 2 < 2e-10, and the extended-precision plane steps by under
// 2^-41 each; flat map (FastAtan2 within 1e-15 radians of the arc tangent):
// longitude and latitude differ by under 2e-13 degrees, or
// 2e-15 * (halfWidth + halfHeight) pixels for pictures up to 2^18 pixels a side, and
// the column's factor (halfWidth div 2) / 90, rounded once, adds under two units in
// the last place of a column below 2^17 (3e-11).
// So the fast and the reference value lie within 1e-9 of each other; Band (1e-8), ten
// times that, is the distance from a rounding boundary (or a compared limit, or an exact 0
// that a guard would replace) inside which the reference decides.
constexpr double Band = SphereProjection::Band;

// Sines and cosines of the three angles, in double, made once for the angles last asked for.
struct Turning {
    int angleX = 0, angleY = 0, angleZ = 0;
    double cosX = 1, sinX = 0, cosY = 1, sinY = 0, cosZ = 1, sinZ = 0;
};

const Turning& turningFor(int angleX, int angleY, int angleZ)
{
    thread_local Turning last;
    if (last.angleX != angleX || last.angleY != angleY || last.angleZ != angleZ) {
        // A step whose angle is 0 is skipped by the reference; cos 1 and sin 0 leave its pair exactly as it is.
        auto set = [](int angle, double& c, double& s) {
            c = angle == 0 ? 1 : static_cast<double>(std::cos(Radians(angle)));
            s = angle == 0 ? 0 : static_cast<double>(std::sin(Radians(angle)));
        };
        set(angleX, last.cosX, last.sinX);
        set(angleY, last.cosY, last.sinY);
        set(angleZ, last.cosZ, last.sinZ);
        last.angleX = angleX;
        last.angleY = angleY;
        last.angleZ = angleZ;
    }
    return last;
}

// A far-side point (rz < 0) goes out along its direction onto the rim.
ScreenPoint rimOrPixel(const View& view, int rx, int ry, int rz)
{
    if (rz < 0) {
        const long double r = view.radius;
        if (rx == 0 && ry == 0) {
            rx = view.radius;  // straight behind the centre: no direction, so the rim to the right
        } else {
            const long double s = r / std::sqrt(static_cast<long double>(rx) * rx + static_cast<long double>(ry) * ry);
            rx = roundToInt(rx * s);
            ry = roundToInt(ry * s);
        }
    }
    return {view.halfWidth + rx, view.halfHeight - ry};
}

// UnrotateXYZ in double; false where the reference must decide.
bool fastUnrotate(int& x, int& y, int& z, int angleX, int angleY, int angleZ)
{
    geodesy::ClearUpperVectorState();
    const Turning& t = turningFor(angleX, angleY, angleZ);
    // The guards act on a first coordinate that is exactly 0 as its step begins.
    if ((angleZ != 0 && x == 0))
        return false;
    const double x1 = x * t.cosZ - y * t.sinZ, y1 = y * t.cosZ + x * t.sinZ;
    if (angleX != 0 && std::fabs(y1) < Band)
        return false;
    const double y2 = y1 * t.cosX - z * t.sinX, z2 = z * t.cosX + y1 * t.sinX;
    if (angleY != 0 && std::fabs(z2) < Band)
        return false;
    const double z3 = z2 * t.cosY - x1 * t.sinY, x3 = x1 * t.cosY + z2 * t.sinY;
    bool doubtful = false;
    const int rx = RoundedUnlessNearHalf(x3, doubtful), ry = RoundedUnlessNearHalf(y2, doubtful),
              rz = RoundedUnlessNearHalf(z3, doubtful);
    if (doubtful)
        return false;
    x = rx, y = ry, z = rz;
    return true;
}

} // namespace

SphereProjection::SphereProjection(const View& view)
    : view_(view), scale_(static_cast<double>(static_cast<long double>(view.radius) / ModelRadius))
{
    const Turning& t = turningFor(view.angleX, view.angleY, view.angleZ);
    cosX_ = t.cosX, sinX_ = t.sinX, cosY_ = t.cosY, sinY_ = t.sinY, cosZ_ = t.cosZ, sinZ_ = t.sinZ;
}

bool SphereProjection::referenceFacing(const TurnedPoint& t) const { return reference::SphereFacing(view_, t.model); }

ScreenPoint SphereProjection::Pixel(const TurnedPoint& t) const
{
    bool doubtful = t.guarded || std::fabs(t.z + 0.5) < Band;
    const int rx = RoundedUnlessNearHalf(t.x, doubtful), ry = RoundedUnlessNearHalf(t.y, doubtful);
    if (doubtful)
        return reference::SpherePixel(view_, t.model);
    return rimOrPixel(view_, rx, ry, t.z < -0.5 ? -1 : 0);
}

ScreenPoint SpherePixel(const View& view, const ModelPoint& p)
{
    const SphereProjection sphere(view);
    return sphere.Pixel(sphere.Turn(p));
}

bool SphereFacing(const View& view, const ModelPoint& p)
{
    const SphereProjection sphere(view);
    return sphere.Facing(sphere.Turn(p));
}

namespace {
bool onDisc(const View& view, ScreenPoint pixel)
{
    const long double dx = pixel.x - view.halfWidth, dy = pixel.y - view.halfHeight;
    return roundToInt(std::sqrt(dx * dx + dy * dy)) < view.radius;
}

// Scaled to model units only after the turn in whole pixels.
ModelPoint toModel(const View& view, int x, int y, int z)
{
    const long double scale = view.radius;
    return {roundToInt(x / scale * ModelRadius), roundToInt(y / scale * ModelRadius),
            roundToInt(z / scale * ModelRadius)};
}
} // namespace

bool SpherePoint(const View& view, ScreenPoint pixel, ModelPoint& point)
{
    if (!onDisc(view, pixel))
        return false;
    int x = pixel.x - view.halfWidth, y = view.halfHeight - pixel.y, z;
    PlaneToSphere(x, y, view.radius, z);
    const int px = x, py = y, pz = z;
    if (!fastUnrotate(x, y, z, view.angleX, view.angleY, view.angleZ)) {
        x = px, y = py, z = pz;
        UnrotateXYZ(x, y, z, view.angleX, view.angleY, view.angleZ);
    }
    point = toModel(view, x, y, z);
    return true;
}

ScreenPoint FlatPixel(const View& view, long double longitude, long double latitude)
{
    const int quarterWidth = view.halfWidth / 2;
    return {view.halfWidth + roundToInt(longitude / 90 * quarterWidth),
            view.halfHeight - roundToInt(latitude / 90 * view.halfHeight)};
}

void FlatPosition(const View& view, ScreenPoint pixel, long double& longitude, long double& latitude)
{
    latitude = 90 - static_cast<long double>(pixel.y) / view.height * 180;
    longitude = static_cast<long double>(pixel.x) / view.width * 360 - 180;
}

namespace {
// The latitude depends on y alone: one table of every y strictly inside the sphere,
// made once for the program (38 001 values, about a millisecond).
const double* latitudeOfY()
{
    static const std::vector<double> table = [] {
        std::vector<double> t(2 * ModelRadius + 1);
        for (int y = -ModelRadius + 1; y < ModelRadius; ++y) {
            // 1 - q^2 with q = y / R, formed exactly from whole numbers.
            const double across = std::sqrt(static_cast<double>(static_cast<long long>(ModelRadius - y) * (ModelRadius + y)));
            t[y + ModelRadius] = 90 - std::atan2(across, static_cast<double>(y)) * FlatProjection::ToDegrees;
        }
        return t;
    }();
    return table.data() + ModelRadius;
}

// The row of every y strictly inside the sphere on a map of this half height, or
// FlatProjection::NoRow; the table of the height asked for last is kept.
std::shared_ptr<const std::vector<int>> rowTableFor(int halfHeight)
{
    thread_local int lastHalfHeight = -1;
    thread_local std::shared_ptr<const std::vector<int>> last;
    if (last && lastHalfHeight == halfHeight)
        return last;
    auto table = std::make_shared<std::vector<int>>(2 * ModelRadius + 1, FlatProjection::NoRow);
    const double* latitude = latitudeOfY();
    for (int y = -ModelRadius + 1; y < ModelRadius; ++y) {
        if (y == 0)
            continue;  // the guard of XYZToLatLong
        bool doubtful = false;
        const int rb = RoundedUnlessNearHalf(latitude[y] / 90 * halfHeight, doubtful);
        if (!doubtful)
            (*table)[y + ModelRadius] = halfHeight - rb;
    }
    lastHalfHeight = halfHeight;
    last = std::move(table);
    return last;
}
} // namespace

FlatProjection::FlatProjection(const View& view)
    : halfWidth_(view.halfWidth), columnsPerDegree_((view.halfWidth / 2) / 90.0),
      rowTable_(rowTableFor(view.halfHeight)), rowOfY_(rowTable_->data() + ModelRadius)
{
}

Placed PlacePosition(const View& view, long double longitude, long double latitude)
{
    if (view.flat)
        return {FlatPixel(view, longitude, latitude), true};
    long double x, y, z;
    LatLongToXYZ(longitude, 90 - latitude, ModelRadius, x, y, z);
    const ModelPoint p{static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)};
    const SphereProjection sphere(view);
    const TurnedPoint t = sphere.Turn(p);
    return {sphere.Pixel(t), sphere.Facing(t)};
}

namespace reference {

ScreenPoint SpherePixel(const View& view, const ModelPoint& p)
{
    const long double r = view.radius;
    int rx, ry, rz;
    RotateXYZ(view.angleX, view.angleY, view.angleZ, static_cast<long double>(p.x) / ModelRadius * r,
              static_cast<long double>(p.y) / ModelRadius * r, static_cast<long double>(p.z) / ModelRadius * r,
              rx, ry, rz);
    return rimOrPixel(view, rx, ry, rz);
}

bool SphereFacing(const View& view, const ModelPoint& p)
{
    return IsFrontFacing(p.x, p.y, p.z, view.radius, ModelRadius, view.angleX, view.angleY, view.angleZ);
}

bool SpherePoint(const View& view, ScreenPoint pixel, ModelPoint& point)
{
    if (!onDisc(view, pixel))
        return false;
    int x = pixel.x - view.halfWidth, y = view.halfHeight - pixel.y, z;
    PlaneToSphere(x, y, view.radius, z);
    UnrotateXYZ(x, y, z, view.angleX, view.angleY, view.angleZ);
    point = toModel(view, x, y, z);
    return true;
}

} // namespace reference

} // namespace sphaerix

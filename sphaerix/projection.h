#pragma once
// Where the globe control puts things: pixel from point and point from pixel, on
// the turned sphere and on the flat world map. Pure arithmetic on a View; the
// drawing, the pointer readout and globo all go through here.
//
// Pixels: column right, row down, from the picture's top left corner; the centre
// is (halfWidth, halfHeight). Model points: whole units of ModelRadius (geometry.h).
// Longitudes and latitudes: degrees, east and north positive, extended precision.
//
// Every result is exactly that of the step-by-step extended-precision arithmetic of
// geometry.h. The sphere is turned by one precomputed rotation in double precision;
// a value that lands too near a rounding boundary, or a coordinate on which a zero
// guard of the plane steps would act, is worked out again by that reference.

#include "arctangent.h"
#include "geometry.h"
#include "rounding.h"

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace sphaerix {

struct ScreenPoint {
    int x = 0;  // pixel column
    int y = 0;  // pixel row, downward
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ModelPoint {
    int x = 0, y = 0, z = 0;
    friend bool operator==(const ModelPoint&, const ModelPoint&) = default;
};

// What is shown: the sphere turned by three whole-degree angles, or the flat map.
struct View {
    bool flat = false;
    int radius = DefaultZoom;  // disc radius in pixels (the control's Zoom)
    int angleX = DefaultRotateX, angleY = DefaultRotateY, angleZ = DefaultRotateZ;
    int width = 0, height = 0;          // the picture; the flat map's readout spans it
    int halfWidth = 0, halfHeight = 0;  // the centre: width div 2, height div 2

    static View Sized(int width, int height)
    {
        View v;
        v.width = width;
        v.height = height;
        v.halfWidth = width / 2;
        v.halfHeight = height / 2;
        return v;
    }
};

// A model point turned into the view once, so that its facing and its pixel come
// from the same turn. x, y, z: view frame in pixels, double precision.
struct TurnedPoint {
    ModelPoint model;
    double x = 0, y = 0, z = 0;
    bool guarded = false;  // a zero guard of the plane steps acts on it: the reference decides
};

// The sphere of one view, its rotation made once (the sines and cosines of its
// three plane steps), for a whole composition.
class SphereProjection {
public:
    // Distance from a rounding boundary, a compared limit or an exact 0 within which
    // the reference decides (the error bound is derived in projection.cpp).
    static constexpr double Band = 1e-8;

    explicit SphereProjection(const View& view);
    TurnedPoint Turn(const ModelPoint& point) const
    {
        TurnedPoint t;
        TurnInto(point, t);
        return t;
    }
    // Turn written straight into t: a list of points is filled field by field, never
    // through a copied temporary (whose partial stores the copy would read back stalled).
    void TurnInto(const ModelPoint& point, TurnedPoint& t) const
    {
        t.model = point;
        const double x = point.x * scale_, y = point.y * scale_, z = point.z * scale_;
        // The plane steps of RotateXYZ: about y (z, x), about x (y, z), about z (x, y).
        const double z1 = z * cosY_ + x * sinY_, x1 = x * cosY_ - z * sinY_;
        const double y2 = y * cosX_ + z1 * sinX_, z2 = z1 * cosX_ - y * sinX_;
        t.x = x1 * cosZ_ + y2 * sinZ_;
        t.y = y2 * cosZ_ - x1 * sinZ_;
        t.z = z2;
        t.guarded = (view_.angleY != 0 && point.z == 0) || (view_.angleX != 0 && point.y == 0)
                    || (view_.angleZ != 0 && std::fabs(x1) < Band);
    }
    // Whether it faces the viewer: the rounded depth is 0 or more exactly when the
    // depth is -0.5 or more.
    bool Facing(const TurnedPoint& t) const
    {
        if (t.guarded || std::fabs(t.z + 0.5) < Band)
            return referenceFacing(t);
        return t.z > -0.5;
    }
    // Its pixel; a far-side point goes out along its direction onto the rim.
    ScreenPoint Pixel(const TurnedPoint& point) const;

private:
    bool referenceFacing(const TurnedPoint& t) const;

    View view_;
    double scale_;                   // radius / ModelRadius
    double cosY_, sinY_, cosX_, sinX_, cosZ_, sinZ_;
};

// Sphere, model point to pixel (as SphereProjection::Pixel).
ScreenPoint SpherePixel(const View& view, const ModelPoint& point);

// Sphere: whether the model point faces the viewer (as SphereProjection::Facing).
bool SphereFacing(const View& view, const ModelPoint& point);

// Sphere, pixel to the model point under it on the front half; false when the
// pixel's rounded distance from the centre is radius or more (off the disc).
bool SpherePoint(const View& view, ScreenPoint pixel, ModelPoint& point);

// Flat map, longitude and latitude to pixel: longitude -180..180 spans
// 4 * (halfWidth div 2) columns, latitude -90..90 spans 2 * halfHeight rows.
ScreenPoint FlatPixel(const View& view, long double longitude, long double latitude);

// Flat map, pixel to longitude and latitude: the whole width x height picture is
// the map; pixels beyond it give values beyond the ranges.
void FlatPosition(const View& view, ScreenPoint pixel, long double& longitude, long double& latitude);

// v rounded to the nearest whole number, ties to even; doubtful (set, never cleared)
// when v lies within SphereProjection::Band of a half, where the reference decides.
inline int RoundedUnlessNearHalf(double v, bool& doubtful)
{
    long rounded;
    doubtful |= !geodesy::RoundedUnlessNearHalf(v, SphereProjection::Band, rounded);
    return static_cast<int>(rounded);
}

// The flat map of one view for the drawing, in double precision: a model point's
// longitude (which the drawing's date-line rules compare) and its pixel. The row of
// every model y inside the sphere comes from a table made once for each map height.
class FlatProjection {
public:
    explicit FlatProjection(const View& view);
    // False where the reference must give them: a guard of XYZToLatLong acts (y or
    // z is 0), |y| >= ModelRadius, or the column or row lies within
    // SphereProjection::Band of a rounding boundary.
    bool Locate(const ModelPoint& p, double& longitude, ScreenPoint& pixel) const
    {
        if (p.z == 0)
            return false;
        longitude = Longitude(p.x, p.z);
        return Pixel(p.y, longitude, pixel);
    }
    // The longitude of a model point with z != 0, within 2e-13 degrees of XYZToLatLong's:
    // the angle of (z, x), but -180 (not 180) straight behind, as x / z is -0 there.
    static double Longitude(int x, int z)
    {
        return x == 0 && z < 0 ? -180 : geodesy::FastAtan2(x, z) * ToDegrees;
    }
    // The pixel of a point from its model y and its fast longitude, as Locate.
    bool Pixel(int y, double longitude, ScreenPoint& pixel) const
    {
        if (y <= -ModelRadius || y >= ModelRadius)
            return false;
        const int row = rowOfY_[y];
        if (row == NoRow)
            return false;
        bool doubtful = false;
        pixel = {halfWidth_ + RoundedUnlessNearHalf(longitude * columnsPerDegree_, doubtful), row};
        return !doubtful;
    }

    static constexpr double ToDegrees = static_cast<double>(180 / Pi);
    static constexpr int NoRow = INT_MIN;                   // in the row table: the reference decides

private:
    int halfWidth_;
    double columnsPerDegree_;  // (halfWidth div 2) / 90
    std::shared_ptr<const std::vector<int>> rowTable_;
    const int* rowOfY_;  // indexed by y, -ModelRadius < y < ModelRadius
};

// A geographic position on the view: its pixel, and whether it is on the visible
// half (always on the flat map). On the sphere it goes through its model point,
// exactly as a coastline point of that position is drawn.
struct Placed {
    ScreenPoint pixel;
    bool visible = false;
};
Placed PlacePosition(const View& view, long double longitude, long double latitude);

// The reference arithmetic of the sphere, step by step in extended precision: what
// the fast paths above must equal.
namespace reference {
ScreenPoint SpherePixel(const View& view, const ModelPoint& point);
bool SphereFacing(const View& view, const ModelPoint& point);
bool SpherePoint(const View& view, ScreenPoint pixel, ModelPoint& point);
} // namespace reference

} // namespace sphaerix

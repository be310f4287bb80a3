#pragma once
// Qt side of the globe control's projection: geographic positions of globo (its
// stations and path) placed on the control's present view, so that drawings over
// the globe line up with its land.
// Overlays go through GlobeProjector, the same projection in floating pixels.

#include "path.h"
#include "projection.h"

#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QPolygonF>
#include <cmath>
#include <optional>
#include <vector>

class TSphaerix;

struct Projected {
    QPoint pixel;
    bool visible = false;  // false on the far side of the sphere
};

Projected projectOnGlobe(const TSphaerix& globe, globo::LatLon position);

// The path as polylines: on the sphere the parts behind the globe are left out;
// on the flat map the path is split where it crosses the date line.
std::vector<QPolygon> projectPath(const TSphaerix& globe, const std::vector<globo::LatLon>& path);

// A direction from the earth's centre in the control's model frame: x toward 0 N 90 E,
// y toward the north pole, z toward 0 N 0 E; length 1.
struct UnitVector {
    double x = 0, y = 0, z = 0;
};
UnitVector unitOf(globo::LatLon position);

// The sines and cosines of a position's latitude and longitude, kept with a line that
// is projected on view after view (they do not change as the view turns).
struct LatLonTrig {
    double sinLat = 0, cosLat = 1, sinLon = 0, cosLon = 1;
};
LatLonTrig trigOf(globo::LatLon position);
std::vector<LatLonTrig> trigOf(const std::vector<globo::LatLon>& line);

// A snapshot of the control's view for drawing many points: the sphere and flat map of
// sphaerix/projection.h in floating pixels, within a pixel of its rounded ones (the
// sphere's turn is made once per view from sines and cosines, not per point, so
// overlays of many thousand points stay quick).
class GlobeProjector {
public:
    explicit GlobeProjector(const TSphaerix& globe);
    explicit GlobeProjector(const sphaerix::View& view);

    const sphaerix::View& view() const { return view_; }
    bool flat() const { return flat_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Pixel of a position; false on the far side of the sphere.
    bool toPixel(globo::LatLon p, QPointF& pixel) const;
    // Position under a pixel; none off the disc of the sphere or off the flat map.
    std::optional<globo::LatLon> fromPixel(QPointF pixel) const;
    // The same as a direction, without the angles (quicker, for work on every pixel).
    std::optional<UnitVector> unitFromPixel(QPointF pixel) const;
    // Sphere only: the direction under a pixel before it is turned back into the
    // model frame (x right, y up, z toward the viewer); false off the disc.
    bool viewUnitFromPixel(double x, double y, UnitVector& u) const
    {
        u.x = (x - halfWidth_) / zoom_;
        u.y = (halfHeight_ - y) / zoom_;
        const double rr = u.x * u.x + u.y * u.y;
        if (rr >= 1)
            return false;
        u.z = std::sqrt(1 - rr);
        return true;
    }
    // Sphere only: a model-frame vector (of any length) turned into the view, as the
    // globe turns its points.
    UnitVector turned(UnitVector u) const;
    // Pixels per degree of a great circle at the centre of the view.
    double pixelsPerDegree() const;
    // The longest step, in degrees of arc, from point to point of a line on the sphere
    // whose chords stray no more than `tolerance` pixels from their arcs (R a^2 / 8 for a
    // chord of a radians); on the flat map, where meridians and parallels are straight, 90.
    double chordDegrees(double tolerance = 0.25) const;
    // A line of positions as polylines on the picture: broken where it goes behind the
    // sphere (ending on the horizon) or across the date line of the flat map, and
    // followed closely enough (maxStep pixels) that curves stay smooth.
    // trig, when given, holds trigOf(line): the same polylines, without working them out.
    static constexpr double CurveStep = 6;  // pixels, maxStep unless given
    std::vector<QPolygonF> polylines(const std::vector<globo::LatLon>& line, double maxStep = CurveStep,
                                     const std::vector<LatLonTrig>* trig = nullptr) const;

private:
    void toView(globo::LatLon p, double& x, double& y, double& z) const;
    void toView(const LatLonTrig& t, double& x, double& y, double& z) const;
    bool toPixel(globo::LatLon p, const LatLonTrig* trig, QPointF& pixel) const;

    sphaerix::View view_;
    bool flat_;
    int width_, height_, halfWidth_, halfHeight_, quarterWidth_;
    double zoom_;
    double sinA_, cosA_, sinB_, cosB_, sinG_, cosG_;
};

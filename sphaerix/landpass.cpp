#include "landpass.h"

#include "coastfile.h"
#include "geometry.h"
#include "vectorstate.h"

#include <algorithm>
#include <cmath>

namespace sphaerix {
namespace {

// What the flat map's date-line rules decide for one point of a polygon.
struct FlatRules {
    bool crossedEast, startsWest;
    bool shiftedEast = false, shiftedWest = false;  // moved by +360, by -360
};

// State of one pass; fixed-size lists, nothing allocated per polygon or point.
// Slot 0 of each list stands for slot 1 of the text that describes the pass.
class LandPass {
public:
    // fast: the double-precision projections; otherwise the reference arithmetic alone.
    LandPass(const View& view, PolygonSink& sink, bool fast)
        : view_(view), sphere_(view), flat_(view), sink_(sink), fast_(fast)
    {
    }
    void handle(const CoastRecord& record);

private:
    // Each point is turned once: its facing now, its pixel when its polygon is drawn.
    void turn(const CoastRecord& r, TurnedPoint& t) const
    {
        if (view_.flat || !fast_)  // the flat map draws every polygon and needs no turn
            t.model = {r.X, r.Y, r.Z};
        else
            sphere_.TurnInto({r.X, r.Y, r.Z}, t);
    }
    bool frontFacing(const TurnedPoint& t) const
    {
        return !view_.flat && (fast_ ? sphere_.Facing(t) : reference::SphereFacing(view_, t.model));
    }
    ScreenPoint spherePixel(const TurnedPoint& t) const
    {
        return fast_ ? sphere_.Pixel(t) : reference::SpherePixel(view_, t.model);
    }
    void drawPolygon();
    template <typename Real>
    FlatRules flatRules(Real& lon, int place) const;
    ScreenPoint flatProjection(const ModelPoint& p, int place);
    ScreenPoint referenceFlatProjection(const ModelPoint& p, int place);
    ScreenPoint flatPixelOf(const ModelPoint& p) const;
    void apply(const FlatRules& rules, const ModelPoint& p);
    void collectWrapPoint(const ModelPoint& p);
    void drawWrapPolygon();

    const View& view_;
    const SphereProjection sphere_;
    const FlatProjection flat_;
    PolygonSink& sink_;
    const bool fast_;
    TurnedPoint pointList_[PolygonSlots] = {};
    int pointIndex_ = 0;
    TurnedPoint closingPoint_;
    bool polygonVisible_ = false;
    ScreenPoint screenList_[PolygonSlots] = {};
    int regionCode_ = -2;
    ModelPoint wrapList_[WrapSlots] = {};
    int wrapCount_ = 0;  // points held in wrapList_
    bool crossedEast_ = false, startsWest_ = false, wrapped_ = false;
};

void LandPass::handle(const CoastRecord& r)
{
    switch (r.Kind) {
    case FirstPoint:
        pointIndex_ = 0;
        turn(r, pointList_[0]);
        polygonVisible_ = frontFacing(pointList_[0]);
        closingPoint_ = pointList_[0];
        break;
    case NextPoint:
        pointIndex_ = std::min(pointIndex_ + 1, PolygonSlots - 1);
        turn(r, pointList_[pointIndex_]);
        if (frontFacing(pointList_[pointIndex_]))
            polygonVisible_ = true;
        break;
    case ClosePolygon:
        if (polygonVisible_ || view_.flat)
            drawPolygon();
        pointIndex_ = 0;
        break;
    case Region:
        regionCode_ = r.X;
        crossedEast_ = startsWest_ = wrapped_ = false;
        wrapCount_ = 0;
        break;
    default:
        break;
    }
}

void LandPass::drawPolygon()
{
    const int n = std::min(pointIndex_ + 2, PolygonSlots);
    pointList_[n - 1] = closingPoint_;
    for (int j = 0; j < n; ++j) {
        const TurnedPoint& p = pointList_[j];
        screenList_[j] = view_.flat ? flatProjection(p.model, j + 1) : spherePixel(p);
    }
    const bool white = regionCode_ == WhiteRegionCode;
    sink_.Polygon(screenList_, n, white);
    ClearUpperVectorState();  // after the sink's painting, for the points that follow
    if (view_.flat && crossedEast_ && wrapped_ && wrapCount_ > 0)
        drawWrapPolygon();
}

// The date-line rules, deciding from the region's flags without changing them.
template <typename Real>
FlatRules LandPass::flatRules(Real& lon, int place) const
{
    FlatRules rules{crossedEast_ || lon > 150, startsWest_ || (place == 1 && lon < -150)};
    if (rules.crossedEast && lon < -150) {
        lon += 360;
        rules.shiftedEast = true;
    }
    if (rules.startsWest && lon > 150) {
        lon -= 360;
        rules.shiftedWest = true;
    }
    return rules;
}

ScreenPoint LandPass::flatProjection(const ModelPoint& p, int place)
{
    double fastLon;
    ScreenPoint pixel;
    // A fast longitude lies in -180..180, so of the rules' comparisons only those with
    // 150 and -150 can be close; between them no rule acts.
    if (fast_ && flat_.Locate(p, fastLon, pixel)) {
        const double clearance = std::fabs(fastLon) - 150;
        if (clearance <= -SphereProjection::Band)
            return pixel;
        if (clearance < SphereProjection::Band)
            return referenceFlatProjection(p, place);
        const FlatRules rules = flatRules(fastLon, place);
        apply(rules, p);
        // A turn of 360 degrees is 4 * (halfWidth div 2) whole columns. (A new value,
        // not the located one changed in place: that would be read back stalled.)
        return {pixel.x + (int(rules.shiftedEast) - int(rules.shiftedWest)) * 4 * (view_.halfWidth / 2), pixel.y};
    }
    return referenceFlatProjection(p, place);
}

ScreenPoint LandPass::referenceFlatProjection(const ModelPoint& p, int place)
{
    long double lon, lat;
    XYZToLatLong(p.x, p.y, p.z, ModelRadius, lon, lat);
    apply(flatRules(lon, place), p);
    return FlatPixel(view_, lon, lat);
}

void LandPass::apply(const FlatRules& rules, const ModelPoint& p)
{
    crossedEast_ = rules.crossedEast;
    startsWest_ = rules.startsWest;
    if (rules.shiftedEast) {
        wrapped_ = true;
        if (wrapCount_ == 0)
            collectWrapPoint({0, p.y, p.z});  // where the region leaves the map's left edge
        collectWrapPoint(p);
    }
    if (rules.shiftedWest) {
        wrapped_ = true;
        collectWrapPoint(p);
    }
}

ScreenPoint LandPass::flatPixelOf(const ModelPoint& p) const
{
    double fastLon;
    ScreenPoint pixel;
    if (fast_ && flat_.Locate(p, fastLon, pixel))
        return pixel;
    long double lon, lat;
    XYZToLatLong(p.x, p.y, p.z, ModelRadius, lon, lat);
    return FlatPixel(view_, lon, lat);
}

void LandPass::collectWrapPoint(const ModelPoint& p)
{
    if (wrapCount_ < WrapSlots)  // a full list takes no further points of the region
        wrapList_[wrapCount_++] = p;
}

void LandPass::drawWrapPolygon()
{
    for (int i = 0; i < wrapCount_; ++i)
        screenList_[i] = flatPixelOf(wrapList_[i]);
    const ModelPoint& last = wrapList_[wrapCount_ - 1];
    screenList_[wrapCount_] = flatPixelOf({0, last.y, last.z});
    sink_.Polygon(screenList_, wrapCount_ + 1, regionCode_ == WhiteRegionCode);
    ClearUpperVectorState();
}

} // namespace

void DrawLandPass(const std::string& fileName, const View& view, PolygonSink& sink, bool fast)
{
    ClearUpperVectorState();
    LandPass pass(view, sink, fast);
    CoastFile file(fileName);
    for (std::int32_t n = 0; n < file.DataRecordCount(); ++n)
        pass.handle(file.ReadDataRecord(n));
    file.CloseDataFile();
}

} // namespace sphaerix

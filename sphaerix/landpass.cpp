#include "landpass.h"

#include "coastfile.h"
#include "dateline.h"
#include "geometry.h"
#include "vectorstate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace sphaerix {
namespace {

// The fast longitudes of the last flat passes, by record number. A point's longitude
// does not depend on the view, so a pass over the same file takes it back instead of
// working out its arc tangent again; an entry counts only while its record holds the
// same x and z. Unused slots hold z = 0, which no kept point has.
class LongitudeMemo {
public:
    static constexpr std::int32_t MaxRecords = 1 << 21;  // 32 MiB; a larger file goes without

    void prepare(std::int32_t records)
    {
        if (records <= MaxRecords && static_cast<std::size_t>(records) > entries_.size())
            entries_.resize(static_cast<std::size_t>(records));
    }
    // NaN where the point has no fast longitude (z = 0: a guard of XYZToLatLong acts).
    double longitude(std::int32_t n, const CoastRecord& r)
    {
        if (r.Z == 0)
            return std::numeric_limits<double>::quiet_NaN();
        if (static_cast<std::size_t>(n) >= entries_.size())
            return FlatProjection::Longitude(r.X, r.Z);
        Entry& e = entries_[static_cast<std::size_t>(n)];
        if (e.x != r.X || e.z != r.Z)
            e = {r.X, r.Z, FlatProjection::Longitude(r.X, r.Z)};
        return e.longitude;
    }

private:
    struct Entry {
        std::int16_t x = 0, z = 0;
        double longitude = 0;
    };
    std::vector<Entry> entries_;
};

// State of one pass; fixed-size lists, nothing allocated per polygon or point.
class LandPass {
public:
    // fast: the double-precision projections; otherwise the reference arithmetic alone.
    LandPass(const View& view, PolygonSink& sink, bool fast, LongitudeMemo& memo)
        : view_(view), sphere_(view), sink_(sink), fast_(fast), memo_(memo)
    {
        if (view.flat && fast)
            flat_.emplace(view);  // its row table, built for each new height, serves the flat map alone
    }
    // Record n of the file.
    void handle(const CoastRecord& record, std::int32_t n);

private:
    // Each point is turned once: its facing now, its pixel when its polygon is drawn.
    // On the flat map, which draws every polygon, it keeps its fast longitude instead.
    void turn(const CoastRecord& r, std::int32_t n, int slot)
    {
        TurnedPoint& t = pointList_[slot];
        if (view_.flat || !fast_) {
            t.model = {r.X, r.Y, r.Z};
            if (view_.flat && fast_)
                longitudeList_[slot] = memo_.longitude(n, r);
        } else {
            sphere_.TurnInto({r.X, r.Y, r.Z}, t);
        }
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
    ScreenPoint flatProjection(const ModelPoint& p, double fastLongitude, bool first);
    ScreenPoint referenceFlatProjection(const ModelPoint& p, bool first);
    ScreenPoint flatPixelOf(const ModelPoint& p) const;
    void drawWrapPolygon();

    const View& view_;
    const SphereProjection sphere_;
    std::optional<FlatProjection> flat_;  // the flat map's fast projection, only there
    PolygonSink& sink_;
    const bool fast_;
    LongitudeMemo& memo_;
    TurnedPoint pointList_[PolygonSlots] = {};
    double longitudeList_[PolygonSlots] = {};  // flat map, fast: each point's longitude, or NaN
    int pointIndex_ = 0;
    TurnedPoint closingPoint_;
    double closingLongitude_ = 0;
    bool polygonVisible_ = false;
    ScreenPoint screenList_[PolygonSlots] = {};
    int regionCode_ = -2;
    DateLine dateLine_;
};

void LandPass::handle(const CoastRecord& r, std::int32_t n)
{
    switch (r.Kind) {
    case FirstPoint:
        pointIndex_ = 0;
        turn(r, n, 0);
        polygonVisible_ = frontFacing(pointList_[0]);
        closingPoint_ = pointList_[0];
        closingLongitude_ = longitudeList_[0];
        break;
    case NextPoint:
        pointIndex_ = std::min(pointIndex_ + 1, PolygonSlots - 1);
        turn(r, n, pointIndex_);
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
        dateLine_.StartRegion();
        break;
    default:
        break;
    }
}

void LandPass::drawPolygon()
{
    const int n = std::min(pointIndex_ + 2, PolygonSlots);
    pointList_[n - 1] = closingPoint_;
    longitudeList_[n - 1] = closingLongitude_;
    for (int j = 0; j < n; ++j) {
        const TurnedPoint& p = pointList_[j];
        screenList_[j] = view_.flat ? flatProjection(p.model, longitudeList_[j], j == 0) : spherePixel(p);
    }
    const bool white = regionCode_ == WhiteRegionCode;
    sink_.Polygon(screenList_, n, white);
    geodesy::ClearUpperVectorState();  // after the sink's painting, for the points that follow
    if (view_.flat && dateLine_.HasWrapPolygon())
        drawWrapPolygon();
}

// fastLon: the point's fast longitude, or NaN where it has none (and always without fast_).
ScreenPoint LandPass::flatProjection(const ModelPoint& p, double fastLon, bool first)
{
    ScreenPoint pixel;
    // A fast longitude lies in -180..180, so of the rules' comparisons only those with
    // 150 and -150 can be close; between them no rule acts.
    if (fast_ && !std::isnan(fastLon) && flat_->Pixel(p.y, fastLon, pixel)) {
        const double clearance = std::fabs(fastLon) - 150;
        if (clearance <= -SphereProjection::Band)
            return pixel;
        if (clearance < SphereProjection::Band)
            return referenceFlatProjection(p, first);
        const DateLineShift shift = dateLine_.Take(fastLon, first, p);
        // A turn of 360 degrees is 4 * (halfWidth div 2) whole columns. (A new value,
        // not the located one changed in place: that would be read back stalled.)
        return {pixel.x + (int(shift.east) - int(shift.west)) * 4 * (view_.halfWidth / 2), pixel.y};
    }
    return referenceFlatProjection(p, first);
}

ScreenPoint LandPass::referenceFlatProjection(const ModelPoint& p, bool first)
{
    long double lon, lat;
    XYZToLatLong(p.x, p.y, p.z, ModelRadius, lon, lat);
    dateLine_.Take(lon, first, p);
    return FlatPixel(view_, lon, lat);
}

ScreenPoint LandPass::flatPixelOf(const ModelPoint& p) const
{
    double fastLon;
    ScreenPoint pixel;
    if (fast_ && flat_->Locate(p, fastLon, pixel))
        return pixel;
    long double lon, lat;
    XYZToLatLong(p.x, p.y, p.z, ModelRadius, lon, lat);
    return FlatPixel(view_, lon, lat);
}

void LandPass::drawWrapPolygon()
{
    const int count = dateLine_.WrapCount();
    const ModelPoint* wrap = dateLine_.WrapPoints();
    for (int i = 0; i < count; ++i)
        screenList_[i] = flatPixelOf(wrap[i]);
    const ModelPoint& last = wrap[count - 1];
    screenList_[count] = flatPixelOf({0, last.y, last.z});
    sink_.Polygon(screenList_, count + 1, regionCode_ == WhiteRegionCode);
    geodesy::ClearUpperVectorState();
}

} // namespace

void DrawLandPass(const std::string& fileName, const View& view, PolygonSink& sink, bool fast)
{
    geodesy::ClearUpperVectorState();
    thread_local LongitudeMemo memo;
    CoastFile file(fileName);
    if (view.flat && fast)
        memo.prepare(file.DataRecordCount());
    LandPass pass(view, sink, fast, memo);
    for (std::int32_t n = 0; n < file.DataRecordCount(); ++n)
        pass.handle(file.ReadDataRecord(n), n);
    file.CloseDataFile();
}

} // namespace sphaerix

#include "flatreplay.h"

#include "geometry.h"

#include <algorithm>

namespace coastcheck {

FlatPoint flatPosition(const ModelPoint& p)
{
    const auto y = std::clamp<std::int32_t>(p.y, -sphaerix::ModelRadius, sphaerix::ModelRadius);
    FlatPoint f;
    sphaerix::XYZToLatLong(p.x, y, p.z, sphaerix::ModelRadius, f.lon, f.lat);
    return f;
}

void FlatReplay::startRegion()
{
    crossedEast_ = startsWest_ = wrapped_ = false;
    wrapCount_ = 1;
    wrapList_.clear();
}

void FlatReplay::addWrap(const ModelPoint& p)
{
    if (static_cast<int>(wrapList_.size()) < WrapSlots)
        wrapList_.push_back(p);
    ++wrapCount_;
}

std::vector<FlatPoint> FlatReplay::polygon(const std::vector<ModelPoint>& drawn)
{
    std::vector<FlatPoint> out;
    out.reserve(drawn.size());
    for (std::size_t j = 0; j < drawn.size(); ++j) {
        const ModelPoint& p = drawn[j];
        FlatPoint f = flatPosition(p);
        if (f.lon > 150)
            crossedEast_ = true;
        if (j == 0 && f.lon < -150)
            startsWest_ = true;
        if (crossedEast_ && f.lon < -150) {
            f.lon += 360;
            wrapped_ = true;
            if (wrapCount_ == 1)
                addWrap({0, p.y, p.z});
            addWrap(p);
        }
        if (startsWest_ && f.lon > 150) {
            f.lon -= 360;
            wrapped_ = true;
            addWrap(p);
        }
        out.push_back(f);
    }
    return out;
}

std::vector<FlatPoint> FlatReplay::wrapPolygon() const
{
    std::vector<FlatPoint> out;
    if (!(crossedEast_ && wrapped_ && wrapCount_ > 1) || wrapList_.empty())
        return out;
    for (const ModelPoint& p : wrapList_)
        out.push_back(flatPosition(p));
    out.push_back(flatPosition({0, wrapList_.back().y, wrapList_.back().z}));
    return out;
}

} // namespace coastcheck

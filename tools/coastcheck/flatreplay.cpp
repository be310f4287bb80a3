#include "flatreplay.h"

#include "geometry.h"

#include <algorithm>

namespace coastcheck {

FlatPoint flatPosition(const ModelPoint& p)
{
    const int y = std::clamp(p.y, -sphaerix::ModelRadius, sphaerix::ModelRadius);
    FlatPoint f;
    sphaerix::XYZToLatLong(p.x, y, p.z, sphaerix::ModelRadius, f.lon, f.lat);
    return f;
}

std::vector<FlatPoint> FlatReplay::polygon(const std::vector<ModelPoint>& drawn)
{
    std::vector<FlatPoint> out;
    out.reserve(drawn.size());
    for (std::size_t j = 0; j < drawn.size(); ++j) {
        FlatPoint f = flatPosition(drawn[j]);
        dateLine_.Take(f.lon, j == 0, drawn[j]);
        out.push_back(f);
    }
    return out;
}

std::vector<FlatPoint> FlatReplay::wrapPolygon() const
{
    std::vector<FlatPoint> out;
    if (!dateLine_.HasWrapPolygon())
        return out;
    const ModelPoint* wrap = dateLine_.WrapPoints();
    for (int i = 0; i < dateLine_.WrapCount(); ++i)
        out.push_back(flatPosition(wrap[i]));
    const ModelPoint& last = wrap[dateLine_.WrapCount() - 1];
    out.push_back(flatPosition({0, last.y, last.z}));
    return out;
}

} // namespace coastcheck

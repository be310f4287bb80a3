#include "gridlines.h"

#include <algorithm>
#include <cmath>

namespace globo {
namespace {
// Points from a to b (included) every `sample` degrees at most, along a meridian or a parallel.
Polyline sampled(LatLon a, LatLon b, double sample)
{
    const long double span = std::max(std::fabs(b.lat - a.lat), std::fabs(b.lon - a.lon));
    const int n = std::max(1, static_cast<int>(std::ceil(span / sample)));
    Polyline line;
    line.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        const long double f = static_cast<long double>(i) / n;
        line.push_back({a.lat + (b.lat - a.lat) * f, a.lon + (b.lon - a.lon) * f});
    }
    return line;
}
} // namespace

std::vector<Polyline> GridLines(double lonStep, double latStep, double sample)
{
    return GridLines(lonStep, latStep, sample, 0, 0);
}

std::vector<Polyline> GridLines(double lonStep, double latStep, double sample, double skipLonStep, double skipLatStep)
{
    // Whether a line at `degrees` from -180 or -90 lies on one every `skip`.
    auto onSkipped = [](long double degrees, double skip) {
        return skip > 0 && std::fabs(std::remainder(degrees, static_cast<long double>(skip))) < 1e-9;
    };
    std::vector<Polyline> lines;
    const int meridians = static_cast<int>(std::lround(360 / lonStep));
    const int parallels = static_cast<int>(std::lround(180 / latStep));
    for (int i = 0; i < meridians; ++i) {
        const long double lon = -180 + i * static_cast<long double>(lonStep);
        if (!onSkipped(lon + 180, skipLonStep))
            lines.push_back(sampled({-90, lon}, {90, lon}, sample));
    }
    for (int i = 1; i < parallels; ++i) {
        const long double lat = -90 + i * static_cast<long double>(latStep);
        if (!onSkipped(lat + 90, skipLatStep))
            lines.push_back(sampled({lat, -180}, {lat, 180}, sample));
    }
    return lines;
}

double GraticuleStep(double pixelsPerDegree, double minPixels)
{
    for (double step : {1.0, 5.0})
        if (step * pixelsPerDegree >= minPixels)
            return step;
    return 10;
}

std::vector<GridLabel> FieldLabels()
{
    std::vector<GridLabel> labels;
    for (int col = 0; col < 18; ++col)
        for (int row = 0; row < 18; ++row)
            labels.push_back({{char('A' + col), char('A' + row)}, {-90 + row * 10 + 5.0L, -180 + col * 20 + 10.0L}});
    return labels;
}

std::vector<GridLabel> SquareLabels()
{
    std::vector<GridLabel> labels;
    labels.reserve(18 * 18 * 100);
    for (int col = 0; col < 180; ++col)
        for (int row = 0; row < 180; ++row)
            labels.push_back({{char('A' + col / 10), char('A' + row / 10), char('0' + col % 10), char('0' + row % 10)},
                              {-90 + row + 0.5L, -180 + col * 2 + 1.0L}});
    return labels;
}

Polyline SquareOutline(LatLon inside, double sample)
{
    const long double west = -180 + 2 * std::floor((std::clamp(inside.lon, -180.0L, 179.999999L) + 180) / 2);
    const long double south = -90 + std::floor(std::clamp(inside.lat, -90.0L, 89.999999L) + 90);
    const LatLon corners[] = {{south, west}, {south, west + 2}, {south + 1, west + 2}, {south + 1, west}, {south, west}};
    Polyline ring;
    for (int i = 0; i < 4; ++i) {
        Polyline side = sampled(corners[i], corners[i + 1], sample);
        ring.insert(ring.end(), side.begin() + (i == 0 ? 0 : 1), side.end());
    }
    return ring;
}

} // namespace globo

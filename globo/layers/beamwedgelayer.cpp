/*
 * Paints the antenna's beam and rings what lies in it. Both paint methods first ask centre() for
 * the beam's middle and draw nothing without one. On projected maps paint() fills a mesh of small
 * cells spanned by bearing lines, because the wedge's outline can be cut by the sphere's rim or
 * torn at the flat map's edge; on the beam-heading map a plain pie is enough. The setters store
 * the new heading or width and emit changed() only when the value differs.
 */
#include "beamwedgelayer.h"

#include "bearing.h"
#include "onair.h"
#include "palette.h"
#include "pathoverlay.h"
#include "placement.h"
#include "projection_azimuthal.h"
#include "valuerules.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {
constexpr int kAlongPoints = 61;      // from the QTH to its antipode, along each edge
constexpr double kAcrossStep = 2;     // degrees between the bearing lines that make the wedge's cells
constexpr double kMarkerRing = 7;     // pixels: the ring round a marker inside the beam

// The inner fmod keeps the sign of its argument, so 360 is added before the second: -30 gives 330,
// 725 gives 5 and 360 gives 0.
double headingOf(double degrees) { return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0); }
} // namespace

BeamWedgeLayer::BeamWedgeLayer(const OnAir* onAir, QObject* parent)
    : MapLayer(tr("Feixe da antena"), Qt::Key_W, parent), onAir_(onAir), width_(textrules::kDefaultBeamWidth)
{
    // onAir may be null: the wedge is still drawn then, without rings.
    if (onAir)
        connect(onAir, &OnAir::changed, this, &MapLayer::changed);
}

void BeamWedgeLayer::setHeading(std::optional<double> heading)
{
    if (heading == heading_)
        return;
    heading_ = heading;
    emit changed();
}

void BeamWedgeLayer::setWidth(int degrees)
{
    // A width the rules refuse is ignored and the old one stays in force.
    if (!textrules::IsBeamWidth(degrees) || degrees == width_)
        return;
    width_ = degrees;
    emit changed();
}

// A heading wins over the DX and needs no DX at all. A DX equal to the QTH has no bearing, so it
// counts as none.
std::optional<double> BeamWedgeLayer::centre(const MapStations& stations) const
{
    if (!stations.qth)
        return std::nullopt;
    if (heading_)
        return headingOf(*heading_);
    if (stations.dx && *stations.dx != *stations.qth)
        return globo::PathBetween(*stations.qth, *stations.dx).shortAzimuth;
    return std::nullopt;
}

bool BeamWedgeLayer::inBeam(globo::LatLon qth, double centre, int width, globo::LatLon point)
{
    const sphaerix::PlaneKm p = sphaerix::AzimuthalForward(qth.lat, qth.lon, point.lat, point.lon);
    // The QTH itself has no azimuth, so it is never in the beam.
    if (p.x == 0 && p.y == 0)
        return false;
    // atan2 takes x before y here, which measures the angle clockwise from north, as a bearing.
    const double azimuth = std::atan2(static_cast<double>(p.x), static_cast<double>(p.y)) * 180 / std::numbers::pi;
    // Folds the difference into -180 to 180 so that a beam across north works: azimuth 10 and
    // centre 350 give 200, then 20, which is inside a width of 60. Adding 540 keeps the dividend
    // from going negative for centres from 0 to 360.
    const double off = std::fmod(azimuth - centre + 540.0, 360.0) - 180;
    return std::abs(off) <= width / 2.0;
}

void BeamWedgeLayer::paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations)
{
    const std::optional<double> middle = centre(stations);
    if (!middle)
        return;
    // centre() gives a value only when there is a QTH, so this can be dereferenced.
    const globo::LatLon qth = *stations.qth;
    // Bearing lines across the beam; between two neighbours, cells along them.
    const int lines = std::max(2, static_cast<int>(std::ceil(width_ / kAcrossStep)) + 1);
    // A width of 60 makes 31 lines and 30 strips of 2 degrees. At least two lines are kept, since
    // the step below divides by lines - 1 and a strip needs both sides.
    std::vector<std::vector<QPointF>> pixels(static_cast<std::size_t>(lines));
    std::vector<std::vector<bool>> seen(static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        const double azimuth = *middle - width_ / 2.0 + width_ * static_cast<double>(i) / (lines - 1);
        for (const globo::LatLon& p : globo::BearingLine(qth, azimuth, kAlongPoints)) {
            QPointF pixel;
            // Points out of view are stored too, so that index k means the same distance along
            // every line; seen tells which pixels may be used.
            seen[static_cast<std::size_t>(i)].push_back(projector.toPixel(p, pixel));
            pixels[static_cast<std::size_t>(i)].push_back(pixel);
        }
    }
    // A cell cut by the sphere's rim or by the flat map's edge is left out.
    const double maxJump = projector.width() / 3.0;
    QPainterPath area;
    // With the default odd-even rule, a place covered by two cells turning the same way would be
    // left blank.
    area.setFillRule(Qt::WindingFill);
    for (std::size_t i = 0; i + 1 < pixels.size(); ++i)
        for (std::size_t k = 0; k + 1 < pixels[i].size(); ++k) {
            const QPointF corners[4] = {pixels[i][k], pixels[i][k + 1], pixels[i + 1][k + 1], pixels[i + 1][k]};
            if (!seen[i][k] || !seen[i][k + 1] || !seen[i + 1][k + 1] || !seen[i + 1][k])
                continue;
            // Neighbouring corners more than a third of the picture apart lie on opposite sides of
            // the flat map: in a picture 900 wide, x = 5 beside x = 890 exceeds 300 and the cell
            // is dropped.
            bool torn = false;
            for (int c = 0; c < 4; ++c)
                torn = torn || std::abs(corners[c].x() - corners[(c + 1) % 4].x()) > maxJump;
            if (!torn)
                area.addPolygon(QPolygonF({corners[0], corners[1], corners[2], corners[3], corners[0]}));
        }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(area, palette::beamFill);
    const QPen edge(palette::beamEdge, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The edges use the same azimuths and point count as the first and last bearing lines, so they
    // run along the fill's border.
    for (const double side : {-0.5, 0.5})
        paintPath(painter, projector, globo::BearingLine(qth, *middle + side * width_, kAlongPoints), edge);

    // What lies in the beam, ringed.
    if (!onAir_)
        return;
    painter.setPen(QPen(palette::beamEdge, 2));
    painter.setBrush(Qt::NoBrush);
    const auto ring = [&](globo::LatLon at) {
        QPointF pixel;
        if (inBeam(qth, *middle, width_, at) && projector.toPixel(at, pixel))
            painter.drawEllipse(pixel, kMarkerRing, kMarkerRing);
    };
    // Spots whose place is unknown, and below the stations without a grid, get no ring.
    for (const onair::PlacedSpot* spot : onAir_->shownSpots())
        if (spot->source != onair::PlaceSource::Unknown)
            ring({spot->latitude, spot->longitude});
    for (const auto& station : onAir_->heard().Stations())
        if (!station.grid.empty())
            ring({station.latitude, station.longitude});
}

void BeamWedgeLayer::paintBeam(QPainter& painter, const sphaerix::AzimuthalView& view, const MapStations& stations)
{
    const std::optional<double> middle = centre(stations);
    if (!middle)
        return;
    // The square round the map's rim; drawPie takes its centre as the wedge's tip.
    const QRectF disc(view.centreX - view.rimPixels, view.centreY - view.rimPixels, 2 * view.rimPixels, 2 * view.rimPixels);
    // Qt's angles run counter-clockwise from three o'clock; a bearing clockwise from north.
    const double start = 90 - (*middle + width_ / 2.0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(palette::beamEdge, 1.5));
    painter.setBrush(palette::beamFill);
    // drawPie counts in sixteenths of a degree. For a middle of 90 and a width of 60, start is -30
    // and the pie spans 60 degrees up to +30, centred on three o'clock, which is east.
    painter.drawPie(disc, static_cast<int>(std::lrint(start * 16)), static_cast<int>(std::lrint(width_ * 16.0)));
}

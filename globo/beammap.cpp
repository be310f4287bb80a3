#include "beammap.h"

#include "beamraster.h"
#include "coastfile.h"
#include "landpass.h"
#include "longpathoverlay.h"
#include "nightoverlay.h"
#include "palette.h"

#include <QFile>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr int kWorldWidth = 2048, kWorldHeight = 1024;
constexpr int kMargin = 26;  // pixels around the disc for the bearing labels

// Fills the flat map's polygons without outline: land, ice, or nothing for the sea.
class WorldSink : public sphaerix::PolygonSink {
public:
    explicit WorldSink(QPainter& painter) : painter_(painter) {}
    void Polygon(const sphaerix::ScreenPoint* points, int count, bool white) override
    {
        polygon_.resize(count);
        for (int i = 0; i < count; ++i)
            polygon_[i] = QPoint(points[i].x, points[i].y);
        painter_.setBrush(white ? palette::ice : palette::land);
        painter_.drawPolygon(polygon_, Qt::OddEvenFill);
    }

private:
    QPainter& painter_;
    QPolygon polygon_;
};
} // namespace

BeamMap::BeamMap(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 200);
}

void BeamMap::setDataFile(const QString& fileName)
{
    dataFile_ = fileName;
    worldLand_ = QImage();
    baseSize_ = QSize();
    update();
}

void BeamMap::setCentre(std::optional<globo::LatLon> qth)
{
    centre_ = qth.value_or(globo::LatLon{});
    centreMarked_ = qth.has_value();
    update();
}

void BeamMap::setDx(std::optional<globo::LatLon> dx)
{
    dx_ = dx;
    update();
}

void BeamMap::setSubsolar(std::optional<globo::LatLon> subsolar)
{
    subsolar_ = subsolar;
    update();
}

void BeamMap::setExtraBearing(std::optional<double> degrees)
{
    extraBearing_ = degrees;
    update();
}

sphaerix::AzimuthalView BeamMap::view() const
{
    sphaerix::AzimuthalView v;
    v.centreLat = centre_.lat;
    v.centreLon = centre_.lon;
    v.centreX = width() / 2.0;
    v.centreY = height() / 2.0;
    v.rimPixels = std::max(10.0, std::min(width(), height()) / 2.0 - kMargin);
    return v;
}

void BeamMap::loadLand()
{
    // One picture per file for the whole program: the file is not written while it runs.
    static QString cachedFile;
    static QImage cachedLand;
    if (!cachedLand.isNull() && cachedFile == dataFile_) {
        worldLand_ = cachedLand;
        return;
    }
    worldLand_ = QImage(kWorldWidth, kWorldHeight, QImage::Format_RGB32);
    worldLand_.fill(palette::sea);
    const std::string name = QFile::encodeName(dataFile_).toStdString();
    if (dataFile_.isEmpty() || !sphaerix::DataFileExists(name))
        return;
    drawWorldLand(name);
    cachedFile = dataFile_;
    cachedLand = worldLand_;
}

void BeamMap::drawWorldLand(const std::string& name)
{
    QPainter painter(&worldLand_);
    painter.setPen(Qt::NoPen);
    sphaerix::View flat = sphaerix::View::Sized(kWorldWidth, kWorldHeight);
    flat.flat = true;
    WorldSink sink(painter);
    try {
        sphaerix::DrawLandPass(name, flat, sink);
    } catch (const std::exception&) {
        // An unreadable file leaves the land drawn so far; the globe reports the error.
    }
}

// The disc pixel by pixel: each pixel takes the land or sea of its position, so polygons
// that run round the antipode need no cutting; coasts are outlined where land meets sea.
void BeamMap::makeBase()
{
    if (worldLand_.isNull())
        loadLand();
    const sphaerix::AzimuthalView v = view();
    base_ = QImage(size(), QImage::Format_RGB32);
    base_.fill(palette::background);
    beamraster::Pixels pixels = beamraster::Raster(v, width(), height(), kWorldWidth, kWorldHeight);
    const auto* land = reinterpret_cast<const QRgb*>(worldLand_.constBits());
    const qsizetype landStride = worldLand_.bytesPerLine() / 4;
    for (int y = 0; y < height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(base_.scanLine(y));
        for (int x = 0; x < width(); ++x)
            if (const std::int32_t cell = pixels.cells[std::size_t(y) * width() + x]; cell >= 0)
                row[x] = land[cell / kWorldWidth * landStride + cell % kWorldWidth];
    }
    positions_ = std::move(pixels.units);
    const QRgb sea = palette::sea.rgb(), outline = palette::outline.rgb(), back = palette::background.rgb();
    const QImage filled = base_.copy();
    for (int y = 1; y + 1 < height(); ++y) {
        const auto* above = reinterpret_cast<const QRgb*>(filled.constScanLine(y - 1));
        const auto* row = reinterpret_cast<const QRgb*>(filled.constScanLine(y));
        const auto* below = reinterpret_cast<const QRgb*>(filled.constScanLine(y + 1));
        auto* out = reinterpret_cast<QRgb*>(base_.scanLine(y));
        for (int x = 1; x + 1 < width(); ++x) {
            const QRgb c = row[x];
            if (c != sea && c != back && (row[x - 1] == sea || row[x + 1] == sea || above[x] == sea || below[x] == sea))
                out[x] = outline;
        }
    }
    baseSize_ = size();
    baseCentre_ = centre_;
    shadeSun_.reset();
}

void BeamMap::paintGrid(QPainter& painter, const sphaerix::AzimuthalView& v) const
{
    const QPointF c(v.centreX, v.centreY);
    painter.setPen(QPen(palette::rings, 1));
    painter.setBrush(Qt::NoBrush);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (double km = RingStepKm; km < static_cast<double>(sphaerix::AzimuthalRimKm) - RingStepKm / 4; km += RingStepKm) {
        const double r = km * v.pixelsPerKm();
        painter.drawEllipse(c, r, r);
    }
    painter.setPen(QPen(palette::rings, 1.5));
    painter.drawEllipse(c, v.rimPixels, v.rimPixels);
    font.setPixelSize(11);
    painter.setFont(font);
    for (int deg = 0; deg < 360; deg += SpokeStepDegrees) {
        const double a = deg * M_PI / 180;
        const QPointF dir(std::sin(a), -std::cos(a));
        painter.setPen(QPen(palette::rings, 1));
        painter.drawLine(c, c + dir * v.rimPixels);
        const QString text = QString::number(deg) + QStringLiteral("°");
        QRectF box(0, 0, 34, 14);
        box.moveCenter(c + dir * (v.rimPixels + 13));
        painter.setPen(palette::sea);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    // The rings' distances on a halo, legible on day and night alike.
    font.setPixelSize(10);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (double km = RingStepKm; km < static_cast<double>(sphaerix::AzimuthalRimKm) - RingStepKm / 4; km += RingStepKm) {
        const double r = km * v.pixelsPerKm();
        const QString text = tr("%1 km").arg(km, 0, 'f', 0);
        const QRectF box(c.x() + 2, c.y() - r - 2 - metrics.height(), metrics.horizontalAdvance(text) + 4, metrics.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::labelHalo);
        painter.drawRoundedRect(box, 3, 3);
        painter.setPen(palette::ringLabel);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.setBrush(Qt::NoBrush);
}

void BeamMap::setLongPathShown(bool shown)
{
    longPathShown_ = shown;
    update();
}

void BeamMap::paintEvent(QPaintEvent*)
{
    if (baseSize_ != size() || baseCentre_.lat != centre_.lat || baseCentre_.lon != centre_.lon)
        makeBase();
    QPainter painter(this);
    painter.drawImage(0, 0, base_);
    const sphaerix::AzimuthalView v = view();
    if (subsolar_) {
        if (!shadeSun_ || shadeSun_->lat != subsolar_->lat || shadeSun_->lon != subsolar_->lon) {
            const int w = width();
            shade_ = nightShade(size(), [this, w](double x, double y) {
                return positions_[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
            }, *subsolar_);
            shadeSun_ = subsolar_;
        }
        painter.drawImage(0, 0, shade_);
    }
    if (overlay)
        overlay(painter, v);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintGrid(painter, v);
    const QPointF c(v.centreX, v.centreY);
    if (extraBearing_) {
        const double a = *extraBearing_ * M_PI / 180;
        painter.setPen(QPen(palette::rotator, 2.5, Qt::DashLine));
        painter.drawLine(c, c + QPointF(std::sin(a), -std::cos(a)) * v.rimPixels);
    }
    if (dx_) {
        double x, y;
        v.toPixel(dx_->lat, dx_->lon, x, y);
        const QPointF away(x - c.x(), y - c.y());
        const double length = std::hypot(away.x(), away.y());
        if (longPathShown_ && length > 0.5) {
            const QPointF rim = away * (v.rimPixels / length);
            painter.setPen(longPathPen());
            painter.drawLine(c, c - rim);
            painter.drawLine(c + rim, QPointF(x, y));
        }
        painter.setPen(QPen(palette::path, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(c, QPointF(x, y));
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(palette::dx);
        painter.drawEllipse(QPointF(x, y), 5.5, 5.5);
    }
    if (centreMarked_) {
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(palette::qth);
        painter.drawEllipse(c, 5.5, 5.5);
    }
}

void BeamMap::mouseMoveEvent(QMouseEvent* event)
{
    long double lat, lon;
    if (view().fromPixel(event->position().x(), event->position().y(), lat, lon))
        emit pointerAt(globo::LatLon{lat, lon});
    else
        emit pointerAt(std::nullopt);
}

void BeamMap::leaveEvent(QEvent*) { emit pointerAt(std::nullopt); }

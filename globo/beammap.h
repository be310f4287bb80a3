#pragma once
// The beam-heading map: an azimuthal equidistant map centred on the QTH, the
// whole earth in a disc of 20 015 km, with range rings, bearing spokes, the DX
// and its straight path from the centre, day and night, and an optional extra
// bearing line from the centre (a rotator's reported azimuth, for instance).

#include "path.h"
#include "placement.h"
#include "projection_azimuthal.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class BeamMap : public QWidget {
    Q_OBJECT
public:
    explicit BeamMap(QWidget* parent = nullptr);

    void setDataFile(const QString& fileName);
    // The QTH at the centre; without one the map is centred on 0 N 0 E, unmarked.
    void setCentre(std::optional<globo::LatLon> qth);
    void setDx(std::optional<globo::LatLon> dx);
    // None switches day and night off.
    void setSubsolar(std::optional<globo::LatLon> subsolar);
    // An extra bearing line from the centre, degrees clockwise from north; none hides it.
    void setExtraBearing(std::optional<double> degrees);
    std::optional<double> extraBearing() const { return extraBearing_; }
    // The long path: from the centre away from the DX to the rim, and in from the rim to the DX.
    void setLongPathShown(bool shown);
    bool longPathShown() const { return longPathShown_; }

    // The map on the widget as it stands now.
    sphaerix::AzimuthalView view() const;
    // Drawn over the land and the night shade, under the rings (the log's squares).
    std::function<void(QPainter&, const sphaerix::AzimuthalView&)> overlay;

    static constexpr double RingStepKm = 2500;
    static constexpr int SpokeStepDegrees = 30;

signals:
    // The position under the pointer; none off the disc or when the pointer leaves.
    void pointerAt(std::optional<globo::LatLon> position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void loadLand();
    void drawWorldLand(const std::string& fileName);
    void makeBase();
    void paintGrid(QPainter& painter, const sphaerix::AzimuthalView& v) const;

    QString dataFile_;
    QImage worldLand_;  // equirectangular picture of the land: 2048 x 1024
    globo::LatLon centre_;
    bool centreMarked_ = false;
    std::optional<globo::LatLon> dx_, subsolar_;
    std::optional<double> extraBearing_;
    bool longPathShown_ = true;
    // Cached: the disc with its land, and the position of every pixel.
    QImage base_, shade_;
    QSize baseSize_;
    globo::LatLon baseCentre_{999, 999};
    std::optional<globo::LatLon> shadeSun_;
    std::vector<std::optional<UnitVector>> positions_;
};

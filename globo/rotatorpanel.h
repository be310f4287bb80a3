#pragma once
// The rotator's part of the globo window: buttons (and keys) that turn the
// antenna to the short or the long path toward the DX and stop it, the
// position the rotator reports as a second bearing line from the QTH on the
// globe, and a status-bar label for its position and its failures.

#include "path.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPainter;
class QPushButton;
class RotatorClient;
class TSphaerix;

class RotatorPanel : public QWidget {
    Q_OBJECT
public:
    // Draws on the globe through its OnPaint.
    explicit RotatorPanel(TSphaerix* globe, QWidget* parent = nullptr);

    RotatorClient* client() const { return client_; }
    QLabel* statusLabel() const { return statusLabel_; }
    // Where to point: both stations are needed.
    void setStations(std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx);
    // The rotator's last reported azimuth, 0..359 rounded; none while unknown.
    std::optional<int> reportedAzimuth() const { return reported_; }

    void pointShort();
    void pointLong();
    void stop();
    void editSettings();  // the "Rotor" dialog

signals:
    void reportedAzimuthChanged(std::optional<int> azimuth);

private:
    void point(bool longPath);
    void showPosition(double azimuth);
    void forget();
    void drawBearing(QPainter* painter);

    TSphaerix* globe_;
    RotatorClient* client_;
    QPushButton* shortButton_;
    QPushButton* longButton_;
    QPushButton* stopButton_;
    QLabel* statusLabel_;
    std::optional<globo::LatLon> qth_;
    std::optional<globo::PathFigures> figures_;
    std::optional<int> reported_;
};

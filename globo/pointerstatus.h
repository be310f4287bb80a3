#pragma once
// The status bar's readout of the point under the pointer, on the globe or on the
// beam-heading map: its locator, latitude and longitude, and its distance and
// azimuth from the QTH when there is one. The globe's figures are the globe
// control's own readout; the beam-heading map's are read the same way.

#include "path.h"
#include "readout.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointF>
#include <functional>
#include <optional>

class TSphaerix;

namespace globo {
// The readout's words for one point.
QString ReadoutText(const sphaerix::PointReadout& point, bool fromQth);
} // namespace globo

class PointerStatus : public QLabel {
    Q_DECLARE_TR_FUNCTIONS(GloboWindow)  // its texts are translated as the window's
public:
    // Follows the pointer over the globe (its readout must be switched on).
    explicit PointerStatus(TSphaerix* globe, QWidget* parent = nullptr);

    void setQth(std::optional<globo::LatLon> qth) { qth_ = qth; }
    // Words added after the readout of a point (the log's square under it), or empty.
    std::function<QString(globo::LatLon)> addition;
    // What the globe's readout holds now.
    void showGlobePoint();
    // A point of the beam-heading map; none once the pointer left it.
    void showMapPoint(std::optional<globo::LatLon> point);
    // After the view changes under a still pointer, reads out what now lies under it.
    void refresh(bool globeShown);
    // The map shown, named by the hint.
    enum class Map { Globe, Flat, Beam };
    void setShownMap(Map map);
    // The hint shown while the pointer is over no map: it names the map shown.
    void showIdle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString withAddition(const QString& text, globo::LatLon point) const;

    TSphaerix* globe_;
    std::optional<globo::LatLon> qth_;
    QPointF pointerGlobal_;
    bool pointerInside_ = false;
    Map map_ = Map::Globe;
};

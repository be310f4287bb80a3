#pragma once
// The path panel: the short path, the reverse azimuth and the long
// path from the QTH to the DX, and sunrise and sunset at both stations.

#include "path.h"
#include "sun.h"

#include <QCoreApplication>
#include <QWidget>
#include <optional>

class QLabel;
class QVBoxLayout;
class SunTimesLabel;
class WrappingLabel;

class PathPanel : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(GloboWindow)  // its texts are translated as the window's
public:
    explicit PathPanel(QWidget* parent = nullptr);

    // Both stations are needed for the path figures; a dash shows otherwise.
    void showPath(std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx);
    // Each station's local day that holds the time utc.
    void showSunTimes(std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx, globo::UtcSeconds utc);

private:
    QLabel* addFigure(const char* name, const QString& title, WrappingLabel* value = nullptr);

    QVBoxLayout* column_;
    QLabel* shortPathLabel_;
    QLabel* reversePathLabel_;
    QLabel* longPathLabel_;
    SunTimesLabel* qthSunLabel_;
    SunTimesLabel* dxSunLabel_;
};

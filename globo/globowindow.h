#pragma once
// The globe window: both stations on a turnable globe with the path between them,
// the grids, day and night, sunrise and sunset, and the beam-heading map.

#include "gridoverlay.h"
#include "longpathoverlay.h"
#include "nightoverlay.h"
#include "path.h"
#include "sun.h"
#include "workedoverlay.h"

#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <optional>

class BeamMap;
class GlobeFrame;
class GlobeNavigator;
class KeyTable;
class LogLayer;
class LogSquareStates;
class LogPanel;
class OnAir;
class OnAirSettings;
class PointerStatus;
class QLabel;
class QLayout;
class QPainter;
class QPushButton;
class QStackedWidget;
class RotatorPanel;
class SidePanel;
class SpotsPanel;
class StationField;
class TSphaerix;

class GloboWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit GloboWindow(QWidget* parent = nullptr);
    ~GloboWindow() override;

    TSphaerix* globe() const { return globe_; }
    BeamMap* beamMap() const { return beamMap_; }
    GlobeNavigator* navigator() const { return navigator_; }
    RotatorPanel* rotatorPanel() const { return rotator_; }
    LogLayer* logLayer() const { return log_; }
    LogPanel* logPanel() const { return logPanel_; }
    // WSJT-X's heard stations and the cluster's spots, and their panel.
    OnAir* onAir() const { return onAir_; }
    SpotsPanel* spotsPanel() const { return spotsPanel_; }
    OnAirSettings* onAirSettings() const { return onAirSettings_; }
    // Takes a locator for the home (QTH) or the far (DX) station; an empty text
    // clears it. A refused text shows the calculator's message and changes nothing.
    bool setQth(const QString& locator);
    bool setDx(const QString& locator);
    QString qth() const;  // the locator as taken, or empty
    QString dx() const;
    void centreOnQth();
    // Back to the starting view, the sphere included.
    void restoreView();
    // The present view becomes the one Home restores.
    void rememberStartingView();

    // Fixes the clock for day, night and the sun times (UTC seconds); none follows the system clock.
    void setUtc(std::optional<globo::UtcSeconds> utc);
    globo::UtcSeconds utc() const;

    void setGridShown(bool shown);
    void setGraticuleShown(bool shown);
    void setNightShown(bool shown);
    void setBeamMapShown(bool shown);
    void setLongPathShown(bool shown);
    bool gridShown() const { return grid_.showGrid; }
    bool longPathShown() const { return longPath_.show; }
    bool graticuleShown() const { return grid_.showGraticule; }
    bool nightShown() const { return night_.show; }
    bool beamMapShown() const;

    // The map area (globe or beam-heading map) gets this fixed size; its picture with every overlay.
    void setMapAreaSize(QSize size);
    QImage mapPicture() const;
    // The same picture; the globe's own composed picture is drawn on and handed over
    // rather than copied, so the globe composes again when next shown.
    QImage takeMapPicture();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* makeStationRow(QWidget* parent);
    void useShippedMap();
    void stationsChanged();
    void tick();
    void showSunTimes();
    void paintOverlays(QPainter* painter);
    void wireOnAir();
    QWidget* mapWidget() const;
    // After the map shown changes: the status bar's hint, and the flat map's 2:1 area.
    void mapShown();
    // A click on a map: the point becomes the DX, its locator as long as the DX field's.
    void pickDx(globo::LatLon point);

    TSphaerix* globe_;
    GlobeFrame* frame_;
    GlobeNavigator* navigator_;
    BeamMap* beamMap_;
    QStackedWidget* stack_;
    StationField* qthEdit_;
    StationField* dxEdit_;
    QPushButton* centreButton_;
    QPushButton* beamButton_;
    SidePanel* sidePanel_;
    PointerStatus* pointerStatus_;
    RotatorPanel* rotator_;
    OnAir* onAir_;
    SpotsPanel* spotsPanel_;
    OnAirSettings* onAirSettings_;
    KeyTable* keys_;
    LogLayer* log_;
    std::unique_ptr<LogSquareStates> logStates_;  // the log answering for the on-air markers
    LogPanel* logPanel_;
    QLabel* logStatus_;
    WorkedOverlay worked_;
    std::vector<globo::LatLon> path_;
    GridOverlay grid_;
    NightOverlay night_;
    LongPathOverlay longPath_;
    std::optional<int> heightBeforeFlat_;  // the window's height, when the flat map changed it
    std::optional<globo::UtcSeconds> fixedUtc_;
    QTimer minuteTimer_;
    bool focusedOnce_ = false;
};

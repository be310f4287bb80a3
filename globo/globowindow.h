#pragma once
// The globe window: the map (globe, flat map or beam-heading map) with its layers,
// the two stations above it, the panels docked beside it, the feeds' states below.
// It builds and wires; the layers draw, the panels show, the feeds receive.

#include "sun.h"

#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <optional>

class BeamMap;
class BeamWedgeLayer;
class GpsFeature;
class GpsPanel;
class GlobeNavigator;
class GridLayer;
class KeyTable;
class LayerStack;
class LogFollower;
class LogSquareStates;
class LogPanel;
class LongPathLayer;
class MapArea;
class MapInput;
class NightLayer;
class OnAir;
class RosterFeature;
class OnAirSettings;
class PathPanel;
class PointerStatus;
class RigFeature;
class RigPanel;
class QDockWidget;
class RotatorPanel;
class SpotsPanel;
class StationBar;
class TSphaerix;

class GloboWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit GloboWindow(QWidget* parent = nullptr);
    ~GloboWindow() override;

    TSphaerix* globe() const;
    BeamMap* beamMap() const;
    GlobeNavigator* navigator() const;
    LayerStack* layers() const { return layers_; }
    MapInput* globeInput() const;
    RotatorPanel* rotatorPanel() const { return rotator_; }
    // The rig through rigctld, and the QTH from gpsd.
    RigPanel* rigPanel() const;
    GpsPanel* gpsPanel() const;
    BeamWedgeLayer* beamWedge() const { return beamWedge_; }
    LogFollower* logFollower() const { return log_; }
    LogPanel* logPanel() const { return logPanel_; }
    // WSJT-X's heard stations and the cluster's spots, and their panel.
    OnAir* onAir() const { return onAir_; }
    SpotsPanel* spotsPanel() const { return spotsPanel_; }
    QDockWidget* onAirDock() const { return onAirDock_; }
    RosterFeature* roster() const { return roster_; }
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
    bool gridShown() const;
    bool longPathShown() const;
    bool graticuleShown() const;
    bool nightShown() const;
    bool beamMapShown() const;

    // The map area (globe or beam-heading map) gets this fixed size; its picture with every layer.
    void setMapAreaSize(QSize size);
    QImage mapPicture() const;
    // The same picture; the globe's own composed picture is drawn on and handed over
    // rather than copied, so the globe composes again when next shown.
    QImage takeMapPicture();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void makeLayers();
    void makePanels();
    void makeStatusBar();
    void makeMenus();
    void wireStations();
    void wireOnAir();
    void wireRig();
    void showFeedMessage(const QString& message);
    // The band of the log and of the spots, as the rig's when they follow it.
    void stationsChanged();
    void tick();
    // A click on a map no layer claims: the point becomes the DX, its locator as long as the DX field's.
    void pickDx(globo::LatLon point);

    StationBar* stations_;
    MapArea* map_;
    LayerStack* layers_;
    NightLayer* night_;
    GridLayer* grid_;
    LongPathLayer* longPath_;
    KeyTable* keys_;
    PathPanel* pathPanel_;
    PointerStatus* pointerStatus_;
    RotatorPanel* rotator_;
    RigFeature* rig_ = nullptr;
    GpsFeature* gps_ = nullptr;
    BeamWedgeLayer* beamWedge_;
    LogFollower* log_;
    std::unique_ptr<LogSquareStates> logStates_;  // the log answering for the on-air markers
    LogPanel* logPanel_;
    OnAir* onAir_;
    SpotsPanel* spotsPanel_;
    QDockWidget* onAirDock_;
    RosterFeature* roster_;
    OnAirSettings* onAirSettings_;
    std::optional<globo::UtcSeconds> fixedUtc_;
    QTimer minuteTimer_;
    bool focusedOnce_ = false;
    bool onAirAppeared_ = false;
};

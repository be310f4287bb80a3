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
class GlobeFrame;
class GlobeNavigator;
class GridLayer;
class KeyTable;
class LayerStack;
class LogFollower;
class LogSquareStates;
class LogPanel;
class LongPathLayer;
class MapInput;
class NightLayer;
class OnAir;
class OnAirSettings;
class PointerStatus;
class QDockWidget;
class QPushButton;
class QStackedWidget;
class RotatorPanel;
class PathPanel;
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
    LayerStack* layers() const { return layers_; }
    MapInput* globeInput() const { return globeInput_; }
    RotatorPanel* rotatorPanel() const { return rotator_; }
    LogFollower* logFollower() const { return log_; }
    LogPanel* logPanel() const { return logPanel_; }
    // WSJT-X's heard stations and the cluster's spots, and their panel.
    OnAir* onAir() const { return onAir_; }
    SpotsPanel* spotsPanel() const { return spotsPanel_; }
    QDockWidget* onAirDock() const { return onAirDock_; }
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
    QWidget* makeMapArea(QWidget* parent);
    QLayout* makeStationRow(QWidget* parent);
    void makeLayers();
    void makePanels();
    void makeStatusBar();
    void makeMenus();
    void wireOnAir();
    void useShippedMap();
    void stationsChanged();
    void tick();
    QWidget* mapWidget() const;
    // After the map shown changes: the status bar's hint, and the flat map's 2:1 area.
    void mapShown();
    // A click on a map no layer claims: the point becomes the DX, its locator as long as the DX field's.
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
    PathPanel* pathPanel_;
    PointerStatus* pointerStatus_;
    RotatorPanel* rotator_;
    OnAir* onAir_;
    SpotsPanel* spotsPanel_;
    QDockWidget* onAirDock_;
    OnAirSettings* onAirSettings_;
    KeyTable* keys_;
    LogFollower* log_;
    std::unique_ptr<LogSquareStates> logStates_;  // the log answering for the on-air markers
    LogPanel* logPanel_;
    LayerStack* layers_;
    NightLayer* night_;
    GridLayer* grid_;
    LongPathLayer* longPath_;
    MapInput* globeInput_;
    std::optional<int> heightBeforeFlat_;  // the window's height, when the flat map changed it
    std::optional<globo::UtcSeconds> fixedUtc_;
    QTimer minuteTimer_;
    bool focusedOnce_ = false;
    bool onAirAppeared_ = false;
};

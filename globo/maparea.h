#pragma once
// The map area: the globe control in its frame (the sphere or the flat map) and the
// beam-heading map, one of them shown, each painting the layer stack over itself and
// handing the pointer to it. A click no layer claims comes out as pointClicked.
// While the flat map shows, the window's height follows the area's width, so the
// map fills it at 2:1.

#include "path.h"

#include <QImage>
#include <QStackedWidget>
#include <QTimer>
#include <optional>

class BeamMap;
class GlobeFrame;
class GlobeNavigator;
class LayerStack;
class MapInput;
class TSphaerix;

class MapArea : public QStackedWidget {
    Q_OBJECT
public:
    explicit MapArea(LayerStack* layers, QWidget* parent = nullptr);

    TSphaerix* globe() const { return globe_; }
    BeamMap* beamMap() const { return beamMap_; }
    GlobeNavigator* navigator() const { return navigator_; }
    MapInput* globeInput() const { return globeInput_; }
    // The globe or the beam-heading map, whichever shows.
    QWidget* mapWidget() const;
    bool beamMapShown() const;
    void setBeamMapShown(bool shown);
    bool flatShown() const;

    // The shipped coast map on the globe and the beam-heading map; without one, no land.
    void useShippedMap();
    // A fixed size for the area (a picture); its picture with every layer.
    void setFixedMapSize(QSize size);
    QImage picture() const;
    // The same picture; the globe's own composed picture is drawn on and handed over
    // rather than copied, so the globe composes again when next shown.
    QImage takePicture();
    // After the view or the map shown changes: places the globe, fits the flat map.
    void mapChanged();
    // The window is laid out and about to show: the globe composes its first picture.
    void windowShown();

signals:
    void pointClicked(globo::LatLon position);
    void shownMapChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitFlatMap();

    LayerStack* layers_;
    GlobeFrame* frame_;
    TSphaerix* globe_;
    GlobeNavigator* navigator_;
    BeamMap* beamMap_;
    MapInput* globeInput_;
    QTimer redraw_;  // the layers' changes within one frame, drawn once
    bool globeStale_ = false, beamStale_ = false;  // a change not yet painted
    std::optional<int> heightBeforeFlat_;  // the window's height, when the flat map changed it
};

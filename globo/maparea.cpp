#include "maparea.h"

#include "beammap.h"
#include "globeframe.h"
#include "layerstack.h"
#include "mapinput.h"
#include "messages.h"
#include "navigation.h"
#include "palette.h"
#include "placement.h"
#include "shippedmap.h"
#include "tsphaerix.h"

#include <QLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

MapArea::MapArea(LayerStack* layers, QWidget* parent) : QStackedWidget(parent), layers_(layers)
{
    frame_ = new GlobeFrame(this);
    frame_->setMinimumSize(200, 200);
    globe_ = new TSphaerix(frame_);
    globe_->setObjectName(QStringLiteral("Sphaerix1"));
    globe_->setFocusPolicy(Qt::StrongFocus);
    globe_->setMouseTracking(true);
    globe_->setSeaColor(palette::sea);
    globe_->setLandColor(palette::land);
    globe_->setBackGroundColor(palette::background);
    globe_->setComposeAtDevicePixels(true);  // smooth coastlines on HiDPI screens
    // Its picture covers it whole once it is active (from the window's showing on), so the
    // frame's background under it is never filled: a full-size fill saved on every drag step.
    globe_->setAttribute(Qt::WA_OpaquePaintEvent);
    frame_->setGlobe(globe_);
    navigator_ = new GlobeNavigator(globe_);
    beamMap_ = new BeamMap(this);
    beamMap_->setObjectName(QStringLiteral("beamMap"));
    addWidget(frame_);
    addWidget(beamMap_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // First of the drawings over the globe: the layers lie under every line drawn later.
    connect(globe_, &TSphaerix::OnPaint, this, [this](QPainter* painter) {
        globeStale_ = false;
        layers_->paint(*painter, GlobeProjector(*globe_));
    });
    beamMap_->overlay = [this](QPainter& painter, const sphaerix::AzimuthalView& view) {
        beamStale_ = false;
        layers_->paintBeam(painter, view);
    };
    // A flood of spots changes the layers hundreds of times a second: at most one redraw a
    // frame, and none for a map that has painted the changes meanwhile.
    redraw_.setSingleShot(true);
    redraw_.setInterval(16);
    connect(layers_, &LayerStack::changed, this, [this] {
        globeStale_ = beamStale_ = true;
        if (!redraw_.isActive())
            redraw_.start();
    });
    connect(&redraw_, &QTimer::timeout, this, [this] {
        if (globeStale_)
            globe_->update();
        if (beamStale_)
            beamMap_->update();
    });
    globeInput_ = new MapInput(globe_, layers_, [this] { return std::optional(GlobeProjector(*globe_)); },
                               [this](QPointF at) { return GlobeProjector(*globe_).fromPixel(at); });
    auto* beamInput = new MapInput(beamMap_, layers_, [] { return std::optional<GlobeProjector>(); },
                                   [this](QPointF at) -> std::optional<globo::LatLon> {
                                       long double lat, lon;
                                       if (!beamMap_->view().fromPixel(at.x(), at.y(), lat, lon))
                                           return std::nullopt;
                                       return globo::LatLon{lat, lon};
                                   });
    for (MapInput* input : {globeInput_, beamInput})
        connect(input, &MapInput::pointClicked, this, &MapArea::pointClicked);
    connect(navigator_, &GlobeNavigator::viewChanged, this, &MapArea::mapChanged);
    installEventFilter(this);
}

// Without a map the globe still turns and shows the stations, without land.
void MapArea::useShippedMap()
{
    const sphaerix::MapSearch search = sphaerix::FindShippedMap();
    if (search.found.empty()) {
        globe_->setLandShow(false);
        messages::plain(sphaerix::MapSearchMessage(search));
    } else {
        globe_->setDatafilename(QFile::decodeName(search.found.c_str()));
    }
    beamMap_->setDataFile(globe_->LandShow() ? globe_->Datafilename() : QString());
}

void MapArea::windowShown()
{
    frame_->placeGlobe();  // the flat map may have been set without the navigator
    // Laid out but not yet on the screen: the globe composed now makes the first frame complete.
    if (currentWidget() == frame_)
        globe_->setActive(true);
    QTimer::singleShot(0, this, &MapArea::mapChanged);  // once the layout has its sizes
}

QWidget* MapArea::mapWidget() const { return beamMapShown() ? static_cast<QWidget*>(beamMap_) : globe_; }
bool MapArea::beamMapShown() const { return currentWidget() == beamMap_; }
bool MapArea::flatShown() const { return !beamMapShown() && globe_->Flat(); }

void MapArea::setBeamMapShown(bool shown)
{
    const bool hadFocus = mapWidget()->hasFocus();
    setCurrentWidget(shown ? static_cast<QWidget*>(beamMap_) : frame_);
    if (hadFocus)
        mapWidget()->setFocus();
    mapChanged();
}

void MapArea::mapChanged()
{
    frame_->placeGlobe();
    fitFlatMap();
    emit shownMapChanged();
}

// The flat map is twice as wide as high: the window's height follows, so no empty
// bands lie above and below it. A map area of fixed size (a picture) stays.
void MapArea::fitFlatMap()
{
    QWidget* w = window();
    if (!w->isVisible() || w->isMaximized() || w->isFullScreen() || minimumSize() == maximumSize())
        return;
    if (flatShown()) {
        const int change = width() / 2 - height();
        if (change < 0 && !heightBeforeFlat_)
            heightBeforeFlat_ = w->height();
        if (change != 0 && heightBeforeFlat_)
            w->resize(w->width(), w->height() + change);
    } else if (heightBeforeFlat_) {
        w->resize(w->width(), *heightBeforeFlat_);
        heightBeforeFlat_.reset();
    }
}

// Again whenever the area's width changes (a panel shown or closed beside it).
bool MapArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Resize && heightBeforeFlat_
        && static_cast<QResizeEvent*>(event)->oldSize().width() != width())
        QTimer::singleShot(0, this, &MapArea::fitFlatMap);
    return QStackedWidget::eventFilter(watched, event);
}

void MapArea::setFixedMapSize(QSize size)
{
    setFixedSize(size);
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->activate();
    frame_->placeGlobe();
}

QImage MapArea::picture() const { return currentWidget()->grab().toImage(); }

QImage MapArea::takePicture()
{
    if (currentWidget() == frame_ && globe_->geometry() == frame_->rect())  // the sphere fills its frame
        if (QImage picture = globe_->takePicture(); !picture.isNull())
            return picture;
    return picture();
}

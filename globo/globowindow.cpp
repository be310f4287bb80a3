#include "globowindow.h"

#include "beammap.h"
#include "feedindicator.h"
#include "globeframe.h"
#include "gridlayer.h"
#include "heardlayer.h"
#include "keytable.h"
#include "labelstyle.h"
#include "layermenu.h"
#include "layerstack.h"
#include "logfollower.h"
#include "logpanel.h"
#include "logsquarestates.h"
#include "longpathlayer.h"
#include "mapinput.h"
#include "messages.h"
#include "navigation.h"
#include "nightlayer.h"
#include "onair.h"
#include "onairsettings.h"
#include "palette.h"
#include "paneldock.h"
#include "pathlayer.h"
#include "placement.h"
#include "pointerstatus.h"
#include "rotatorlayer.h"
#include "rotatorpanel.h"
#include "shippedmap.h"
#include "pathpanel.h"
#include "rotator_client.h"
#include "spotslayer.h"
#include "spotspanel.h"
#include "station.h"
#include "stationfield.h"
#include "tsphaerix.h"
#include "workedlayer.h"

#include <QDateTime>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

GloboWindow::GloboWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(tr("Globo — Grid Locator"));
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(6, 4, 6, 0);
    column->addLayout(makeStationRow(central));
    for (const QString& help :
         {tr("Arraste para girar · roda ou +/− para zoom · setas giram 5° · F mapa plano · L terra · Home vista inicial"),
          tr("G grade de locators · M meridianos e paralelos · N noite · O caminho longo · A mapa de azimutes · clique: DX")}) {
        auto* label = new QLabel(help, central);
        makeQuiet(label);
        column->addWidget(label);
    }
    column->addWidget(makeMapArea(central), 1);
    setCentralWidget(central);

    log_ = new LogFollower(this);
    onAir_ = new OnAir(this);
    logStates_ = std::make_unique<LogSquareStates>(*log_);
    onAir_->setSquareStates(logStates_.get());
    connect(log_, &LogFollower::changed, this, [this] { logStates_->forget(); });
    rotator_ = new RotatorPanel(this);
    makeLayers();
    makePanels();
    makeStatusBar();
    makeMenus();

    connect(qthEdit_, &StationField::stationChanged, this, &GloboWindow::stationsChanged);
    connect(dxEdit_, &StationField::stationChanged, this, &GloboWindow::stationsChanged);
    connect(qthEdit_, &StationField::stationChanged, this, &GloboWindow::centreOnQth);
    for (StationField* edit : {qthEdit_, dxEdit_}) {
        connect(edit, &StationField::refused, this, [this](const QString& reason) { statusBar()->showMessage(reason); });
        connect(edit, &StationField::stationChanged, statusBar(), &QStatusBar::clearMessage);
        connect(edit, &QLineEdit::returnPressed, this, [this] { mapWidget()->setFocus(); });
    }
    connect(centreButton_, &QPushButton::clicked, this, &GloboWindow::centreOnQth);
    connect(beamButton_, &QPushButton::toggled, this, &GloboWindow::setBeamMapShown);
    connect(navigator_, &GlobeNavigator::viewChanged, this, [this] {
        frame_->placeGlobe();
        mapShown();
        pointerStatus_->refresh(stack_->currentWidget() == frame_);
    });
    connect(&minuteTimer_, &QTimer::timeout, this, &GloboWindow::tick);
    wireOnAir();

    useShippedMap();
    beamMap_->setDataFile(globe_->LandShow() ? globe_->Datafilename() : QString());
    globe_->setCalcOnMouseMove(true);
    resize(1180, 700);
    stationsChanged();
    tick();
    minuteTimer_.start(60 * 1000);
}

GloboWindow::~GloboWindow()
{
    // The fields lose focus while they are destroyed; that is no edit to act on.
    qthEdit_->blockSignals(true);
    dxEdit_->blockSignals(true);
    onAir_->setSquareStates(nullptr);  // the log's answer goes before the on-air model
}

// The globe in its frame and the beam-heading map, one of them shown.
QWidget* GloboWindow::makeMapArea(QWidget* parent)
{
    stack_ = new QStackedWidget(parent);
    frame_ = new GlobeFrame(stack_);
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
    beamMap_ = new BeamMap(stack_);
    beamMap_->setObjectName(QStringLiteral("beamMap"));
    stack_->addWidget(frame_);
    stack_->addWidget(beamMap_);
    stack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return stack_;
}

// The row of the two station fields and the buttons beside them.
QLayout* GloboWindow::makeStationRow(QWidget* parent)
{
    auto* row = new QHBoxLayout;
    qthEdit_ = new StationField(parent);
    qthEdit_->setObjectName(QStringLiteral("qthEdit"));
    qthEdit_->setToolTip(tr("Grid Locator da sua estação (QTH)"));
    dxEdit_ = new StationField(parent);
    dxEdit_->setObjectName(QStringLiteral("dxEdit"));
    dxEdit_->setToolTip(tr("Grid Locator da outra estação (DX)"));
    for (StationField* edit : {qthEdit_, dxEdit_})
        edit->setPlaceholderText(tr("ex.: GG66qs"));
    centreButton_ = new QPushButton(tr("Centrar no QTH"), parent);
    centreButton_->setObjectName(QStringLiteral("centreButton"));
    beamButton_ = new QPushButton(tr("Mapa de azimutes"), parent);
    beamButton_->setObjectName(QStringLiteral("beamButton"));
    beamButton_->setCheckable(true);
    beamButton_->setToolTip(tr("Mapa azimutal equidistante centrado no QTH (A)"));
    auto* qthLabel = new QLabel(tr("&QTH:"), parent);
    qthLabel->setBuddy(qthEdit_);
    auto* dxLabel = new QLabel(tr("&DX:"), parent);
    dxLabel->setBuddy(dxEdit_);
    for (QWidget* w : std::initializer_list<QWidget*>{qthLabel, qthEdit_, nullptr, dxLabel, dxEdit_, nullptr, centreButton_, beamButton_})
        w ? row->addWidget(w) : row->addSpacing(12);
    row->addStretch(1);
    return row;
}

// The layers, bottom first: night and the log's squares under the grids, the paths
// and markers over them, the stations heard on top.
void GloboWindow::makeLayers()
{
    layers_ = new LayerStack(this);
    night_ = new NightLayer(this);
    grid_ = new GridLayer(this);
    longPath_ = new LongPathLayer(this);
    auto* rotatorLayer = new RotatorLayer(*globe_, this);
    for (MapLayer* layer : std::initializer_list<MapLayer*>{
             night_, new WorkedLayer(log_, this), grid_, longPath_, new PathLayer(*globe_, this),
             new SpotsLayer(onAir_, this), new HeardLayer(onAir_, grid_, this), rotatorLayer})
        layers_->add(layer);

    // First of the drawings over the globe: the layers lie under every line drawn later.
    connect(globe_, &TSphaerix::OnPaint, this, [this](QPainter* painter) { layers_->paint(*painter, GlobeProjector(*globe_)); });
    beamMap_->overlay = [this](QPainter& painter, const sphaerix::AzimuthalView& view) { layers_->paintBeam(painter, view); };
    connect(layers_, &LayerStack::changed, globe_, qOverload<>(&QWidget::update));
    connect(layers_, &LayerStack::changed, beamMap_, qOverload<>(&QWidget::update));
    connect(night_, &MapLayer::shownChanged, this, &GloboWindow::tick);
    connect(longPath_, &MapLayer::shownChanged, beamMap_, &BeamMap::setLongPathShown);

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
        connect(input, &MapInput::pointClicked, this, &GloboWindow::pickDx);

    keys_ = new KeyTable(layerKeys(*layers_), this);
    keys_->add({{Qt::Key_L, [this] { globe_->setLandShow(!globe_->LandShow()); }},
                {Qt::Key_C, [this] { centreOnQth(); }},
                {Qt::Key_A, [this] { setBeamMapShown(!beamMapShown()); }}});
    keys_->watch(globe_);
    keys_->watch(beamMap_);
    connect(rotator_, &RotatorPanel::reportedAzimuthChanged, this, [this, rotatorLayer](std::optional<int> azimuth) {
        rotatorLayer->setHeading(azimuth);
        beamMap_->setExtraBearing(azimuth ? std::optional<double>(*azimuth) : std::nullopt);
    });
}

void GloboWindow::makePanels()
{
    pathPanel_ = new PathPanel(this);
    addPanelDock(this, pathPanel_, tr("Caminho e sol"), "pathDock");
    addPanelDock(this, rotator_, tr("Rotor"), "rotatorDock");
    logPanel_ = new LogPanel(log_, this);
    logPanel_->setObjectName(QStringLiteral("logPanel"));
    addPanelDock(this, logPanel_, tr("Log"), "logDock");
    spotsPanel_ = new SpotsPanel(this);
    spotsPanel_->setObjectName(QStringLiteral("spotsPanel"));
    onAirSettings_ = new OnAirSettings(onAir_, spotsPanel_, this);
    onAirSettings_->setObjectName(QStringLiteral("onAirSettings"));
    addPanelDock(this, onAirSettings_, tr("WSJT-X e cluster"), "onAirSettingsDock");
    onAirDock_ = addPanelDock(this, spotsPanel_, tr("No ar"), "spotsDock", Qt::BottomDockWidgetArea, PanelScroll::None);
    onAirDock_->hide();  // until a feed is switched on or something is heard
}

void GloboWindow::makeStatusBar()
{
    // Watches the globe's pointer before the navigator does.
    pointerStatus_ = new PointerStatus(globe_, this);
    statusBar()->addWidget(pointerStatus_, 1);
    statusBar()->addPermanentWidget(rotator_->statusLabel());
    auto* logStatus = new QLabel(this);
    logStatus->setObjectName(QStringLiteral("logStatus"));
    statusBar()->addPermanentWidget(logStatus);
    connect(log_, &LogFollower::statusChanged, logStatus, &QLabel::setText);
    // Each feed's state, in sight whatever message passes through the bar.
    const auto addFeed = [this](const QString& name, QObject* feed, const char* id) {
        auto* indicator = new FeedIndicator(name, feed, this);
        indicator->setObjectName(QLatin1String(id));
        statusBar()->addPermanentWidget(indicator);
    };
    addFeed(tr("WSJT-X"), onAir_->listener(), "wsjtxFeed");
    addFeed(tr("Cluster"), onAir_->cluster(), "clusterFeed");
    addFeed(tr("Rotor"), rotator_->client(), "rotatorFeed");
    addFeed(tr("Log"), log_, "logFeed");
    connect(globe_, &TSphaerix::OnMouseMove, pointerStatus_, &PointerStatus::showGlobePoint);
    connect(beamMap_, &BeamMap::pointerAt, pointerStatus_, &PointerStatus::showMapPoint);
    pointerStatus_->addition = [this](globo::LatLon point) { return layers_->describe(point); };
}

void GloboWindow::makeMenus()
{
    addLayerMenu(menuBar(), *layers_, tr("&Mapa"));
    QMenu* panels = menuBar()->addMenu(tr("Pai&néis"));
    for (QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        panels->addAction(dock->toggleViewAction());
}

// Heard stations and spots: listed in the panel, whose pointed spot shows its path;
// WSJT-X's own grid becomes the QTH if none is set; the panel appears once something is on the air.
void GloboWindow::wireOnAir()
{
    connect(onAir_, &OnAir::countryFileProblem, spotsPanel_, &SpotsPanel::setNote);
    const auto showSpots = [this] { spotsPanel_->showSpots(onAir_->spots(), qthEdit_->station()); };
    connect(spotsPanel_, &SpotsPanel::spotPointed, onAir_, &OnAir::setPanelSpot);
    connect(onAir_, &OnAir::spotsChanged, this, showSpots);
    connect(qthEdit_, &StationField::stationChanged, this, showSpots);
    connect(onAir_, &OnAir::dxChosen, this, &GloboWindow::setDx);
    connect(onAir_, &OnAir::qthReported, this, [this](const QString& locator) {
        if (qth().isEmpty())
            setQth(locator);
    });
    connect(onAir_, &OnAir::statusMessage, this, [this](const QString& message) { statusBar()->showMessage(message.left(200), 8000); });
    connect(spotsPanel_, &SpotsPanel::spotChosen, this, [this](const QString&, const QString& locator) { setDx(locator); });
    connect(spotsPanel_, &SpotsPanel::bandChanged, onAir_, &OnAir::setSpotsBand);
    connect(spotsPanel_, &SpotsPanel::followChanged, onAir_, &OnAir::setFollowWsjtx);
    // Once, so that a panel the user closed stays closed.
    const auto appear = [this] {
        if (!std::exchange(onAirAppeared_, true))
            onAirDock_->show();
    };
    connect(onAir_->listener(), &WsjtxListener::listeningChanged, this, [appear](bool on) { if (on) appear(); });
    connect(onAir_->cluster(), &ClusterClient::connectedChanged, this, [appear](bool on) { if (on) appear(); });
    connect(onAir_, &OnAir::changed, this, [this, appear] {
        if (!onAir_->heard().Stations().empty() || !onAir_->spots().All().empty())
            appear();
    });
}

// Without a map the globe still turns and shows the stations, without land.
void GloboWindow::useShippedMap()
{
    const sphaerix::MapSearch search = sphaerix::FindShippedMap();
    if (search.found.empty()) {
        globe_->setLandShow(false);
        messages::plain(sphaerix::MapSearchMessage(search));
        return;
    }
    globe_->setDatafilename(QFile::decodeName(search.found.c_str()));
}

void GloboWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    frame_->placeGlobe();  // the flat map may have been set without the navigator
    // Laid out but not yet on the screen: the globe composed now makes the first frame complete.
    if (stack_->currentWidget() == frame_)
        globe_->setActive(true);
    QTimer::singleShot(0, this, &GloboWindow::mapShown);  // once the layout has its sizes
    if (!focusedOnce_) {
        focusedOnce_ = true;
        mapWidget()->setFocus();
    }
}

QWidget* GloboWindow::mapWidget() const { return stack_->currentWidget() == beamMap_ ? static_cast<QWidget*>(beamMap_) : globe_; }

bool GloboWindow::setQth(const QString& locator) { return qthEdit_->take(locator); }
bool GloboWindow::setDx(const QString& locator) { return dxEdit_->take(locator); }
QString GloboWindow::qth() const { return qthEdit_->locator(); }
QString GloboWindow::dx() const { return dxEdit_->locator(); }

void GloboWindow::stationsChanged()
{
    const std::optional<globo::LatLon> qth = qthEdit_->station(), dx = dxEdit_->station();
    if (qth) {
        globe_->setMyLat(static_cast<double>(qth->lat));
        globe_->setMyLong(static_cast<double>(qth->lon));
    }
    centreButton_->setEnabled(qth.has_value());
    rotator_->setStations(qth, dx);
    pointerStatus_->setQth(qth);
    pathPanel_->showPath(qth, dx);
    layers_->setStations({qth, dx});
    beamMap_->setCentre(qth);
    beamMap_->setDx(dx);
    pathPanel_->showSunTimes(qth, dx, utc());
}

void GloboWindow::centreOnQth()
{
    const std::optional<globo::LatLon> qth = qthEdit_->station();
    if (!qth)
        return;
    navigator_->turnBy(static_cast<int>(std::lrint(qth->lon)) - globe_->RotateY(),
                       static_cast<int>(-std::lrint(qth->lat)) - globe_->RotateX());
}

void GloboWindow::restoreView() { navigator_->goHome(); }

void GloboWindow::rememberStartingView() { navigator_->setHome(viewOf(*globe_)); }

void GloboWindow::setUtc(std::optional<globo::UtcSeconds> utc)
{
    fixedUtc_ = utc;
    tick();
}

globo::UtcSeconds GloboWindow::utc() const { return fixedUtc_ ? *fixedUtc_ : QDateTime::currentSecsSinceEpoch(); }

void GloboWindow::tick()
{
    const globo::LatLon sun = globo::SubsolarPoint(utc());
    night_->setSubsolar(sun);
    beamMap_->setSubsolar(night_->shown() ? std::optional(sun) : std::nullopt);
    pathPanel_->showSunTimes(qthEdit_->station(), dxEdit_->station(), utc());
}

void GloboWindow::setGridShown(bool shown) { grid_->setGridShown(shown); }
void GloboWindow::setGraticuleShown(bool shown) { grid_->setGraticuleShown(shown); }
void GloboWindow::setNightShown(bool shown) { night_->setShown(shown); }
void GloboWindow::setLongPathShown(bool shown) { longPath_->setShown(shown); }
bool GloboWindow::gridShown() const { return grid_->gridShown(); }
bool GloboWindow::graticuleShown() const { return grid_->graticuleShown(); }
bool GloboWindow::nightShown() const { return night_->shown(); }
bool GloboWindow::longPathShown() const { return longPath_->shown(); }
bool GloboWindow::beamMapShown() const { return stack_->currentWidget() == beamMap_; }

void GloboWindow::setBeamMapShown(bool shown)
{
    const bool hadFocus = mapWidget()->hasFocus();
    stack_->setCurrentWidget(shown ? static_cast<QWidget*>(beamMap_) : frame_);
    beamButton_->setChecked(shown);
    if (hadFocus || beamButton_->hasFocus())
        mapWidget()->setFocus();
    mapShown();
}

void GloboWindow::pickDx(globo::LatLon point)
{
    const int chars = dxEdit_->locator().isEmpty() ? 6 : int(dxEdit_->locator().size());
    dxEdit_->take(QString::fromStdString(globo::LocatorAt(point, chars)));
}

void GloboWindow::mapShown()
{
    const bool flat = !beamMapShown() && globe_->Flat();
    pointerStatus_->setShownMap(beamMapShown() ? PointerStatus::Map::Beam
                                : flat        ? PointerStatus::Map::Flat
                                              : PointerStatus::Map::Globe);
    // The flat map is twice as wide as high: the window's height follows, so no empty
    // bands lie above and below it. A map area of fixed size (a picture) stays.
    if (!isVisible() || isMaximized() || isFullScreen() || stack_->minimumSize() == stack_->maximumSize())
        return;
    if (flat && !heightBeforeFlat_) {
        const int change = stack_->width() / 2 - stack_->height();
        if (change < 0) {
            heightBeforeFlat_ = height();
            resize(width(), height() + change);
        }
    } else if (!flat && heightBeforeFlat_) {
        resize(width(), *heightBeforeFlat_);
        heightBeforeFlat_.reset();
    }
}

void GloboWindow::setMapAreaSize(QSize size)
{
    stack_->setFixedSize(size);
    centralWidget()->layout()->activate();
    frame_->placeGlobe();
}

QImage GloboWindow::mapPicture() const { return stack_->currentWidget()->grab().toImage(); }

QImage GloboWindow::takeMapPicture()
{
    if (stack_->currentWidget() == frame_ && globe_->geometry() == frame_->rect())  // the sphere fills its frame
        if (QImage picture = globe_->takePicture(); !picture.isNull())
            return picture;
    return mapPicture();
}

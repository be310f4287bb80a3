#include "globowindow.h"

#include "beammap.h"
#include "beamwedgelayer.h"
#include "gps_client.h"
#include "gpsfeature.h"
#include "gpspanel.h"
#include "feedindicator.h"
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
#include "maparea.h"
#include "navigation.h"
#include "nightlayer.h"
#include "onair.h"
#include "onairsettings.h"
#include "paneldock.h"
#include "rosterfeature.h"
#include "rosterpanel.h"
#include "rosterwatch.h"
#include "pathlayer.h"
#include "pathpanel.h"
#include "placement.h"
#include "prefault.h"
#include "rig_client.h"
#include "rigfeature.h"
#include "rigpanel.h"
#include "pointerstatus.h"
#include "rotatorlayer.h"
#include "rotatorpanel.h"
#include "rotator_client.h"
#include "spotslayer.h"
#include "spotspanel.h"
#include "station.h"
#include "stationbar.h"
#include "stationfield.h"
#include "tsphaerix.h"
#include "workedlayer.h"

#include <QDateTime>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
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
    stations_ = new StationBar(central);
    column->addWidget(stations_);
    for (const QString& help :
         {tr("Arraste para girar · roda ou +/− para zoom · setas giram 5° · F mapa plano · L terra · Home vista inicial"),
          tr("G grade de locators · M meridianos e paralelos · N noite · O caminho longo · A mapa de azimutes · clique: DX")}) {
        auto* label = new QLabel(help, central);
        makeQuiet(label);
        column->addWidget(label);
    }
    layers_ = new LayerStack(this);
    map_ = new MapArea(layers_, central);
    column->addWidget(map_, 1);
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
    wireStations();
    wireOnAir();
    wireRig();

    map_->useShippedMap();
    globe()->setCalcOnMouseMove(true);
    resize(QSize(1280, 800).boundedTo(screen()->availableSize() * 0.95));
    stationsChanged();
    tick();
    connect(&minuteTimer_, &QTimer::timeout, this, &GloboWindow::tick);
    minuteTimer_.start(60 * 1000);
}

GloboWindow::~GloboWindow()
{
    // The fields lose focus while they are destroyed; that is no edit to act on.
    stations_->qthEdit()->blockSignals(true);
    stations_->dxEdit()->blockSignals(true);
    onAir_->setSquareStates(nullptr);  // the log's answer goes before the on-air model
}

TSphaerix* GloboWindow::globe() const { return map_->globe(); }
BeamMap* GloboWindow::beamMap() const { return map_->beamMap(); }
GlobeNavigator* GloboWindow::navigator() const { return map_->navigator(); }
MapInput* GloboWindow::globeInput() const { return map_->globeInput(); }

// The layers, bottom first: night and the log's squares under the grids, the paths
// and markers over them, the stations heard and the rotator's heading on top.
void GloboWindow::makeLayers()
{
    night_ = new NightLayer(this);
    grid_ = new GridLayer(this);
    longPath_ = new LongPathLayer(this);
    auto* rotatorLayer = new RotatorLayer(*globe(), this);
    beamWedge_ = new BeamWedgeLayer(onAir_, this);
    beamWedge_->setShown(false);
    auto* spots = new SpotsLayer(onAir_, grid_, this);
    for (MapLayer* layer : std::initializer_list<MapLayer*>{
             night_, new WorkedLayer(log_, this), grid_, beamWedge_, longPath_, new PathLayer(*globe(), this),
             spots, new HeardLayer(onAir_, grid_, spots, this), rotatorLayer})
        layers_->add(layer);
    connect(night_, &MapLayer::shownChanged, this, &GloboWindow::tick);
    connect(longPath_, &MapLayer::shownChanged, beamMap(), &BeamMap::setLongPathShown);
    connect(rotator_, &RotatorPanel::reportedAzimuthChanged, this, [this, rotatorLayer](std::optional<int> azimuth) {
        rotatorLayer->setHeading(azimuth);
        beamWedge_->setHeading(azimuth ? std::optional<double>(*azimuth) : std::nullopt);
        beamMap()->setExtraBearing(azimuth ? std::optional<double>(*azimuth) : std::nullopt);
    });

    keys_ = new KeyTable(layerKeys(*layers_), this);
    keys_->add({{Qt::Key_L, [this] { globe()->setLandShow(!globe()->LandShow()); }},
                {Qt::Key_C, [this] { centreOnQth(); }},
                {Qt::Key_A, [this] { setBeamMapShown(!beamMapShown()); }}});
    keys_->watch(globe());
    keys_->watch(beamMap());
}

// The path beside the map; the rotator, the log, the feeds' settings and what is on
// the air in tabs below it, so that the map keeps the window's height.
void GloboWindow::makePanels()
{
    pathPanel_ = new PathPanel(this);
    QDockWidget* pathDock = addPanelDock(this, pathPanel_, tr("Caminho e sol"), "pathDock");
    QDockWidget* rotatorDock = addPanelDock(this, rotator_, tr("Rotor"), "rotatorDock");
    rig_ = new RigFeature(this, onAir_);
    gps_ = new GpsFeature(this);
    logPanel_ = new LogPanel(log_, this);
    logPanel_->setObjectName(QStringLiteral("logPanel"));
    QDockWidget* logDock = addPanelDock(this, logPanel_, tr("Log"), "logDock");
    spotsPanel_ = new SpotsPanel(this);
    spotsPanel_->setObjectName(QStringLiteral("spotsPanel"));
    onAirSettings_ = new OnAirSettings(onAir_, spotsPanel_, this);
    onAirSettings_->setObjectName(QStringLiteral("onAirSettings"));
    QDockWidget* feedsDock = addPanelDock(this, onAirSettings_, tr("Conexões"), "onAirSettingsDock");
    onAirDock_ = addPanelDock(this, spotsPanel_, tr("No ar"), "spotsDock", Qt::RightDockWidgetArea, PanelScroll::None);
    for (QDockWidget* tab : {rig_->dock(), gps_->dock(), logDock, feedsDock, onAirDock_})
        tabifyDockWidget(rotatorDock, tab);
    rotatorDock->raise();
    onAirDock_->hide();  // until something is heard or a feed is switched on
    resizeDocks({pathDock, rotatorDock}, {1, 1}, Qt::Vertical);
    roster_ = new RosterFeature(this, onAir_);
}

void GloboWindow::makeStatusBar()
{
    // Watches the globe's pointer before the navigator does.
    pointerStatus_ = new PointerStatus(globe(), this);
    statusBar()->addWidget(pointerStatus_, 1);
    statusBar()->addPermanentWidget(rotator_->statusLabel());
    auto* logStatus = new QLabel(this);
    logStatus->setObjectName(QStringLiteral("logStatus"));
    statusBar()->addPermanentWidget(logStatus);
    connect(log_, &LogFollower::statusChanged, logStatus, &QLabel::setText);
    connect(log_, &LogFollower::changed, logStatus, [this, logStatus] { logStatus->setToolTip(log_->faultsText()); });
    // Each feed's state, in sight whatever message passes through the bar.
    const auto addFeed = [this](const QString& name, QObject* feed, const char* id) {
        auto* indicator = new FeedIndicator(name, feed, this);
        indicator->setObjectName(QLatin1String(id));
        statusBar()->addPermanentWidget(indicator);
    };
    addFeed(tr("WSJT-X"), onAir_->listener(), "wsjtxFeed");
    addFeed(tr("Cluster"), onAir_->cluster(), "clusterFeed");
    addFeed(tr("Rotor"), rotator_->client(), "rotatorFeed");
    addFeed(tr("Rádio"), rigPanel()->client(), "rigFeed");
    addFeed(tr("GPS"), gpsPanel()->client(), "gpsFeed");
    addFeed(tr("Log"), log_, "logFeed");
    connect(globe(), &TSphaerix::OnMouseMove, pointerStatus_, &PointerStatus::showGlobePoint);
    connect(beamMap(), &BeamMap::pointerAt, pointerStatus_, &PointerStatus::showMapPoint);
    pointerStatus_->addition = [this](globo::LatLon point) { return layers_->describe(point); };
    connect(map_, &MapArea::shownMapChanged, this, [this] {
        pointerStatus_->setShownMap(beamMapShown()      ? PointerStatus::Map::Beam
                                    : map_->flatShown() ? PointerStatus::Map::Flat
                                                        : PointerStatus::Map::Globe);
    });
    connect(navigator(), &GlobeNavigator::viewChanged, this, [this] { pointerStatus_->refresh(!beamMapShown()); });
}

void GloboWindow::makeMenus()
{
    addLayerMenu(menuBar(), *layers_, tr("&Mapa"));
    QMenu* panels = menuBar()->addMenu(tr("Pai&néis"));
    for (QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        panels->addAction(dock->toggleViewAction());
}

// The two stations: typed, refused with the reason, or picked with a click on the map.
void GloboWindow::wireStations()
{
    for (StationField* edit : {stations_->qthEdit(), stations_->dxEdit()}) {
        connect(edit, &StationField::stationChanged, this, &GloboWindow::stationsChanged);
        connect(edit, &StationField::refused, this, [this](const QString& reason) { statusBar()->showMessage(reason); });
        connect(edit, &StationField::stationChanged, statusBar(), &QStatusBar::clearMessage);
        connect(edit, &QLineEdit::returnPressed, this, [this] { map_->mapWidget()->setFocus(); });
    }
    connect(stations_->qthEdit(), &StationField::stationChanged, this, &GloboWindow::centreOnQth);
    connect(stations_->centreButton(), &QPushButton::clicked, this, &GloboWindow::centreOnQth);
    connect(stations_->beamButton(), &QPushButton::toggled, this, &GloboWindow::setBeamMapShown);
    connect(map_, &MapArea::pointClicked, this, &GloboWindow::pickDx);
}

// Heard stations and spots: listed in the panel, whose pointed spot shows its path;
// WSJT-X's own grid becomes the QTH if none is set; the panel appears once something is
// heard, the cluster answers or the user switches a feed on.
void GloboWindow::wireOnAir()
{
    connect(onAir_, &OnAir::countryFileProblem, spotsPanel_, &SpotsPanel::setNote);
    const auto showSpots = [this] { spotsPanel_->showSpots(onAir_->spots(), stations_->qthEdit()->station()); };
    connect(spotsPanel_, &SpotsPanel::spotPointed, onAir_, &OnAir::setPanelSpot);
    connect(onAir_, &OnAir::spotsChanged, this, showSpots);
    connect(stations_->qthEdit(), &StationField::stationChanged, this, showSpots);
    connect(onAir_, &OnAir::dxChosen, this, &GloboWindow::setDx);
    connect(onAir_, &OnAir::qthReported, this, [this](const QString& locator) {
        if (qth().isEmpty())
            setQth(locator);
    });
    connect(onAir_, &OnAir::statusMessage, this, &GloboWindow::showFeedMessage);
    connect(roster_, &RosterFeature::statusMessage, this, &GloboWindow::showFeedMessage);
    connect(roster_, &RosterFeature::stationChosen, this, &GloboWindow::setDx);
    connect(log_, &LogFollower::changed, roster_->watch(), &RosterWatch::schedule);
    connect(spotsPanel_, &SpotsPanel::spotChosen, this, [this](const QString&, const QString& locator) { setDx(locator); });
    connect(spotsPanel_, &SpotsPanel::bandChanged, onAir_, &OnAir::setSpotsBand);
    connect(spotsPanel_, &SpotsPanel::followChanged, onAir_, &OnAir::setFollowWsjtx);
    // Once, so that a panel the user closed stays closed.
    const auto appear = [this] {
        if (std::exchange(onAirAppeared_, true))
            return;
        onAirDock_->show();
        onAirDock_->raise();
        roster_->dock()->show();
    };
    connect(onAirSettings_, &OnAirSettings::feedSwitchedOn, this, appear);
    connect(onAir_->cluster(), &ClusterClient::connectedChanged, this, [appear](bool on) { if (on) appear(); });
    connect(onAir_, &OnAir::changed, this, [this, appear] {
        if (!onAir_->heard().Stations().empty() || !onAir_->spots().All().empty())
            appear();
    });
}

// The rig: a spot clicked in the list tunes it too; the panels follow its band.
// The QTH from the GPS.
void GloboWindow::wireRig()
{
    connect(spotsPanel_, &SpotsPanel::spotClicked, rigPanel(), &RigPanel::tuneToSpot);
    connect(rig_, &RigFeature::statusMessage, this, &GloboWindow::showFeedMessage);
    connect(rig_, &RigFeature::bandToFollow, spotsPanel_, &SpotsPanel::setBand);
    connect(rig_, &RigFeature::bandToFollow, logPanel_, &LogPanel::setBand);
    connect(rig_, &RigFeature::bandToFollow, roster_->panel(), &RosterPanel::setBand);
    connect(rigPanel(), &RigPanel::beamWidthChanged, beamWedge_, &BeamWedgeLayer::setWidth);
    connect(gps_, &GpsFeature::qthFound, this, [this](const QString& locator) {
        if (locator != qth())
            setQth(locator);
    });
    connect(gps_, &GpsFeature::statusMessage, this,
            [this](const QString& message, int milliseconds) { statusBar()->showMessage(message.left(200), milliseconds); });
}

void GloboWindow::showFeedMessage(const QString& message) { statusBar()->showMessage(message.left(200), 8000); }

RigPanel* GloboWindow::rigPanel() const { return rig_->panel(); }
GpsPanel* GloboWindow::gpsPanel() const { return gps_->panel(); }

void GloboWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        prefaultBackingStore(this);
    map_->windowShown();
    if (!std::exchange(focusedOnce_, true))
        map_->mapWidget()->setFocus();
}

bool GloboWindow::setQth(const QString& locator) { return stations_->qthEdit()->take(locator); }
bool GloboWindow::setDx(const QString& locator) { return stations_->dxEdit()->take(locator); }
QString GloboWindow::qth() const { return stations_->qthEdit()->locator(); }
QString GloboWindow::dx() const { return stations_->dxEdit()->locator(); }

void GloboWindow::stationsChanged()
{
    const std::optional<globo::LatLon> qth = stations_->qthEdit()->station(), dx = stations_->dxEdit()->station();
    if (qth) {
        globe()->setMyLat(static_cast<double>(qth->lat));
        globe()->setMyLong(static_cast<double>(qth->lon));
    }
    stations_->centreButton()->setEnabled(qth.has_value());
    rotator_->setStations(qth, dx);
    pointerStatus_->setQth(qth);
    roster_->panel()->setQth(qth);
    pathPanel_->showPath(qth, dx);
    layers_->setStations({qth, dx});
    beamMap()->setCentre(qth);
    beamMap()->setDx(dx);
    pathPanel_->showSunTimes(qth, dx, utc());
}

void GloboWindow::centreOnQth()
{
    const std::optional<globo::LatLon> qth = stations_->qthEdit()->station();
    if (!qth)
        return;
    navigator()->turnBy(static_cast<int>(std::lrint(qth->lon)) - globe()->RotateY(),
                        static_cast<int>(-std::lrint(qth->lat)) - globe()->RotateX());
}

void GloboWindow::restoreView() { navigator()->goHome(); }
void GloboWindow::rememberStartingView() { navigator()->setHome(viewOf(*globe())); }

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
    beamMap()->setSubsolar(night_->shown() ? std::optional(sun) : std::nullopt);
    pathPanel_->showSunTimes(stations_->qthEdit()->station(), stations_->dxEdit()->station(), utc());
}

void GloboWindow::setGridShown(bool shown) { grid_->setGridShown(shown); }
void GloboWindow::setGraticuleShown(bool shown) { grid_->setGraticuleShown(shown); }
void GloboWindow::setNightShown(bool shown) { night_->setShown(shown); }
void GloboWindow::setLongPathShown(bool shown) { longPath_->setShown(shown); }
bool GloboWindow::gridShown() const { return grid_->gridShown(); }
bool GloboWindow::graticuleShown() const { return grid_->graticuleShown(); }
bool GloboWindow::nightShown() const { return night_->shown(); }
bool GloboWindow::longPathShown() const { return longPath_->shown(); }
bool GloboWindow::beamMapShown() const { return map_->beamMapShown(); }

void GloboWindow::setBeamMapShown(bool shown)
{
    const bool buttonFocused = stations_->beamButton()->hasFocus();
    map_->setBeamMapShown(shown);
    stations_->beamButton()->setChecked(shown);
    if (buttonFocused)
        map_->mapWidget()->setFocus();
}

void GloboWindow::pickDx(globo::LatLon point)
{
    const QString now = dx();
    setDx(QString::fromStdString(globo::LocatorAt(point, now.isEmpty() ? 6 : int(now.size()))));
}

void GloboWindow::setMapAreaSize(QSize size) { map_->setFixedMapSize(size); }
QImage GloboWindow::mapPicture() const { return map_->picture(); }
QImage GloboWindow::takeMapPicture() { return map_->takePicture(); }

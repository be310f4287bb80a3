#include "globowindow.h"

#include "beammap.h"
#include "globeframe.h"
#include "keytable.h"
#include "labelstyle.h"
#include "loglayer.h"
#include "logpanel.h"
#include "mapclick.h"
#include "messages.h"
#include "navigation.h"
#include "logsquarestates.h"
#include "onair.h"
#include "onairclicks.h"
#include "onairsettings.h"
#include "countrytable.h"
#include "palette.h"
#include "pathoverlay.h"
#include "placement.h"
#include "pointerstatus.h"
#include "rotatorpanel.h"
#include "shippedmap.h"
#include "sidepanel.h"
#include "spotspanel.h"
#include "station.h"
#include "stationfield.h"
#include "tsphaerix.h"

#include <QDateTime>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int kPathPoints = 361;
} // namespace

GloboWindow::GloboWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(tr("Globo — Grid Locator"));

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->addLayout(makeStationRow(central));
    auto* keyColumn = new QVBoxLayout;
    keyColumn->setSpacing(0);
    auto* keyHelp = new QLabel(tr("Arraste para girar · roda ou +/− para zoom · setas giram 5° · F mapa plano · L terra · Home vista inicial"), central);
    auto* moreKeyHelp = new QLabel(tr("G grade de locators · M meridianos e paralelos · N noite · O caminho longo · A mapa de azimutes · clique: DX"), central);
    for (QLabel* label : {keyHelp, moreKeyHelp}) {
        makeQuiet(label);
        keyColumn->addWidget(label);
    }
    column->addLayout(keyColumn);

    auto* body = new QHBoxLayout;
    stack_ = new QStackedWidget(central);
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
    // First of the drawings over the globe: night and grids lie under every line drawn later.
    connect(globe_, &TSphaerix::OnPaint, this, &GloboWindow::paintOverlays);
    navigator_ = new GlobeNavigator(globe_);
    beamMap_ = new BeamMap(stack_);
    beamMap_->setObjectName(QStringLiteral("beamMap"));
    stack_->addWidget(frame_);
    stack_->addWidget(beamMap_);
    stack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    body->addWidget(stack_, 1);

    sidePanel_ = new SidePanel(central);
    rotator_ = new RotatorPanel(globe_, central);
    sidePanel_->addSection(rotator_);
    log_ = new LogLayer(this);
    logPanel_ = new LogPanel(log_, central);
    logPanel_->setObjectName(QStringLiteral("logPanel"));
    sidePanel_->addSection(logPanel_);
    onAir_ = new OnAir(this);
    logStates_ = std::make_unique<LogSquareStates>(*log_);
    onAir_->setSquareStates(logStates_.get());
    auto* spotsDock = new QDockWidget(tr("No ar"), this);
    spotsDock->setObjectName(QStringLiteral("spotsDock"));
    spotsDock->setFeatures(QDockWidget::DockWidgetMovable);
    spotsPanel_ = new SpotsPanel(spotsDock);
    spotsPanel_->setObjectName(QStringLiteral("spotsPanel"));
    spotsDock->setWidget(spotsPanel_);
    onAirSettings_ = new OnAirSettings(onAir_, spotsPanel_, central);
    onAirSettings_->setObjectName(QStringLiteral("onAirSettings"));
    sidePanel_->addSection(onAirSettings_);
    addDockWidget(Qt::RightDockWidgetArea, spotsDock);
    body->addWidget(sidePanel_);
    column->addLayout(body, 1);
    setCentralWidget(central);

    // Watches the globe's pointer before the navigator does.
    pointerStatus_ = new PointerStatus(globe_, this);
    statusBar()->addWidget(pointerStatus_, 1);
    statusBar()->addPermanentWidget(rotator_->statusLabel());
    logStatus_ = new QLabel(this);
    logStatus_->setObjectName(QStringLiteral("logStatus"));
    statusBar()->addPermanentWidget(logStatus_);

    keys_ = new KeyTable(
        {
            {Qt::Key_L, [this] { globe_->setLandShow(!globe_->LandShow()); }},
            {Qt::Key_C, [this] { centreOnQth(); }},
            {Qt::Key_G, [this] { setGridShown(!grid_.showGrid); }},
            {Qt::Key_M, [this] { setGraticuleShown(!grid_.showGraticule); }},
            {Qt::Key_N, [this] { setNightShown(!night_.show); }},
            {Qt::Key_A, [this] { setBeamMapShown(!beamMapShown()); }},
            {Qt::Key_O, [this] { setLongPathShown(!longPath_.show); }},
        },
        this);
    keys_->watch(globe_);
    keys_->watch(beamMap_);

    connect(qthEdit_, &StationField::stationChanged, this, &GloboWindow::stationsChanged);
    connect(dxEdit_, &StationField::stationChanged, this, &GloboWindow::stationsChanged);
    connect(qthEdit_, &StationField::stationChanged, this, &GloboWindow::centreOnQth);
    for (StationField* edit : {qthEdit_, dxEdit_}) {
        connect(edit, &StationField::refused, this, [this](const QString& reason) { statusBar()->showMessage(reason); });
        connect(edit, &StationField::stationChanged, statusBar(), &QStatusBar::clearMessage);
    }
    auto* globeClick = new MapClick(globe_, [this](QPointF at) { return GlobeProjector(*globe_).fromPixel(at); });
    auto* beamClick = new MapClick(beamMap_, [this](QPointF at) -> std::optional<globo::LatLon> {
        long double lat, lon;
        if (!beamMap_->view().fromPixel(at.x(), at.y(), lat, lon))
            return std::nullopt;
        return globo::LatLon{lat, lon};
    });
    for (MapClick* click : {globeClick, beamClick})
        connect(click, &MapClick::clicked, this, &GloboWindow::pickDx);
    for (StationField* edit : {qthEdit_, dxEdit_})
        connect(edit, &QLineEdit::returnPressed, this, [this] { mapWidget()->setFocus(); });
    connect(centreButton_, &QPushButton::clicked, this, &GloboWindow::centreOnQth);
    connect(beamButton_, &QPushButton::toggled, this, &GloboWindow::setBeamMapShown);
    connect(globe_, &TSphaerix::OnMouseMove, pointerStatus_, &PointerStatus::showGlobePoint);
    connect(navigator_, &GlobeNavigator::viewChanged, this, [this] {
        frame_->placeGlobe();
        mapShown();
        pointerStatus_->refresh(stack_->currentWidget() == frame_);
    });
    connect(beamMap_, &BeamMap::pointerAt, pointerStatus_, &PointerStatus::showMapPoint);
    connect(rotator_, &RotatorPanel::reportedAzimuthChanged, this, [this](std::optional<int> azimuth) {
        beamMap_->setExtraBearing(azimuth ? std::optional<double>(*azimuth) : std::nullopt);
    });
    connect(&minuteTimer_, &QTimer::timeout, this, &GloboWindow::tick);
    // The log's squares: on both maps, in the pointer's readout, its state in the status bar.
    connect(log_, &LogLayer::changed, this, [this] {
        logStates_->forget();
        worked_.setStates(log_->states());
        worked_.ffma = log_->award() == LogLayer::Award::Ffma;
        globe_->update();
        beamMap_->update();
    });
    connect(log_, &LogLayer::statusChanged, logStatus_, &QLabel::setText);
    beamMap_->overlay = [this](QPainter& painter, const sphaerix::AzimuthalView& view) { worked_.paint(painter, view); };
    pointerStatus_->addition = [this](globo::LatLon point) {
        return log_->fileName().isEmpty() ? QString() : worked_.describe(point);
    };
    wireOnAir();

    useShippedMap();
    beamMap_->setDataFile(globe_->LandShow() ? globe_->Datafilename() : QString());
    globe_->setCalcOnMouseMove(true);
    resize(1000, 720);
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
    row->addWidget(qthLabel);
    row->addWidget(qthEdit_);
    row->addSpacing(12);
    row->addWidget(dxLabel);
    row->addWidget(dxEdit_);
    row->addSpacing(12);
    row->addWidget(centreButton_);
    row->addWidget(beamButton_);
    row->addStretch(1);
    return row;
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
    sidePanel_->showPath(qth, dx);
    if (qth && dx)
        path_ = globo::GreatCirclePath(*qth, *dx, kPathPoints);
    else
        path_.clear();
    longPath_.setStations(qth, dx);
    beamMap_->setCentre(qth);
    beamMap_->setDx(dx);
    showSunTimes();
    globe_->update();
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
    night_.setSubsolar(sun);
    beamMap_->setSubsolar(night_.show ? std::optional(sun) : std::nullopt);
    showSunTimes();
    globe_->update();
}

void GloboWindow::showSunTimes() { sidePanel_->showSunTimes(qthEdit_->station(), dxEdit_->station(), utc()); }

void GloboWindow::paintOverlays(QPainter* painter)
{
    const std::optional<globo::LatLon> qth = qthEdit_->station();
    const GlobeProjector projector(*globe_);
    night_.paint(*painter, projector);
    if (!log_->fileName().isEmpty())
        worked_.paint(*painter, projector);
    grid_.paint(*painter, projector, qth, dxEdit_->station());
    longPath_.paint(*painter, projector);
    if (const onair::PlacedSpot* spot = qth ? onAir_->pathSpotPlace() : nullptr)
        paintPath(*painter, projector, globo::GreatCirclePath(*qth, {spot->latitude, spot->longitude}, kPathPoints),
                  QPen(palette::spot, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    paintStations(*painter, *globe_, path_, qth, dxEdit_->station());
    onAir_->paint(*painter, projector);
}

// Heard stations and spots: drawn over the globe, listed in the panel; a click
// on either makes it the DX; the spot pointed at in either shows its path from
// the QTH; WSJT-X's own grid becomes the QTH if none is set.
void GloboWindow::wireOnAir()
{
    new OnAirClicks(globe_, onAir_);
    // The country file places the spots that come without a locator: read (330 kB
    // parsed) when a cluster is first reached, not at start.
    connect(onAir_->cluster(), &ClusterClient::connectedChanged, this, [this, read = false](bool connected) mutable {
        if (!connected || read)
            return;
        read = true;
        QString problem;
        onAir_->setCountryFile(loadCountryFile(&problem));
        if (!problem.isEmpty())
            spotsPanel_->setNote(problem);
    });
    const auto showSpots = [this] { spotsPanel_->showSpots(onAir_->spots(), qthEdit_->station()); };
    connect(onAir_, &OnAir::changed, globe_, qOverload<>(&QWidget::update));
    connect(onAir_, &OnAir::pathSpotChanged, globe_, qOverload<>(&QWidget::update));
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
}

void GloboWindow::setGridShown(bool shown)
{
    grid_.showGrid = shown;
    globe_->update();
}

void GloboWindow::setGraticuleShown(bool shown)
{
    grid_.showGraticule = shown;
    globe_->update();
}

void GloboWindow::setNightShown(bool shown)
{
    night_.show = shown;
    tick();
}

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

void GloboWindow::setLongPathShown(bool shown)
{
    longPath_.show = shown;
    beamMap_->setLongPathShown(shown);
    globe_->update();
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

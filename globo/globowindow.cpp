#include "globowindow.h"

#include "angletext.h"
#include "beammap.h"
#include "distazimuth.h"
#include "locator.h"
#include "globeframe.h"
#include "messages.h"
#include "navigation.h"
#include "palette.h"
#include "pathoverlay.h"
#include "suntimeslabel.h"
#include "placement.h"
#include "rotatorpanel.h"
#include "shippedmap.h"
#include "station.h"
#include "tsphaerix.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int kPathPoints = 361;

QString degreesText(int value) { return QString::number(value) + QStringLiteral("°"); }
} // namespace

GloboWindow::GloboWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(tr("Globo — Grid Locator"));

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);

    auto* stations = new QHBoxLayout;
    qthEdit_ = new QLineEdit(central);
    qthEdit_->setObjectName(QStringLiteral("qthEdit"));
    qthEdit_->setToolTip(tr("Grid Locator da sua estação (QTH)"));
    dxEdit_ = new QLineEdit(central);
    dxEdit_->setObjectName(QStringLiteral("dxEdit"));
    dxEdit_->setToolTip(tr("Grid Locator da outra estação (DX)"));
    for (QLineEdit* edit : {qthEdit_, dxEdit_}) {
        edit->setMaxLength(10);
        edit->setPlaceholderText(tr("ex.: GG66qs"));
        edit->setFixedWidth(110);
    }
    centreButton_ = new QPushButton(tr("Centrar no QTH"), central);
    centreButton_->setObjectName(QStringLiteral("centreButton"));
    beamButton_ = new QPushButton(tr("Mapa de azimutes"), central);
    beamButton_->setObjectName(QStringLiteral("beamButton"));
    beamButton_->setCheckable(true);
    beamButton_->setToolTip(tr("Mapa azimutal equidistante centrado no QTH (A)"));
    auto* qthLabel = new QLabel(tr("&QTH:"), central);
    qthLabel->setBuddy(qthEdit_);
    auto* dxLabel = new QLabel(tr("&DX:"), central);
    dxLabel->setBuddy(dxEdit_);
    stations->addWidget(qthLabel);
    stations->addWidget(qthEdit_);
    stations->addSpacing(12);
    stations->addWidget(dxLabel);
    stations->addWidget(dxEdit_);
    stations->addSpacing(12);
    stations->addWidget(centreButton_);
    stations->addWidget(beamButton_);
    stations->addStretch(1);
    column->addLayout(stations);
    auto* keyColumn = new QVBoxLayout;
    keyColumn->setSpacing(0);
    auto* keys = new QLabel(tr("Arraste para girar · roda ou +/− para zoom · setas giram 5° · F mapa plano · L terra · Home vista inicial"), central);
    auto* moreKeys = new QLabel(tr("G grade de locators · M meridianos e paralelos · N noite · A mapa de azimutes"), central);
    for (QLabel* label : {keys, moreKeys}) {
        label->setStyleSheet(QStringLiteral("color: gray"));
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
    frame_->setGlobe(globe_);
    // First of the drawings over the globe: night and grids lie under every line drawn later.
    connect(globe_, &TSphaerix::OnPaint, this, &GloboWindow::paintOverlays);
    navigator_ = new GlobeNavigator(globe_);
    globe_->installEventFilter(this);
    beamMap_ = new BeamMap(stack_);
    beamMap_->setObjectName(QStringLiteral("beamMap"));
    beamMap_->installEventFilter(this);
    stack_->addWidget(frame_);
    stack_->addWidget(beamMap_);
    stack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    body->addWidget(stack_, 1);

    auto* panel = new QVBoxLayout;
    auto makeFigure = [&](const char* name, const QString& title, QLabel* value = nullptr) {
        auto* heading = new QLabel(title, central);
        heading->setStyleSheet(QStringLiteral("font-weight: bold"));
        if (!value)
            value = new QLabel(QStringLiteral("—"), central);
        value->setObjectName(QLatin1String(name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        panel->addWidget(heading);
        panel->addWidget(value);
        panel->addSpacing(8);
        return value;
    };
    shortPathLabel_ = makeFigure("shortPathLabel", tr("Caminho curto (do QTH)"));
    reversePathLabel_ = makeFigure("reversePathLabel", tr("Azimute reverso (do DX)"));
    longPathLabel_ = makeFigure("longPathLabel", tr("Caminho longo (do QTH)"));
    qthSunLabel_ = new SunTimesLabel(central);
    makeFigure("qthSunLabel", tr("Sol no QTH"), qthSunLabel_);
    dxSunLabel_ = new SunTimesLabel(central);
    makeFigure("dxSunLabel", tr("Sol no DX"), dxSunLabel_);
    rotator_ = new RotatorPanel(globe_, central);
    panel->addWidget(rotator_);
    panel->addStretch(1);
    auto* panelBox = new QWidget(central);
    panelBox->setLayout(panel);
    panelBox->setFixedWidth(190);
    body->addWidget(panelBox);
    column->addLayout(body, 1);
    setCentralWidget(central);

    idleReadout_ = tr("Mova o ponteiro sobre o globo");
    readoutLabel_ = new QLabel(idleReadout_, this);
    readoutLabel_->setObjectName(QStringLiteral("readoutLabel"));
    statusBar()->addWidget(readoutLabel_, 1);
    statusBar()->addPermanentWidget(rotator_->statusLabel());

    connect(qthEdit_, &QLineEdit::editingFinished, this, [this] { setQth(qthEdit_->text()); });
    connect(dxEdit_, &QLineEdit::editingFinished, this, [this] { setDx(dxEdit_->text()); });
    for (QLineEdit* edit : {qthEdit_, dxEdit_})
        connect(edit, &QLineEdit::returnPressed, this, [this] { mapWidget()->setFocus(); });
    connect(centreButton_, &QPushButton::clicked, this, &GloboWindow::centreOnQth);
    connect(beamButton_, &QPushButton::toggled, this, &GloboWindow::setBeamMapShown);
    connect(globe_, &TSphaerix::OnMouseMove, this, &GloboWindow::showGlobeReadout);
    connect(navigator_, &GlobeNavigator::viewChanged, this, [this] {
        frame_->placeGlobe();
        refreshReadout();
    });
    connect(beamMap_, &BeamMap::pointerAt, this, &GloboWindow::showPosition);
    connect(rotator_, &RotatorPanel::reportedAzimuthChanged, this, [this](std::optional<int> azimuth) {
        beamMap_->setExtraBearing(azimuth ? std::optional<double>(*azimuth) : std::nullopt);
    });
    connect(&minuteTimer_, &QTimer::timeout, this, &GloboWindow::tick);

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
    qthEdit_->disconnect(this);
    dxEdit_->disconnect(this);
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
    if (!focusedOnce_) {
        focusedOnce_ = true;
        mapWidget()->setFocus();
    }
}

QWidget* GloboWindow::mapWidget() const { return stack_->currentWidget() == beamMap_ ? static_cast<QWidget*>(beamMap_) : globe_; }

bool GloboWindow::setQth(const QString& locator) { return setStation(qthEdit_, qth_, locator); }
bool GloboWindow::setDx(const QString& locator) { return setStation(dxEdit_, dx_, locator); }
QString GloboWindow::qth() const { return qth_ ? qthEdit_->property("accepted").toString() : QString(); }
QString GloboWindow::dx() const { return dx_ ? dxEdit_->property("accepted").toString() : QString(); }

bool GloboWindow::setStation(QLineEdit* edit, std::optional<globo::LatLon>& station, const QString& locator)
{
    const QString text = locator.trimmed();
    std::optional<globo::LatLon> next;
    QString shown = text;
    if (!text.isEmpty()) {
        const std::optional<globo::Station> read = globo::ReadStation(text.toStdString());
        if (!read) {
            messages::error(messages::invalidLocatorText());
            edit->setText(station ? edit->property("accepted").toString() : QString());
            return false;
        }
        next = read->centre;
        shown = QString::fromStdString(read->locator);
    }
    edit->setText(shown);
    edit->setProperty("accepted", shown);
    const bool changed = next.has_value() != station.has_value()
                         || (next && (next->lat != station->lat || next->lon != station->lon));
    station = next;
    if (changed)
        stationsChanged();
    return true;
}

void GloboWindow::stationsChanged()
{
    if (qth_) {
        globe_->setMyLat(static_cast<double>(qth_->lat));
        globe_->setMyLong(static_cast<double>(qth_->lon));
    }
    centreButton_->setEnabled(qth_.has_value());
    rotator_->setStations(qth_, dx_);
    if (qth_ && dx_) {
        const globo::PathFigures f = globo::PathBetween(*qth_, *dx_);
        shortPathLabel_->setText(QStringLiteral("%1 km, %2").arg(f.shortKm).arg(degreesText(f.shortAzimuth)));
        reversePathLabel_->setText(degreesText(f.reverseAzimuth));
        longPathLabel_->setText(QStringLiteral("%1 km, %2").arg(f.longKm).arg(degreesText(f.longAzimuth)));
        path_ = globo::GreatCirclePath(*qth_, *dx_, kPathPoints);
    } else {
        for (QLabel* label : {shortPathLabel_, reversePathLabel_, longPathLabel_})
            label->setText(QStringLiteral("—"));
        path_.clear();
    }
    beamMap_->setCentre(qth_);
    beamMap_->setDx(dx_);
    showSunTimes();
    globe_->update();
}

void GloboWindow::centreOnQth()
{
    if (!qth_)
        return;
    navigator_->turnBy(static_cast<int>(std::lrint(qth_->lon)) - globe_->RotateY(),
                       static_cast<int>(-std::lrint(qth_->lat)) - globe_->RotateX());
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

void GloboWindow::showSunTimes()
{
    qthSunLabel_->showFor(qth_, utc());
    dxSunLabel_->showFor(dx_, utc());
}

void GloboWindow::showGlobeReadout()
{
    if (globe_->MouseDistance() < 0) {
        readoutLabel_->setText(tr("Fora do globo"));
        return;
    }
    QString text = tr("%1   Lat %2   Long %3")
                       .arg(globe_->MouseLocator(), QString::fromStdString(DegreesToStr(globe_->MouseLat())),
                            QString::fromStdString(DegreesToStr(globe_->MouseLong())));
    if (qth_)
        text += tr("   %1 km do QTH, azimute %2")
                    .arg(globe_->MouseDistance())
                    .arg(degreesText(globe_->MouseAzimuth()));
    readoutLabel_->setText(text);
}

// The readout of the beam-heading map, worded as the globe's.
void GloboWindow::showPosition(std::optional<globo::LatLon> p)
{
    if (!p) {
        readoutLabel_->setText(idleReadout_);
        return;
    }
    std::string locator;
    if (!geodesy::LatLongToLocator(locator, p->lat, p->lon))
        locator = "......";
    QString text = tr("%1   Lat %2   Long %3")
                       .arg(QString::fromStdString(locator), QString::fromStdString(DegreesToStr(double(p->lat))),
                            QString::fromStdString(DegreesToStr(double(p->lon))));
    if (qth_) {
        int km = 0, azimuth = 0;
        geodesy::DistAzimuth(km, azimuth, qth_->lat, qth_->lon, p->lat, p->lon);
        text += tr("   %1 km do QTH, azimute %2").arg(km).arg(degreesText(azimuth));
    }
    readoutLabel_->setText(text);
}

// After the view changes under a still pointer, read out what now lies under it.
void GloboWindow::refreshReadout()
{
    const QPoint at = globe_->mapFromGlobal(pointerGlobal_).toPoint();
    if (pointerInside_ && globe_->rect().contains(at) && stack_->currentWidget() == frame_)
        globe_->MouseMove(Qt::NoModifier, at.x(), at.y());
    else
        readoutLabel_->setText(idleReadout_);
}

void GloboWindow::paintOverlays(QPainter* painter)
{
    const GlobeProjector projector(*globe_);
    night_.paint(*painter, projector);
    grid_.paint(*painter, projector, qth_);
    paintStations(*painter, *globe_, path_, qth_, dx_);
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
    readoutLabel_->setText(idleReadout_);
}

void GloboWindow::setMapAreaSize(QSize size)
{
    stack_->setFixedSize(size);
    centralWidget()->layout()->activate();
    frame_->placeGlobe();
}

QImage GloboWindow::mapPicture() const { return stack_->currentWidget()->grab().toImage(); }

bool GloboWindow::handleKey(int key)
{
    switch (key) {
    case Qt::Key_L:
        globe_->setLandShow(!globe_->LandShow());
        return true;
    case Qt::Key_C:
        centreOnQth();
        return true;
    case Qt::Key_G:
        setGridShown(!grid_.showGrid);
        return true;
    case Qt::Key_M:
        setGraticuleShown(!grid_.showGraticule);
        return true;
    case Qt::Key_N:
        setNightShown(!night_.show);
        return true;
    case Qt::Key_A:
        setBeamMapShown(!beamMapShown());
        return true;
    default:
        return false;
    }
}

bool GloboWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != globe_ && watched != beamMap_)
        return QMainWindow::eventFilter(watched, event);
    try {
        switch (event->type()) {
        case QEvent::MouseMove:
            if (watched == globe_) {
                pointerGlobal_ = static_cast<QMouseEvent*>(event)->globalPosition();
                pointerInside_ = true;
            }
            break;
        case QEvent::Leave:
            if (watched == globe_) {
                pointerInside_ = false;
                readoutLabel_->setText(idleReadout_);
            }
            break;
        case QEvent::KeyPress:
            if (handleKey(static_cast<QKeyEvent*>(event)->key()))
                return true;
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        messages::unexpected(e);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

#include "tform1.h"

#include "ui_tform1.h"

#include <QScreen>
#include <algorithm>

#include "angletext.h"
#include "messages.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);
    // Labels grow to their text, so no caption is cut.
    for (QLabel* label : {ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6, ui->Label7, ui->Label8,
                          ui->Label9})
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());

    // Fixed size: no border dragging, no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientWidth, ClientHeight);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(ui->Locator1MSK, &TEdit::KeyPress, this, &TForm1::Locator1MSKKeyPress);
    connect(ui->Locator2MSK, &TEdit::KeyPress, this, &TForm1::Locator2MSKKeyPress);
    connect(ui->Lat1MSK, &TMaskEdit::KeyPress, this, &TForm1::Lat1MSKKeyPress);
    connect(ui->Long1MSK, &TMaskEdit::KeyPress, this, &TForm1::Lat1MSKKeyPress);
    connect(ui->Lat2MSK, &TMaskEdit::KeyPress, this, &TForm1::Lat2MSKKeyPress);
    connect(ui->Long2MSK, &TMaskEdit::KeyPress, this, &TForm1::Lat2MSKKeyPress);

    new TMaskEditExitGuard(this);
}

TForm1::~TForm1() = default;

void TForm1::showEvent(QShowEvent* event)
{
    if (!centred_) {
        centred_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame(QPoint(), size());
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

void TForm1::changeEvent(QEvent* event)
{
    // A maximised or full-screen state is turned back: the window keeps its size.
    if (event->type() == QEvent::WindowStateChange
        && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    QWidget::changeEvent(event);
}

void TForm1::gridToLat(QLineEdit* locator, TMaskEdit* latitude, TMaskEdit* longitude)
{
    try {
        const QString text = locator->text();
        long double lat = 0, lon = 0;
        if (text.size() < 6 || !ui->Sphaerix1->LocatorToLatLong(text, lat, lon)) {
            messages::error(messages::invalidLocatorText());
            return;
        }
        latitude->setMaskedText(QString::fromStdString(DegreesToStr(static_cast<double>(lat))));
        longitude->setMaskedText(QString::fromStdString(DegreesToStr(static_cast<double>(lon))));
    } catch (const std::exception& e) {
        messages::unexpected(e);
    }
}

void TForm1::latToGrid(QLineEdit* locator, TMaskEdit* latitude, TMaskEdit* longitude)
{
    QString result;
    try {
        const double lat = StrToDegrees(latitude->Text().toStdString());
        const double lon = StrToDegrees(longitude->Text().toStdString());
        ui->Sphaerix1->LatLongToLocator(result, lat, lon);
    } catch (const std::exception&) {
        messages::error(tr("Latitude/Longitude inválida"));
        return;
    }
    locator->setText(result);
}

void TForm1::Button1Click() { gridToLat(ui->Locator1MSK, ui->Lat1MSK, ui->Long1MSK); }
void TForm1::Button3Click() { gridToLat(ui->Locator2MSK, ui->Lat2MSK, ui->Long2MSK); }
void TForm1::Button2Click() { latToGrid(ui->Locator1MSK, ui->Lat1MSK, ui->Long1MSK); }
void TForm1::Button4Click() { latToGrid(ui->Locator2MSK, ui->Lat2MSK, ui->Long2MSK); }

void TForm1::Locator1MSKKeyPress()
{
    ui->Lat1MSK->setMaskedText(QString());
    ui->Long1MSK->setMaskedText(QString());
}

void TForm1::Locator2MSKKeyPress()
{
    ui->Lat2MSK->setMaskedText(QString());
    ui->Long2MSK->setMaskedText(QString());
}

void TForm1::Lat1MSKKeyPress() { ui->Locator1MSK->setText(QString()); }
void TForm1::Lat2MSKKeyPress() { ui->Locator2MSK->setText(QString()); }

void TForm1::Button5Click()
{
    try {
        showDistanceAndAzimuth();
    } catch (const std::exception& e) {
        messages::unexpected(e);
    }
}

void TForm1::showDistanceAndAzimuth()
{
    const QString source = ui->Locator1MSK->text();
    const QString destination = ui->Locator2MSK->text();
    if (source.size() < 6 || destination.size() < 6) {
        messages::error(messages::invalidLocatorText());
        return;
    }
    try {
        long double sourceLat = 0, sourceLong = 0, destLat = 0, destLong = 0;
        if (!ui->Sphaerix1->LocatorToLatLong(source, sourceLat, sourceLong)
            || !ui->Sphaerix1->LocatorToLatLong(destination, destLat, destLong)) {
            messages::error(messages::invalidLocatorText());
            return;
        }
        int distance = 0, azimuth = 0;
        ui->Sphaerix1->DistAzimuth(distance, azimuth, destLat, destLong, sourceLat, sourceLong);
        ui->LMDLEDLabel1->setCaption(QStringLiteral("%1 KM").arg(distance, 4, 10, QLatin1Char('0')));
        ui->Compass1->setHeading(azimuth);
        ui->AzimuLBL->setText(QString::number(azimuth) + QStringLiteral("°"));
    } catch (const std::exception&) {
        messages::error(tr("Valor inválido."));
    }
}

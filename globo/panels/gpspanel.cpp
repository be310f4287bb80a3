/*
 * Shows a gpsd client's switch, address and fix, and turns its positions into locators. The client
 * is made with the panel and the widgets later, in build(), so positions are taken and announced
 * even while there is nothing to draw on. Each position goes through takePosition(), which keeps
 * the locator, emits what changed and redraws through showFix().
 */
#include "gpspanel.h"

#include "gps_client.h"
#include "settings.h"
#include "station.h"
#include "valuerules.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

// Connected here and not in build(), so the QTH follows the GPS before the panel's widgets exist.
GpsPanel::GpsPanel(QWidget* parent) : DeferredPanel(parent), client_(new GpsClient(this))
{
    connect(client_, &GpsClient::positionChanged, this, &GpsPanel::takePosition);
    connect(client_, &GpsClient::stateChanged, this, &GpsPanel::showFix);
    connect(client_, &GpsClient::fixChanged, this, &GpsPanel::showFix);
}

void GpsPanel::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    on_ = new QCheckBox(tr("QTH pelo GPS (gpsd)"), this);
    on_->setObjectName(QStringLiteral("gpsOn"));
    on_->setToolTip(tr("Com fix 2-D ou 3-D, o QTH passa a ser o locator da posição do GPS"));
    host_ = new QLineEdit(this);
    host_->setObjectName(QStringLiteral("gpsHost"));
    host_->setPlaceholderText(QString::fromLatin1(gps::kDefaultHost));
    port_ = new QSpinBox(this);
    port_->setObjectName(QStringLiteral("gpsPort"));
    port_->setRange(textrules::kLowestPort, textrules::kHighestPort);
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("gpsPosition"));
    position_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fix_ = new QLabel(this);
    fix_->setObjectName(QStringLiteral("gpsFix"));
    fix_->setTextFormat(Qt::PlainText);
    fix_->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(tr("Servidor:"), host_);
    form->addRow(tr("Porta:"), port_);
    column->addWidget(on_);
    column->addLayout(form);
    column->addWidget(position_);
    column->addWidget(fix_);
    column->addStretch(1);

    // An empty host means the default one. A host that isHostName() refuses leaves the client's
    // endpoint as it was, and the typed text stays in the field.
    const auto applyEndpoint = [this] {
        const QString host = host_->text().trimmed();
        if (host.isEmpty() || isHostName(host))
            client_->setEndpoint(host.isEmpty() ? QString::fromLatin1(gps::kDefaultHost) : host, port_->value());
    };
    connect(host_, &QLineEdit::editingFinished, this, applyEndpoint);
    connect(port_, &QSpinBox::editingFinished, this, applyEndpoint);
    // Set before toggled is connected, so that showing the client's state does not switch the
    // client. The two connections below do not loop, since setChecked() with the value already
    // shown emits nothing.
    on_->setChecked(client_->isOn());
    connect(on_, &QCheckBox::toggled, client_, &GpsClient::setOn);
    connect(client_, &GpsClient::onChanged, on_, &QCheckBox::setChecked);
    showEndpoint();
    showFix();
}

void GpsPanel::showEndpoint()
{
    if (!built())
        return;
    host_->setText(client_->host());
    port_->setValue(client_->port());
}

// Compares prefixes of the old and new locators. From GG66qk12ab to GG66ql01aa the six characters
// differ but GG66 stays, so qthFound alone goes out; on to GG67qa00aa both signals do. locator_ is
// set before any signal, as receivers read it through locator().
void GpsPanel::takePosition(double latitude, double longitude)
{
    const globo::LatLon at{latitude, longitude};
    const QString locator = QString::fromStdString(globo::LocatorAt(at, 10));
    const QString before = locator_;
    locator_ = locator;
    emit positionChanged(locator_);
    if (before.left(6) != locator.left(6))
        emit qthFound(locator.left(6));
    // At the first fix the old locator is empty: it differs from any six characters, so the QTH is
    // announced, but entering a square is not.
    if (!before.isEmpty() && before.left(4) != locator.left(4))
        emit squareEntered(locator.left(4));
    showFix();
}

void GpsPanel::showFix()
{
    // The client's signals can arrive before build(), when the labels are still null; build()
    // calls this again at its end.
    if (!built())
        return;
    position_->setText(locator_.isEmpty() ? tr("Posição: —") : tr("Posição: %1").arg(locator_));
    const FeedState state = client_->state();
    const bool fixed = client_->fix() == gps::Fix::TwoD || client_->fix() == gps::Fix::ThreeD;
    QString text = state.kind == FeedState::Kind::Connected ? client_->fixText()
                                                            : feedStateText({state.kind, {}, state.at}, QDateTime::currentSecsSinceEpoch());
    if (client_->isOn() && !fixed && !locator_.isEmpty())
        text += u'\n' + tr("o QTH fica no último fix");
    fix_->setText(text);
    fix_->setStyleSheet(client_->isOn() && !fixed ? QStringLiteral("color: #a05000") : QString());
}

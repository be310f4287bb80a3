/*
 * Shows what the rig client reports and passes the user's wishes back to it. Any change of
 * frequency, mode, PTT or connection leads to showRig, which redraws everything from the client
 * and works out the band; other code follows the band through bandChanged. Spots go the other way,
 * through tuneToSpot to the client, whose tuned or failed signal becomes a status message.
 */
#include "rigpanel.h"

#include "cluster_protocol.h"
#include "rig_client.h"
#include "rigdialog.h"
#include "spotmode.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

RigPanel::RigPanel(QWidget* parent) : QWidget(parent), client_(new RigClient(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    frequency_ = new QLabel(this);
    frequency_->setObjectName(QStringLiteral("rigFrequency"));
    QFont big = frequency_->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    frequency_->setFont(big);
    frequency_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mode_ = new QLabel(this);
    mode_->setObjectName(QStringLiteral("rigMode"));
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("rigState"));
    state_->setTextFormat(Qt::PlainText);  // it quotes the daemon
    state_->setWordWrap(true);
    on_ = new QCheckBox(tr("Ligar ao rádio (rigctld)"), this);
    on_->setObjectName(QStringLiteral("rigOn"));
    on_->setToolTip(tr("Lê a frequência, o modo e o PTT do rádio pelo rigctld do Hamlib; um clique num spot sintoniza o rádio"));
    follow_ = new QCheckBox(tr("A banda segue o rádio"), this);
    follow_->setObjectName(QStringLiteral("rigFollowBand"));
    follow_->setToolTip(tr("A banda do log e dos spots passa a ser a do rádio"));
    auto* settings = new QPushButton(tr("Rádio…"), this);
    settings->setObjectName(QStringLiteral("rigSettingsButton"));
    settings->setToolTip(tr("Servidor e porta do rigctld do Hamlib; abertura do feixe da antena"));
    settings->setFocusPolicy(Qt::TabFocus);
    for (QWidget* w : std::initializer_list<QWidget*>{frequency_, mode_, state_, on_, follow_, settings})
        column->addWidget(w);
    column->addStretch(1);

    // The box and the client drive each other. This does not loop, because a check box emits
    // toggled only when its state really changes.
    connect(on_, &QCheckBox::toggled, client_, &RigClient::setOn);
    connect(client_, &RigClient::onChanged, on_, &QCheckBox::setChecked);
    connect(follow_, &QCheckBox::toggled, this, &RigPanel::followBandChanged);
    connect(settings, &QPushButton::clicked, this, &RigPanel::editSettings);
    connect(client_, &RigClient::frequencyChanged, this, &RigPanel::showRig);
    connect(client_, &RigClient::modeChanged, this, &RigPanel::showRig);
    connect(client_, &RigClient::pttChanged, this, &RigPanel::showRig);
    connect(client_, &RigClient::stateChanged, this, &RigPanel::showRig);
    connect(client_, &RigClient::failed, this, &RigPanel::message);
    // The mode may be empty; trimming then removes the blank left before it.
    connect(client_, &RigClient::tuned, this, [this](qint64 hertz, const QString& mode) {
        emit message(tr("Rádio: sintonizado em %1 %2").arg(frequencyText(hertz), mode).trimmed());
    });
    // Fills the labels before the client has signalled anything.
    showRig();
}

QString RigPanel::frequencyText(qint64 hertz)
{
    // Three decimals of a kHz show single hertz: 7074123 becomes 7074.123, with the separators of
    // the user's locale.
    return tr("%1 kHz").arg(QLocale().toString(static_cast<double>(hertz) / 1000.0, 'f', 3));
}

bool RigPanel::followBand() const { return follow_->isChecked(); }
// Goes through the check box, so a restored setting emits followBandChanged just as a click does,
// and only if it differs.
void RigPanel::setFollowBand(bool follow) { follow_->setChecked(follow); }

void RigPanel::setBeamWidth(int degrees)
{
    // Clamped before the comparison, so repeating an out-of-range width emits no second signal.
    degrees = std::clamp(degrees, textrules::kMinBeamWidth, textrules::kMaxBeamWidth);
    if (degrees == beamWidth_)
        return;
    beamWidth_ = degrees;
    emit beamWidthChanged(degrees);
}

void RigPanel::showRig()
{
    const qint64 hertz = client_->frequency();
    // A frequency the client still holds while not connected counts as unknown: the label shows a
    // dash, and the mode and band become empty.
    const bool known = client_->isConnected() && hertz > 0;
    frequency_->setText(known ? frequencyText(hertz) : tr("— kHz"));
    QString mode = client_->mode().isEmpty() ? tr("modo —") : client_->mode();
    // A negative PTT means it is not known, and then neither TX nor RX is shown.
    if (client_->ptt() >= 0)
        mode += QStringLiteral("  ·  ") + (client_->ptt() ? tr("TX") : tr("RX"));
    mode_->setText(known ? mode : QString());
    mode_->setStyleSheet(client_->ptt() == 1 ? QStringLiteral("color: #c00000; font-weight: bold") : QString());
    const FeedState state = client_->state();
    state_->setText(state.kind == FeedState::Kind::Connected ? tr("ligado a %1").arg(state.detail)
                                                             : feedStateText(state, QDateTime::currentSecsSinceEpoch()));
    state_->setStyleSheet(state.kind == FeedState::Kind::Refused ? QStringLiteral("color: #c00000") : QString());
    // BandOf takes kHz, so 14074000 Hz is looked up as 14074.0.
    const QString band = known ? QString::fromStdString(cluster::BandOf(static_cast<double>(hertz) / 1000.0)) : QString();
    // Tuning within a band, say from 14074 to 14076 kHz, emits nothing. band_ is set before the
    // signal because receivers such as RigFeature::follow read band() instead of the argument.
    if (band != band_) {
        band_ = band;
        emit bandChanged(band_);
    }
}

// Returns true only if the client took the request. With the rig switched off it stays silent,
// since choosing spots is then normal use; switched on but not connected, it tells the user why
// nothing happened.
bool RigPanel::tuneToSpot(double kHz, const QString& comment)
{
    if (!client_->isOn())
        return false;  // no rig asked for: a spot only picks the DX
    if (!client_->isConnected()) {
        emit message(tr("Rádio: não ligado; o spot não foi sintonizado"));
        return false;
    }
    // The comment takes part because it may name the mode. Without a tuning for this spot the rig
    // is left alone.
    const std::optional<rig::Tuning> tuning = rig::TuningForSpot(kHz, comment.toStdString());
    if (!tuning)
        return false;
    return client_->tune(tuning->hertz, QString::fromStdString(tuning->mode));
}

void RigPanel::editSettings()
{
    // exec blocks until the dialog closes, and Cancel leaves endpoint and beam width as they were.
    RigDialog dialog(client_->host(), client_->port(), beamWidth_, window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    client_->setEndpoint(dialog.host(), dialog.port());
    // Goes through the setter, so the map's wedge hears of a new width.
    setBeamWidth(dialog.beamWidth());
}

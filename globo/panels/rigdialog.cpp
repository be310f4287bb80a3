/*
 * Adds the antenna's beam width to the common daemon dialog and supplies the test of the rig
 * daemon. The test runs on a client of its own with the host and port as typed, so the panel's
 * connection is not touched; a frequency or a failure text ends up in answered.
 */
#include "rigdialog.h"

#include "rig_client.h"
#include "rigpanel.h"
#include "valuerules.h"

#include <QFormLayout>
#include <QSpinBox>

RigDialog::RigDialog(const QString& host, int port, int beamWidth, QWidget* parent)
    : DaemonDialog(tr("Rádio"), host, port, rig::kDefaultHost,
                   tr("O rigctld do Hamlib atende na porta %1 por padrão.").arg(rig::kDefaultPort), parent)
{
    beamSpin_ = new QSpinBox(this);
    beamSpin_->setObjectName(QStringLiteral("beamSpin"));
    // The range must come before the value: a spin box starts with a maximum of 99 and would cut a
    // larger width to that.
    beamSpin_->setRange(textrules::kMinBeamWidth, textrules::kMaxBeamWidth);
    beamSpin_->setSuffix(QStringLiteral("°"));
    beamSpin_->setValue(beamWidth);
    form()->addRow(tr("&Feixe da antena:"), beamSpin_);
}

int RigDialog::beamWidth() const { return beamSpin_->value(); }

void RigDialog::ask()
{
    auto* probe = new RigClient(this);
    probe->setRetryInterval(0);
    track(probe);
    probe->setEndpoint(host(), port());
    // Both outcomes are connected before ask is called, so that an early answer is not missed. The
    // probe is passed along to tell which test answered.
    connect(probe, &RigClient::frequencyChanged, this, [this, probe](qint64 hertz) {
        answered(probe, tr("O rádio responde: %1").arg(RigPanel::frequencyText(hertz)));
    });
    connect(probe, &RigClient::failed, this, [this, probe](const QString& text) { answered(probe, text); });
    probe->ask();
}

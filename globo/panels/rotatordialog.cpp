/*
 * Tests the host and port typed in the dialog with a RotatorClient made for that one question, and
 * hands the position, or the failure's text, to answered().
 */
#include "rotatordialog.h"

#include "rotator_client.h"

RotatorDialog::RotatorDialog(const QString& host, int port, QWidget* parent)
    : DaemonDialog(tr("Rotor"), host, port, rotator::kDefaultHost,
                   tr("O rotctld do Hamlib atende na porta %1 por padrão.").arg(rotator::kDefaultPort), parent)
{
}

void RotatorDialog::ask()
{
    auto* probe = new RotatorClient(this);
    probe->setPollInterval(0);
    track(probe);
    probe->setEndpoint(host(), port());
    // Both outcomes are connected before askPosition(), so an immediate failure is not missed.
    connect(probe, &RotatorClient::positionChanged, this, [this, probe](double azimuth, double elevation) {
        answered(probe, tr("O rotor responde: azimute %1°, elevação %2°")
                            .arg(QString::number(azimuth, 'f', 1), QString::number(elevation, 'f', 1)));
    });
    connect(probe, &RotatorClient::failed, this, [this, probe](const QString& text) { answered(probe, text); });
    probe->askPosition();
}

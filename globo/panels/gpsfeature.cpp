/*
 * Puts a GPS panel in a dock of the main window and turns the panel's signals into ones the window
 * can use. A position reaches the panel from its client; a change of square goes on as a status
 * message and a desktop notification, and a client failure as a status message.
 */
#include "gpsfeature.h"

#include "desktopnotifier.h"
#include "gps_client.h"
#include "gpspanel.h"
#include "paneldock.h"

#include <QDockWidget>
#include <QMainWindow>

namespace {
constexpr int kSquareMessageMs = 15000;
constexpr int kFailureMessageMs = 8000;
} // namespace

GpsFeature::GpsFeature(QMainWindow* window)
    : QObject(window), panel_(new GpsPanel(window)), notifier_(new DesktopNotifier(this))
{
    panel_->setObjectName(QStringLiteral("gpsPanel"));
    dock_ = addPanelDock(window, panel_, tr("GPS"), "gpsDock");
    dock_->hide();  // until the GPS is switched on (or shown from the Painéis menu)
    // Switching off does not hide the dock again.
    connect(panel_->client(), &GpsClient::onChanged, dock_, [this](bool on) {
        if (on)
            dock_->show();
    });
    connect(panel_, &GpsPanel::qthFound, this, &GpsFeature::qthFound);
    // qthFound comes first: the QTH is already the new square's.
    connect(panel_, &GpsPanel::squareEntered, this, [this](const QString& square) {
        // The panel stores its locator before it emits, so this is already the new position's.
        const QString locator = panel_->locator();
        emit statusMessage(tr("GPS: novo quadrado %1 (%2)").arg(square, locator), kSquareMessageMs);
        notifier_->notify(tr("Novo quadrado: %1").arg(square), tr("O QTH passou a %1.").arg(locator.left(6)));
    });
    connect(panel_->client(), &GpsClient::failed, this,
            [this](const QString& message) { emit statusMessage(message, kFailureMessageMs); });
}

/*
 * Wires the parts that tell the user who is worth working: the watch supplies rows and newly
 * needed stations, the panel shows the rows, and the alerts announce the stations. The panel holds
 * the settings; apply hands them to the alerts and the watch whenever they change, at construction
 * and from setState.
 */
#include "rosterfeature.h"

#include "needalerts.h"
#include "onair.h"
#include "palette.h"
#include "paneldock.h"
#include "rosterpanel.h"
#include "rosterwatch.h"

#include <QDockWidget>
#include <QMainWindow>

namespace {
// Keeps the red, green and blue bytes; alpha is dropped.
wsjtx::Color wire(const QColor& c) { return wsjtx::Color::Rgb(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())); }
} // namespace

RosterFeature::RosterFeature(QMainWindow* window, OnAir* onAir)
    : QObject(window), onAir_(onAir), watch_(new RosterWatch(onAir, this)), panel_(new RosterPanel(window)),
      alerts_(new NeedAlerts(this))
{
    panel_->setObjectName(QStringLiteral("rosterPanel"));
    dock_ = addPanelDock(window, panel_, tr("Quem está no ar"), "rosterDock", Qt::BottomDockWidgetArea, PanelScroll::None);
    dock_->hide();  // with the "No ar" panel, when something is heard
    // WSJT-X's colours are the map's.
    watch_->setHighlightColours({wire(palette::needed), wire(Qt::white)}, {wire(palette::worked), wire(Qt::black)});
    // The model's own time goes with the rows, so ages are counted on the same clock that stamped
    // the stations.
    connect(watch_, &RosterWatch::changed, this, [this] { panel_->showRoster(watch_->rows(), onAir_->now()); });
    connect(watch_, &RosterWatch::neededAppeared, alerts_, &NeedAlerts::stationAppeared);
    connect(alerts_, &NeedAlerts::alerted, this, &RosterFeature::statusMessage);
    connect(panel_, &RosterPanel::stateChanged, this, &RosterFeature::apply);
    connect(panel_, &RosterPanel::stationChosen, this, &RosterFeature::stationChosen);
    // A heard station with a grid is first chosen as the DX, then answered. Find may return null
    // for a station no longer heard; the answer is requested all the same.
    connect(panel_, &RosterPanel::answerRequested, onAir_, [this](const QString& call) {
        const onair::HeardStation* station = onAir_->heard().Find(call.toStdString());
        if (station && !station->grid.empty())
            emit stationChosen(QString::fromStdString(station->grid));
        onAir_->answer(call);
    });
    // The panel's first state came without a signal, so it is passed on by hand.
    apply(panel_->state());
}

RosterState RosterFeature::state() const { return panel_->state(); }

void RosterFeature::setState(const RosterState& state)
{
    // Applied directly as well, so the result does not depend on the panel signalling a state set
    // from code.
    panel_->setState(state);
    apply(state);
}

void RosterFeature::apply(const RosterState& state)
{
    alerts_->setSound(state.sound);
    alerts_->setNotify(state.notify);
    watch_->setHighlighting(state.highlight);
}

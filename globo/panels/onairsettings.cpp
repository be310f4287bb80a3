/*
 * Holds two on-air states, the one to remember and the one running, and carries them to the model,
 * the spots panel and the network clients. start stores both and shows the running one;
 * startClients later opens the feeds from it, so start must come first. An accepted dialog
 * replaces both states and applies them at once. The getters overlay what the window shows now on
 * the stored values.
 */
#include "onairsettings.h"

#include "onair.h"
#include "onairdialog.h"
#include "spotspanel.h"

#include <QPushButton>
#include <QVBoxLayout>

OnAirSettings::OnAirSettings(OnAir* onAir, SpotsPanel* panel, QWidget* parent)
    : QWidget(parent), onAir_(onAir), panel_(panel)
{
    auto* button = new QPushButton(tr("WSJT-X e cluster…"), this);
    button->setObjectName(QStringLiteral("onAirSettingsButton"));
    button->setToolTip(tr("Porta e grupo do WSJT-X, servidor e indicativo do cluster de DX, tempo dos marcadores"));
    button->setFocusPolicy(Qt::TabFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(button);
    column->addStretch(1);
    connect(button, &QPushButton::clicked, this, &OnAirSettings::edit);
}

void OnAirSettings::start(const OnAirState& remembered, const OnAirState& forRun)
{
    remembered_ = remembered;
    running_ = forRun;
    applyOnAirState(*onAir_, *panel_, forRun);
}

void OnAirSettings::startClients() { startOnAirClients(*onAir_, running_); }

OnAirState OnAirSettings::remembered() const { return captureOnAirState(*onAir_, *panel_, remembered_); }
OnAirState OnAirSettings::running() const { return captureOnAirState(*onAir_, *panel_, running_); }

OnAirDialog* OnAirSettings::edit()
{
    auto* dialog = new OnAirDialog(running(), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // After OK both states are the same, which ends any difference that came from the start of the
    // run. The dialog is the sender, so it still exists while this runs.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        remembered_ = dialog->state();
        apply(dialog->state());
        if (remembered_.wsjtxOn || remembered_.clusterOn)
            emit feedSwitchedOn();
    });
    // open returns at once; the result arrives through the accepted signal. The returned pointer
    // is good only until the dialog closes, as it deletes itself then.
    dialog->open();
    return dialog;
}

void OnAirSettings::apply(const OnAirState& state)
{
    running_ = state;
    applyOnAirState(*onAir_, *panel_, state);
    startOnAirClients(*onAir_, state);
}

void applyOnAirState(OnAir& onAir, SpotsPanel& panel, const OnAirState& state)
{
    onAir.setFollowWsjtx(state.followWsjtx);
    panel.setFollow(state.followWsjtx);
    onAir.setFadeMinutes(state.fadeMinutes);
    panel.setBand(state.spotsBand);
    // The band is read back from the panel instead of taken from the state, so the map filters by
    // the band the panel really holds.
    onAir.setSpotsBand(panel.band());
}

void startOnAirClients(OnAir& onAir, const OnAirState& state)
{
    if (state.wsjtxOn)
        onAir.listener()->listen(state.wsjtxGroup, state.wsjtxPort);
    else
        onAir.listener()->close();
    // Being switched on is not enough: without a host or a callsign the cluster client is stopped,
    // not started.
    if (state.clusterOn && !state.clusterHost.isEmpty() && !state.callsign.isEmpty())
        onAir.cluster()->start(state.clusterHost, state.clusterPort, state.callsign);
    else
        onAir.cluster()->stop();
}

// `stored` is a copy, so the caller's state does not change. Ports, hosts, callsign and on/off
// switches pass through as they were.
OnAirState captureOnAirState(const OnAir& onAir, const SpotsPanel& panel, OnAirState stored)
{
    stored.followWsjtx = panel.follow();
    stored.fadeMinutes = onAir.fadeMinutes();
    stored.spotsBand = panel.band();
    return stored;
}

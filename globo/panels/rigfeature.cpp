/*
 * Joins the rig panel to the on-air model and the window: a chosen spot goes to the panel for
 * tuning, and the panel's messages and band go out as signals.
 */
#include "rigfeature.h"

#include "onair.h"
#include "paneldock.h"
#include "rigpanel.h"

#include <QDockWidget>
#include <QMainWindow>

RigFeature::RigFeature(QMainWindow* window, OnAir* onAir) : QObject(window), panel_(new RigPanel(window))
{
    panel_->setObjectName(QStringLiteral("rigPanel"));
    dock_ = addPanelDock(window, panel_, tr("Rádio"), "rigDock");
    connect(onAir, &OnAir::spotChosen, panel_, &RigPanel::tuneToSpot);
    connect(panel_, &RigPanel::message, this, &RigFeature::statusMessage);
    connect(panel_, &RigPanel::bandChanged, this, &RigFeature::follow);
    connect(panel_, &RigPanel::followBandChanged, this, &RigFeature::follow);
}

void RigFeature::follow()
{
    // Runs on a change of band or of the switch, so ticking the box sends the current band at
    // once. An unknown band is not sent, and the followers keep theirs.
    if (panel_->followBand() && !panel_->band().isEmpty())
        emit bandToFollow(panel_->band());
}

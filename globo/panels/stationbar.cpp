#include "stationbar.h"

#include "stationfield.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

StationBar::StationBar(QWidget* parent) : QWidget(parent)
{
    qthEdit_ = new StationField(this);
    qthEdit_->setObjectName(QStringLiteral("qthEdit"));
    qthEdit_->setToolTip(tr("Grid Locator da sua estação (QTH)"));
    dxEdit_ = new StationField(this);
    dxEdit_->setObjectName(QStringLiteral("dxEdit"));
    dxEdit_->setToolTip(tr("Grid Locator da outra estação (DX)"));
    for (StationField* edit : {qthEdit_, dxEdit_})
        edit->setPlaceholderText(tr("ex.: GG66qs"));
    centreButton_ = new QPushButton(tr("Centrar no QTH"), this);
    centreButton_->setObjectName(QStringLiteral("centreButton"));
    beamButton_ = new QPushButton(tr("Mapa de azimutes"), this);
    beamButton_->setObjectName(QStringLiteral("beamButton"));
    beamButton_->setCheckable(true);
    beamButton_->setToolTip(tr("Mapa azimutal equidistante centrado no QTH (A)"));
    auto* qthLabel = new QLabel(tr("&QTH:"), this);
    qthLabel->setBuddy(qthEdit_);
    auto* dxLabel = new QLabel(tr("&DX:"), this);
    dxLabel->setBuddy(dxEdit_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{qthLabel, qthEdit_, nullptr, dxLabel, dxEdit_, nullptr, centreButton_, beamButton_})
        w ? row->addWidget(w) : row->addSpacing(12);
    row->addStretch(1);
}

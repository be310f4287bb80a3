/*
 * Shows the path figures between two stations and the sun times at each, as headed values stacked
 * in one column. The constructor builds every row through addFigure; after that showPath and
 * showSunTimes only change the labels, and may be called in any order.
 */
#include "pathpanel.h"

#include "degreestext.h"
#include "labelstyle.h"
#include "suntimeslabel.h"
#include "wrappinglabel.h"

#include <QLabel>
#include <QVBoxLayout>

PathPanel::PathPanel(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this))
{
    shortPathLabel_ = addFigure("shortPathLabel", tr("Caminho curto (do QTH)"));
    reversePathLabel_ = addFigure("reversePathLabel", tr("Azimute reverso (do DX)"));
    longPathLabel_ = addFigure("longPathLabel", tr("Caminho longo (do QTH)"));
    qthSunLabel_ = new SunTimesLabel(this);
    addFigure("qthSunLabel", tr("Sol no QTH"), qthSunLabel_);
    dxSunLabel_ = new SunTimesLabel(this);
    addFigure("dxSunLabel", tr("Sol no DX"), dxSunLabel_);
    column_->addStretch(1);
    // With a fixed width, longer texts wrap and grow downwards instead of widening the panel.
    setFixedWidth(190);
}

QLabel* PathPanel::addFigure(const char* name, const QString& title, WrappingLabel* value)
{
    auto* heading = new QLabel(title, this);
    makeHeading(heading);
    // Without a label given, a wrapping one with a dash is made. The sun rows pass in their own
    // type, which the panel keeps to call showFor on.
    if (!value)
        value = new WrappingLabel(QStringLiteral("—"), this);
    value->setObjectName(QLatin1String(name));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column_->addWidget(heading);
    column_->addWidget(value);
    column_->addSpacing(8);
    return value;
}

void PathPanel::showPath(std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx)
{
    // With either station missing all three figures go back to dashes, so no figure of an earlier
    // pair stays on screen.
    if (!qth || !dx) {
        for (QLabel* label : {shortPathLabel_, reversePathLabel_, longPathLabel_})
            label->setText(QStringLiteral("—"));
        return;
    }
    const globo::PathFigures f = globo::PathBetween(*qth, *dx);
    shortPathLabel_->setText(QStringLiteral("%1 km, %2").arg(f.shortKm).arg(globo::DegreesText(f.shortAzimuth)));
    reversePathLabel_->setText(globo::DegreesText(f.reverseAzimuth));
    longPathLabel_->setText(QStringLiteral("%1 km, %2").arg(f.longKm).arg(globo::DegreesText(f.longAzimuth)));
}

void PathPanel::showSunTimes(std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx, globo::UtcSeconds utc)
{
    // Each station is handled alone, so one can have its sun times shown while the path figures
    // are still dashes.
    qthSunLabel_->showFor(qth, utc);
    dxSunLabel_->showFor(dx, utc);
}

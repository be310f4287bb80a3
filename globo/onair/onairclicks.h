#pragma once
// Clicks on the on-air markers of the globe: a click (press and release in
// one place, so a drag still turns the globe) hands the point to OnAir::click,
// a double-click to OnAir::doubleClick; the pointer resting on a spot shows
// its path (OnAir::hover). Every event passes on to the globe.

#include <QObject>
#include <QPoint>

class OnAir;
class TSphaerix;

class OnAirClicks : public QObject {
    Q_OBJECT
public:
    OnAirClicks(TSphaerix* globe, OnAir* onAir);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TSphaerix* globe_;
    OnAir* onAir_;
    QPoint pressedAt_;
};

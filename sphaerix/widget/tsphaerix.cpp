#include "tsphaerix.h"

#include "coastfile.h"
#include "distazimuth.h"
#include "locator.h"
#include "landpass.h"
#include "messages.h"

#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <array>
#include <cmath>

TSphaerix::TSphaerix(QWidget* parent) : QWidget(parent)
{
    resize(105, 105);
    setMouseTracking(true);
}

TSphaerix::~TSphaerix() = default;

bool TSphaerix::LocatorToLatLong(const QString& text, long double& latitude, long double& longitude) const
{
    return geodesy::LocatorToLatLong(text.toStdString(), latitude, longitude);
}

bool TSphaerix::LatLongToLocator(QString& locator, long double latitude, long double longitude) const
{
    std::string text;
    const bool ok = geodesy::LatLongToLocator(text, latitude, longitude);
    locator = QString::fromStdString(text);
    return ok;
}

bool TSphaerix::DistAzimuth(int& distance, int& azimuth, long double fromLat, long double fromLong,
                            long double toLat, long double toLong) const
{
    return geodesy::DistAzimuth(distance, azimuth, fromLat, fromLong, toLat, toLong);
}

void TSphaerix::requestPicture()
{
    needsRender_ = true;
    Paint();
}

void TSphaerix::setCalcOnMouseMove(bool value) { calcOnMouseMove_ = value; }

void TSphaerix::setZoom(int value)
{
    if (value < sphaerix::MinZoom || value > sphaerix::MaxZoom || value == zoom_)
        return;
    zoom_ = value;
    if (!flat_)
        requestPicture();
}

void TSphaerix::setRotateX(int value)
{
    if (value < sphaerix::MinAngle || value > sphaerix::MaxAngle || value == rotateX_)
        return;
    rotateX_ = value;
    if (!flat_)
        requestPicture();
}

void TSphaerix::setRotateY(int value)
{
    if (value < sphaerix::MinAngle || value > sphaerix::MaxAngle || value == rotateY_)
        return;
    rotateY_ = value;
    if (!flat_)
        requestPicture();
}

void TSphaerix::setRotateZ(int value)
{
    if (value < sphaerix::MinAngle || value > sphaerix::MaxAngle || value == rotateZ_ || flat_)
        return;
    rotateZ_ = value;
    requestPicture();
}

void TSphaerix::setRotation(int x, int y, int z)
{
    auto inRange = [](int v) { return v >= sphaerix::MinAngle && v <= sphaerix::MaxAngle; };
    bool changed = false;
    for (auto [value, member] : {std::pair{x, &rotateX_}, std::pair{y, &rotateY_}, std::pair{flat_ ? rotateZ_ : z, &rotateZ_}})
        if (inRange(value) && value != *member) {
            *member = value;
            changed = true;
        }
    if (changed && !flat_)
        requestPicture();
}

void TSphaerix::setMyLat(double value)
{
    if (!(value >= -90 && value <= 90) || value == myLat_)  // NaN is out of range too
        return;
    myLat_ = value;
}

void TSphaerix::setMyLong(double value)
{
    if (!(value >= -180 && value <= 180) || value == myLong_)
        return;
    myLong_ = value;
}

#define GRIDLOC_PICTURE_SETTER(name, member, type) \
    void TSphaerix::name(type value)               \
    {                                              \
        if (value == member)                       \
            return;                                \
        member = value;                            \
        requestPicture();                          \
    }
GRIDLOC_PICTURE_SETTER(setSeaColor, seaColor_, const QColor&)
GRIDLOC_PICTURE_SETTER(setLandColor, landColor_, const QColor&)
GRIDLOC_PICTURE_SETTER(setLandHiColor, landHiColor_, const QColor&)
GRIDLOC_PICTURE_SETTER(setBackGroundColor, backGroundColor_, const QColor&)
GRIDLOC_PICTURE_SETTER(setLandShow, landShow_, bool)
GRIDLOC_PICTURE_SETTER(setFlat, flat_, bool)
GRIDLOC_PICTURE_SETTER(setComposeAtDevicePixels, composeAtDevicePixels_, bool)
#undef GRIDLOC_PICTURE_SETTER

void TSphaerix::setActive(bool value)
{
    if (value == active_)
        return;
    active_ = value;
    if (active_)
        requestPicture();
}

void TSphaerix::setDatafilename(const QString& value)
{
    if (value.isEmpty() || value == datafilename_)
        return;
    if (!sphaerix::DataFileExists(QFile::encodeName(value).toStdString())) {
        messages::plain(QStringLiteral("Cannot find ") + value);
        return;
    }
    datafilename_ = value;
    requestPicture();
}

// Pointer handling of TSphaerix: the readout of the point under the pointer.
#include "tsphaerix.h"

#include "geodesy.h"
#include "messages.h"

#include <QMouseEvent>
#include <cmath>
#include <exception>

namespace {
int roundToInt(long double v) { return static_cast<int>(std::lrint(v)); }
} // namespace

void TSphaerix::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    try {
        MouseMove(event->modifiers(), int(std::floor(at.x())), int(std::floor(at.y())));
    } catch (const std::exception& e) {
        messages::unexpected(e);
    }
}

void TSphaerix::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    try {
        MouseDown(event->button(), event->modifiers(), int(std::floor(at.x())), int(std::floor(at.y())));
    } catch (const std::exception& e) {
        messages::unexpected(e);
    }
}

void TSphaerix::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    emit OnMouseDown(button, modifiers, x, y);
}

void TSphaerix::MouseMove(Qt::KeyboardModifiers modifiers, int x, int y)
{
    if (!calcOnMouseMove_ || !active_) {
        emit OnMouseMove(modifiers, x, y);
        return;
    }
    if (mouseBusy_)
        return;
    mouseBusy_ = true;
    struct ClearBusy {
        bool& busy;
        ~ClearBusy() { busy = false; }
    } clearBusy{mouseBusy_};
    if (flat_)
        flatReadout(x, y);
    else
        sphereReadout(x, y);
    emit OnMouseMove(modifiers, x, y);
}

void TSphaerix::sphereReadout(int px, int py)
{
    const int cx = width() / 2, cy = height() / 2;
    const long double dx = px - cx, dy = py - cy;
    const int d = roundToInt(std::sqrt(dx * dx + dy * dy));
    if (d >= zoom_) {
        mouseX_ = mouseY_ = mouseZ_ = -1;
        mouseLong_ = mouseLat_ = 0;
        mouseLocator_ = QStringLiteral("......");
        mouseAzimuth_ = mouseDistance_ = -1;
        return;
    }
    int x = px - cx, y = cy - py, z;
    sphaerix::PlaneToSphere(x, y, zoom_, z);
    sphaerix::UnrotateXYZ(x, y, z, rotateX_, rotateY_, rotateZ_);
    const long double scale = zoom_;
    x = roundToInt(x / scale * ModelRadius);
    y = roundToInt(y / scale * ModelRadius);
    z = roundToInt(z / scale * ModelRadius);
    mouseX_ = x;
    mouseY_ = y;
    mouseZ_ = z;
    long double longitude, latitude;
    sphaerix::XYZToLatLong(x, y, z, ModelRadius, longitude, latitude);
    geodesy::DistAzimuth(mouseDistance_, mouseAzimuth_, myLat_, myLong_, latitude, longitude);
    std::string locator;
    if (geodesy::LatLongToLocator(locator, latitude, longitude))
        mouseLocator_ = QString::fromStdString(locator);
    mouseLat_ = static_cast<double>(latitude);
    mouseLong_ = static_cast<double>(longitude);
}

void TSphaerix::flatReadout(int px, int py)
{
    // The map spans the whole control; positions beyond its edges give values beyond the ranges.
    const long double lat = 90 - static_cast<long double>(py) / height() * 180;
    const long double lon = static_cast<long double>(px) / width() * 360 - 180;
    mouseLat_ = static_cast<double>(lat);
    mouseLong_ = static_cast<double>(lon);
    long double x, y, z;
    sphaerix::LatLongToXYZ(mouseLong_, 90 - static_cast<long double>(mouseLat_), ModelRadius, x, y, z);
    mouseX_ = static_cast<int>(x);
    mouseY_ = static_cast<int>(y);
    mouseZ_ = static_cast<int>(z);
    geodesy::DistAzimuth(mouseDistance_, mouseAzimuth_, myLat_, myLong_, mouseLat_, mouseLong_);
    std::string locator;
    if (geodesy::LatLongToLocator(locator, mouseLat_, mouseLong_))
        mouseLocator_ = QString::fromStdString(locator);
}

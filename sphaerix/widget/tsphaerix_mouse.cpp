// Pointer handling of TSphaerix: the readout of the point under the pointer.
#include "tsphaerix.h"

#include "messages.h"

#include <QMouseEvent>
#include <cmath>
#include <exception>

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

sphaerix::View TSphaerix::view() const
{
    sphaerix::View v = sphaerix::View::Sized(width(), height());
    v.flat = flat_;
    v.radius = zoom_;
    v.angleX = rotateX_;
    v.angleY = rotateY_;
    v.angleZ = rotateZ_;
    return v;
}

void TSphaerix::sphereReadout(int px, int py)
{
    sphaerix::ModelPoint p;
    if (!sphaerix::SpherePoint(view(), {px, py}, p)) {
        mouseX_ = mouseY_ = mouseZ_ = -1;
        pointer_ = {0, 0, "......", -1, -1};
        return;
    }
    mouseX_ = p.x;
    mouseY_ = p.y;
    mouseZ_ = p.z;
    long double longitude, latitude;
    sphaerix::XYZToLatLong(p.x, p.y, p.z, ModelRadius, longitude, latitude);
    takeReadout(sphaerix::ReadPoint(latitude, longitude, myLat_, myLong_));
}

void TSphaerix::flatReadout(int px, int py)
{
    long double lon, lat;
    sphaerix::FlatPosition(view(), {px, py}, lon, lat);
    // The flat map reads out the position as the double it reports.
    const double latitude = static_cast<double>(lat), longitude = static_cast<double>(lon);
    long double x, y, z;
    sphaerix::LatLongToXYZ(longitude, 90 - static_cast<long double>(latitude), ModelRadius, x, y, z);
    mouseX_ = static_cast<int>(x);
    mouseY_ = static_cast<int>(y);
    mouseZ_ = static_cast<int>(z);
    takeReadout(sphaerix::ReadPoint(latitude, longitude, myLat_, myLong_));
}

// A position off the locator grid keeps the locator read before.
void TSphaerix::takeReadout(sphaerix::PointReadout readout)
{
    if (readout.locator.empty())
        readout.locator = std::move(pointer_.locator);
    pointer_ = std::move(readout);
}

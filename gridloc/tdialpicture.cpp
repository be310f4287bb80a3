#include "tdialpicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <numbers>

#include "messages.h"

namespace {
QPointF polar(QPointF centre, double radius, double degrees)
{
    const double a = degrees * std::numbers::pi / 180;
    return {centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a)};
}

// An arc band between two radii, clockwise from `from` to `to` degrees.
QPainterPath band(QPointF centre, double inner, double outer, double from, double to)
{
    QPainterPath path;
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    // Qt's angles run counter-clockwise from three o'clock.
    path.arcMoveTo(outerBox, 90 - from);
    path.arcTo(outerBox, 90 - from, -(to - from));
    path.arcTo(innerBox, 90 - to, to - from);
    path.closeSubpath();
    return path;
}
} // namespace

TDialPicture::TDialPicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

// In the window the picture is 312 x 307 and the needle turns at (155, 154).
QPointF TDialPicture::centre() const { return {width() / 2.0 - 1, height() / 2.0 + 0.5}; }

double TDialPicture::dialRadius() const { return std::min(width(), height()) / 2.0 - 13; }

void TDialPicture::paintBezel(QPainter& painter) const
{
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient metal(outer.topLeft(), outer.bottomRight());
    metal.setColorAt(0, QColor(214, 214, 214));
    metal.setColorAt(0.5, QColor(160, 160, 164));
    metal.setColorAt(1, QColor(112, 112, 116));
    painter.setPen(QPen(QColor(70, 70, 70), 1));
    painter.setBrush(metal);
    painter.drawRoundedRect(outer, 10, 10);

    // Screws in the corners, each with a slot.
    const double r = 7;
    const double inset = 15;
    const std::array<QPointF, 4> screws = {QPointF(inset, inset), QPointF(width() - inset, inset),
                                           QPointF(inset, height() - inset),
                                           QPointF(width() - inset, height() - inset)};
    for (std::size_t i = 0; i < screws.size(); ++i) {
        const QPointF s = screws[i];
        QRadialGradient head(s - QPointF(2, 2), r * 1.6);
        head.setColorAt(0, QColor(235, 235, 235));
        head.setColorAt(1, QColor(110, 110, 114));
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        painter.setBrush(head);
        painter.drawEllipse(s, r, r);
        painter.setPen(QPen(QColor(50, 50, 50), 2));
        const double slant = 30.0 + 40.0 * static_cast<double>(i);
        painter.drawLine(polar(s, r - 1.5, slant), polar(s, r - 1.5, slant + 180));
    }

    // A darker ring where the dial sits in the bezel.
    const QPointF c = centre();
    const double rim = dialRadius() + 6;
    QLinearGradient ring(c - QPointF(rim, rim), c + QPointF(rim, rim));
    ring.setColorAt(0, QColor(90, 90, 94));
    ring.setColorAt(1, QColor(230, 230, 230));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    painter.drawEllipse(c, rim, rim);
}

void TDialPicture::paintScale(QPainter& painter) const
{
    const QPointF c = centre();
    const double radius = dialRadius();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(c, radius, radius);

    painter.setBrush(QColor(220, 0, 0));
    painter.drawPath(band(c, radius - 16, radius - 4, 300, 340));
    painter.setBrush(QColor(0, 190, 0));
    painter.drawPath(band(c, radius - 16, radius - 4, 20, 60));

    for (int deg = 0; deg < 360; deg += 10) {
        const bool major = deg % 30 == 0;
        painter.setPen(QPen(Qt::white, major ? 3 : 2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(polar(c, radius - 3, deg), polar(c, radius - (major ? 20 : 13), deg));
    }

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int deg = 0; deg < 360; deg += 30) {
        const QPointF at = polar(c, radius - 34, deg);
        painter.drawText(QRectF(at.x() - 20, at.y() - 10, 40, 20), Qt::AlignCenter, QString::number(deg));
    }

    const double hub = 25;
    QRadialGradient grey(c - QPointF(6, 6), hub * 1.5);
    grey.setColorAt(0, QColor(225, 225, 225));
    grey.setColorAt(1, QColor(105, 105, 110));
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(grey);
    painter.drawEllipse(c, hub, hub);
}

void TDialPicture::paintEvent(QPaintEvent*)
{
    try {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.fillRect(rect(), palette().window());
        paintBezel(painter);
        paintScale(painter);
    } catch (const std::exception& e) {
        messages::unexpected(e);
    }
}

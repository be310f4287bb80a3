#include "tcompass.h"

#include <QPainter>
#include <cmath>
#include <numbers>

#include "messages.h"

TCompass::TCompass(QWidget* parent) : QWidget(parent)
{
    // No background of its own: the parent's picture shows around hub and needle.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    resize(184, 184);
}

TCompass::~TCompass() = default;

void TCompass::requestRepaint() { update(); }

void TCompass::setHeading(int value)
{
    heading_ = value;
    requestRepaint();
}

#define TCOMPASS_WRITER(name, member, type) \
    void TCompass::name(type value)         \
    {                                       \
        if (value == member)                \
            return;                         \
        member = value;                     \
        requestRepaint();                   \
    }
TCOMPASS_WRITER(setNeedleLength, needleLength_, int)
TCOMPASS_WRITER(setNeedleWidth, needleWidth_, int)
TCOMPASS_WRITER(setColor, color_, const QColor&)
TCOMPASS_WRITER(setOuterCircleWidth, outerCircleWidth_, int)
TCOMPASS_WRITER(setCenterCircleWidth, centerCircleWidth_, int)
TCOMPASS_WRITER(setCenterCircleColor, centerCircleColor_, const QColor&)
TCOMPASS_WRITER(setNeedleColor, needleColor_, const QColor&)
#undef TCOMPASS_WRITER

void TCompass::setSize(int value)
{
    if (value == size_)
        return;
    size_ = value;
    resize(value, height());
    resize(width(), value);
    requestRepaint();
}

QRect TCompass::hubBox() const
{
    const int inset = static_cast<int>(std::trunc((width() - 2.0 * Margin - centerCircleWidth_) / 2));
    const int v = Margin + inset;
    return QRect(QPoint(v, v), QPoint(width() - v, height() - v));
}

QLine TCompass::needle() const
{
    const long double angle = heading_ * std::numbers::pi_v<long double> / 180;
    const int dx = static_cast<int>(std::trunc(std::sin(angle) * needleLength_));
    const int dy = static_cast<int>(std::trunc(std::cos(angle) * needleLength_));
    const int cx = static_cast<int>(std::trunc(width() / 2.0));
    const int cy = static_cast<int>(std::trunc(height() / 2.0));
    return QLine(cx, cy, static_cast<int>(std::trunc(width() / 2.0 + dx)),
                 height() - static_cast<int>(std::trunc(height() / 2.0 + dy)));
}

void TCompass::paintEvent(QPaintEvent*)
{
    try {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QRect box = hubBox();
        painter.setPen(QPen(centerCircleColor_, outerCircleWidth_));
        painter.setBrush(color_);
        // The box's right and bottom edges lie outside the ellipse, as with a GDI ellipse.
        painter.drawEllipse(QRect(box.left(), box.top(), box.width() - 1, box.height() - 1));
        painter.setPen(QPen(needleColor_, needleWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(needleColor_);
        painter.drawLine(needle());
    } catch (const std::exception& e) {
        messages::unexpected(e);
    }
}

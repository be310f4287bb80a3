#include "workedoverlay.h"

#include "awards.h"
#include "bands.h"
#include "palette.h"
#include "placement.h"
#include "projection_azimuthal.h"
#include "sphere.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <numbers>

namespace {

using logbook::Square;
using logbook::SquareState;

std::vector<globo::LatLon> outline(Square s)
{
    const long double w = s.West(), so = s.South(), e = w + 2, n = so + 1;
    return {{so, w}, {so, e}, {n, e}, {n, w}, {so, w}};
}

QString tr(const char* text) { return QCoreApplication::translate("WorkedOverlay", text); }

} // namespace

template <typename Project>
void WorkedOverlay::paintSquares(QPainter& painter, const Project& project, double width, double height,
                                 double squarePixels) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);  // squares meet edge to edge
    painter.setPen(Qt::NoPen);
    for (const logbook::SquareStatus& s : states_.squares()) {
        painter.setBrush(s.state == SquareState::Confirmed ? palette::squareConfirmed : palette::squareWorked);
        for (const QPolygonF& run : project(s.square))
            painter.drawPolygon(run);
    }
    if (ffma) {
        QPainterPath outside;
        outside.setFillRule(Qt::OddEvenFill);
        outside.addRect(QRectF(0, 0, width, height));
        QPainterPath award;
        painter.setBrush(palette::squareNeeded);
        for (Square square : logbook::FfmaSquares()) {
            const bool needed = !states_.find(square);
            for (const QPolygonF& run : project(square)) {
                outside.addPolygon(run);
                award.addPolygon(run);
                if (needed)
                    painter.drawPolygon(run);
            }
        }
        painter.setBrush(palette::awardDim);
        painter.drawPath(outside);
        // Each square's outline once the squares are large enough to keep their fill visible.
        if (squarePixels >= kOutlineFrom) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(palette::awardOutline, 0.8));
            painter.drawPath(award);
        }
    }
    painter.restore();
}

void WorkedOverlay::paint(QPainter& painter, const GlobeProjector& projector) const
{
    if (!show)
        return;
    paintSquares(painter, [&](Square s) { return projector.polylines(outline(s), 8); }, projector.width(),
                 projector.height(), 2 * projector.pixelsPerDegree());
}

void WorkedOverlay::paint(QPainter& painter, const sphaerix::AzimuthalView& view) const
{
    if (!show)
        return;
    // Each edge followed in quarters: squares far from the centre bend on this map.
    auto project = [&](Square s) {
        const auto corners = outline(s);
        QPolygonF polygon;
        for (std::size_t i = 0; i + 1 < corners.size(); ++i)
            for (int k = 0; k < 4; ++k) {
                const long double t = k / 4.0L;
                double x, y;
                view.toPixel(corners[i].lat + (corners[i + 1].lat - corners[i].lat) * t,
                             corners[i].lon + (corners[i + 1].lon - corners[i].lon) * t, x, y);
                polygon << QPointF(x, y);
            }
        return std::vector<QPolygonF>{polygon};
    };
    const double kmPerDegree = static_cast<double>(geodesy::sphere::kEarthRadiusKm * std::numbers::pi_v<long double> / 180);
    paintSquares(painter, project, 2 * view.centreX, 2 * view.centreY, 2 * kmPerDegree * view.pixelsPerKm());
}

QString WorkedOverlay::describe(globo::LatLon position) const
{
    const Square square = Square::At(static_cast<double>(position.lat), static_cast<double>(position.lon));
    const QString name = QString::fromStdString(square.Text());
    const logbook::SquareStatus* s = states_.find(square);
    if (!s)
        return name + QStringLiteral(" — ")
               + (vucc || (ffma && logbook::IsFfmaSquare(square)) ? tr("necessário") : tr("não trabalhado"));
    const QString band = s->satellite ? tr("satélite")
                         : s->band >= 0 ? QString::fromUtf8(logbook::Bands()[static_cast<std::size_t>(s->band)].label.data(),
                                                         static_cast<qsizetype>(logbook::Bands()[static_cast<std::size_t>(s->band)].label.size()))
                                        : QString();
    QString text = name + QStringLiteral(" — ")
                   + (s->state == SquareState::Confirmed ? tr("confirmado") : tr("trabalhado"));
    if (!band.isEmpty())
        text += QStringLiteral(", ") + band;
    const QString first = (QString::fromStdString(s->call) + QLatin1Char(' ')
                           + QString::fromStdString(logbook::DateText(s->when))).trimmed();
    if (!first.isEmpty())
        text += QStringLiteral(", ") + first;
    return text;
}

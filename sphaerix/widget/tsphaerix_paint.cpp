// Painting of TSphaerix: the cached picture, its composition and the land pass.
#include "tsphaerix.h"

#include "coastfile.h"
#include "landpass.h"
#include "messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <array>
#include <cmath>
#include <exception>

namespace {

// Fills the pass's polygons on a painter: black outline of width 1, even-odd fill.
class PainterSink : public sphaerix::PolygonSink {
public:
    PainterSink(QPainter& canvas, const QColor& land) : canvas_(canvas), land_(land), white_(Qt::white) {}
    void Polygon(const sphaerix::ScreenPoint* points, int count, bool white) override
    {
        for (int i = 0; i < count; ++i)
            polygon_[i] = QPoint(points[i].x, points[i].y);
        canvas_.setBrush(white ? white_ : land_);
        canvas_.drawPolygon(polygon_.data(), count, Qt::OddEvenFill);
    }

private:
    QPainter& canvas_;
    const QBrush land_;  // made once: a brush per polygon would allocate
    const QBrush white_;
    std::array<QPoint, sphaerix::PolygonSlots> polygon_;
};

} // namespace

void TSphaerix::Paint()
{
    runPaint(nullptr);
}

void TSphaerix::paintEvent(QPaintEvent*)
{
    if (paintBusy_ || !active_)
        return;
    QPainter screen(this);
    inPaintEvent_ = true;
    runPaint(&screen);
    inPaintEvent_ = false;
}

// One paint. Called by a writer (screen null) it composes when needed and asks Qt for
// a paint event, which then only shows the picture and fires OnPaint; called from the
// paint event it does all of it. Messages raised inside a paint event are posted.
void TSphaerix::runPaint(QPainter* screen)
{
    if (paintBusy_ || !active_)
        return;
    paintBusy_ = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (!screen)
        QCoreApplication::processEvents();  // shows the cursor; nested paints return at once

    QString error;
    const bool resized = resizedSincePaint();
    const bool onlyShow = screen && showPending_ && !resized;
    showPending_ = false;
    if ((needsRender_ || resized) && !onlyShow) {
        try {
            compose();
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        } catch (...) {
            error = QStringLiteral("Unknown error");
        }
    }

    QGuiApplication::restoreOverrideCursor();
    paintedWidth_ = width();
    paintedHeight_ = height();
    paintedRatio_ = ComposeRatio();
    if (screen) {
        screen->drawImage(0, 0, globeBitmap_);
        emit OnPaint(screen);
    } else {
        showPending_ = true;
        update();
    }
    paintBusy_ = false;
    if (!error.isEmpty())
        report(true, error);
}

bool TSphaerix::resizedSincePaint() const
{
    return width() != paintedWidth_ || height() != paintedHeight_ || ComposeRatio() != paintedRatio_;
}

QImage TSphaerix::takePicture()
{
    if (paintBusy_ || !active_)
        return {};
    if (needsRender_ || resizedSincePaint())
        runPaint(nullptr);
    if (needsRender_ || globeBitmap_.isNull())
        return {};  // composing failed, and said why
    QImage picture = std::move(globeBitmap_);
    globeBitmap_ = QImage();
    needsRender_ = true;
    showPending_ = false;
    QPainter painter(&picture);
    paintBusy_ = true;
    emit OnPaint(&painter);
    paintBusy_ = false;
    return picture;
}

// At a device pixel ratio r the picture is drawn at r times the size with r times the
// radius, device pixel by device pixel (a picture scaled up by the screen would show
// its coastlines as r-pixel steps), and carries r so it is shown at the widget's size.
void TSphaerix::compose()
{
    const qreal ratio = ComposeRatio();
    const QSize size = ratio == 1 ? this->size() : QSize(int(std::lrint(width() * ratio)), int(std::lrint(height() * ratio)));
    if (globeBitmap_.size() != size)
        globeBitmap_ = QImage(size, QImage::Format_RGB32);
    globeBitmap_.setDevicePixelRatio(1);  // a painter on the picture draws in its own pixels
    ++compositions_;
    if (!globeBitmap_.isNull()) {
        QPainter canvas(&globeBitmap_);
        const int halfWidth = globeBitmap_.width() / 2, halfHeight = globeBitmap_.height() / 2;
        if (ratio == 1) {
            DrawGlobe(canvas, halfWidth, halfHeight);
        } else {
            const int radius = int(std::lrint(zoom_ * ratio));
            DrawSea(radius, canvas, halfWidth, halfHeight);
            if (landShow_)
                DrawLand(radius, canvas, halfWidth, halfHeight);
        }
    }
    globeBitmap_.setDevicePixelRatio(ratio);
    needsRender_ = false;
}

void TSphaerix::report(bool unexpected, const QString& text)
{
    const auto kind = unexpected ? messages::Kind::Unexpected : messages::Kind::Plain;
    if (!inPaintEvent_) {
        messages::show(kind, text);
        return;
    }
    // No dialog inside a paint event: show it right after.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [kind, text] { messages::show(kind, text); }, Qt::QueuedConnection);
}

void TSphaerix::DrawGlobe(QPainter& canvas, int halfWidth, int halfHeight)
{
    DrawSea(zoom_, canvas, halfWidth, halfHeight);
    if (landShow_)
        DrawLand(zoom_, canvas, halfWidth, halfHeight);
}

void TSphaerix::DrawSea(int radius, QPainter& canvas, int halfWidth, int halfHeight)
{
    canvas.setRenderHint(QPainter::Antialiasing, false);
    // Background over the whole picture: pixels 0 .. 2 * half, both ends included.
    canvas.fillRect(QRect(0, 0, 2 * halfWidth + 1, 2 * halfHeight + 1), backGroundColor_);
    if (flat_ || (4 * halfWidth < radius && 4 * halfHeight < radius)) {
        canvas.fillRect(QRect(0, 0, 2 * halfWidth + 2, 2 * halfHeight + 2), seaColor_);
        return;
    }
    // The disc: columns and rows centre - radius .. centre + radius - 1, outline included.
    canvas.setPen(QPen(seaColor_, 1));
    canvas.setBrush(seaColor_);
    canvas.drawEllipse(QRect(halfWidth - radius, halfHeight - radius, 2 * radius - 1, 2 * radius - 1));
}

void TSphaerix::DrawLand(int radius, QPainter& canvas, int halfWidth, int halfHeight)
{
    const std::string fileName = QFile::encodeName(datafilename_).toStdString();
    if (!sphaerix::DataFileExists(fileName)) {
        report(false, QStringLiteral("Cannot find ") + datafilename_);
        return;
    }
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(Qt::black, 1));
    // The pass reads only the centre of the picture.
    sphaerix::View view = sphaerix::View::Sized(2 * halfWidth, 2 * halfHeight);
    view.flat = flat_;
    view.radius = radius;
    view.angleX = rotateX_;
    view.angleY = rotateY_;
    view.angleZ = rotateZ_;
    PainterSink sink(canvas, landColor_);
    try {
        sphaerix::DrawLandPass(fileName, view, sink);
    } catch (const sphaerix::CoastFileNotFound&) {  // gone, or no longer a regular file, since the test
        report(false, QStringLiteral("Cannot find ") + datafilename_);
    }
}

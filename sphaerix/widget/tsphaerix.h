#pragma once
// TSphaerix: a globe control that draws the earth as a turnable sphere or a
// flat map from a coastline file, reports what lies under the pointer, and
// carries the locator and great-circle arithmetic.

#include "geometry.h"
#include "projection.h"
#include "readout.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <string>

class QMouseEvent;
class QPaintEvent;
class QPainter;

class TSphaerix : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool CalcOnMouseMove READ CalcOnMouseMove WRITE setCalcOnMouseMove)
    Q_PROPERTY(int Zoom READ Zoom WRITE setZoom)
    Q_PROPERTY(int RotateY READ RotateY WRITE setRotateY)
    Q_PROPERTY(int RotateZ READ RotateZ WRITE setRotateZ)
    Q_PROPERTY(int RotateX READ RotateX WRITE setRotateX)
    Q_PROPERTY(double MyLat READ MyLat WRITE setMyLat)
    Q_PROPERTY(double MyLong READ MyLong WRITE setMyLong)
    Q_PROPERTY(QColor SeaColor READ SeaColor WRITE setSeaColor)
    Q_PROPERTY(QColor LandColor READ LandColor WRITE setLandColor)
    Q_PROPERTY(QColor LandHiColor READ LandHiColor WRITE setLandHiColor)
    Q_PROPERTY(QString Datafilename READ Datafilename WRITE setDatafilename)
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(QColor BackGroundColor READ BackGroundColor WRITE setBackGroundColor)
    Q_PROPERTY(bool LandShow READ LandShow WRITE setLandShow)
    Q_PROPERTY(bool Flat READ Flat WRITE setFlat)
    // Compose the picture at the screen's device pixel ratio (off: at the widget's size).
    Q_PROPERTY(bool ComposeAtDevicePixels READ ComposeAtDevicePixels WRITE setComposeAtDevicePixels)
    // Pointer readout, written by mouse movements only.
    Q_PROPERTY(int MouseX READ MouseX)
    Q_PROPERTY(int MouseY READ MouseY)
    Q_PROPERTY(int MouseZ READ MouseZ)
    Q_PROPERTY(double MouseLong READ MouseLong)
    Q_PROPERTY(double MouseLat READ MouseLat)
    Q_PROPERTY(QString MouseLocator READ MouseLocator)
    Q_PROPERTY(int MouseAzimuth READ MouseAzimuth)
    Q_PROPERTY(int MouseDistance READ MouseDistance)

public:
    static constexpr int ModelRadius = sphaerix::ModelRadius;

    explicit TSphaerix(QWidget* parent = nullptr);
    ~TSphaerix() override;

    // Locator and distance arithmetic for the calculator window (no state of the control is used).
    bool LocatorToLatLong(const QString& text, long double& latitude, long double& longitude) const;
    bool LatLongToLocator(QString& locator, long double latitude, long double longitude) const;
    bool DistAzimuth(int& distance, int& azimuth, long double fromLat, long double fromLong,
                     long double toLat, long double toLong) const;

    // The present view: size, Flat, Zoom and the three angles.
    sphaerix::View view() const;

    // Pointer handling as the platform delivers it; mouse events of the widget come here.
    void MouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

    // Composing the picture: the whole of it, the background and sea, the land.
    void DrawGlobe(QPainter& canvas, int halfWidth, int halfHeight);
    void DrawSea(int radius, QPainter& canvas, int halfWidth, int halfHeight);
    void DrawLand(int radius, QPainter& canvas, int halfWidth, int halfHeight);

    // How many times the picture has been composed (reads of the data file or sea-only rebuilds).
    int Compositions() const { return compositions_; }

    bool CalcOnMouseMove() const { return calcOnMouseMove_; }
    int Zoom() const { return zoom_; }
    int RotateX() const { return rotateX_; }
    int RotateY() const { return rotateY_; }
    int RotateZ() const { return rotateZ_; }
    double MyLat() const { return static_cast<double>(myLat_); }
    double MyLong() const { return static_cast<double>(myLong_); }
    QColor SeaColor() const { return seaColor_; }
    QColor LandColor() const { return landColor_; }
    QColor LandHiColor() const { return landHiColor_; }
    QString Datafilename() const { return datafilename_; }
    bool Active() const { return active_; }
    QColor BackGroundColor() const { return backGroundColor_; }
    bool LandShow() const { return landShow_; }
    bool Flat() const { return flat_; }
    bool ComposeAtDevicePixels() const { return composeAtDevicePixels_; }
    // Device pixels per widget pixel of the composed picture: 1 unless composing at device pixels.
    qreal ComposeRatio() const { return composeAtDevicePixels_ ? devicePixelRatioF() : 1.0; }

    int MouseX() const { return mouseX_; }
    int MouseY() const { return mouseY_; }
    int MouseZ() const { return mouseZ_; }
    double MouseLong() const { return pointer_.lon; }
    double MouseLat() const { return pointer_.lat; }
    QString MouseLocator() const { return QString::fromStdString(pointer_.locator); }
    int MouseAzimuth() const { return pointer_.azimuth; }
    int MouseDistance() const { return pointer_.distanceKm; }
    // The same readout as one value.
    const sphaerix::PointReadout& pointerReadout() const { return pointer_; }

    bool NeedsRender() const { return needsRender_; }
    bool PaintBusy() const { return paintBusy_; }
    bool MouseBusy() const { return mouseBusy_; }
    const QImage& GlobeBitmap() const { return globeBitmap_; }
    // The composed picture with what OnPaint draws over it, handed over without a copy
    // (a one-off picture, a screenshot); the control composes again when next shown.
    // Null while inactive or when composing fails.
    QImage takePicture();

public slots:
    void setCalcOnMouseMove(bool value);
    void setZoom(int value);
    void setRotateX(int value);
    void setRotateY(int value);
    void setRotateZ(int value);
    // Sets the three angles together and composes once. Each angle follows the rules of
    // its own writer: one outside -180..180 is dropped, and RotateZ is not changed on
    // the flat map.
    void setRotation(int x, int y, int z);
    void setMyLat(double value);
    void setMyLong(double value);
    void setSeaColor(const QColor& value);
    void setLandColor(const QColor& value);
    void setLandHiColor(const QColor& value);
    void setDatafilename(const QString& value);
    void setActive(bool value);
    void setBackGroundColor(const QColor& value);
    void setLandShow(bool value);
    void setFlat(bool value);
    void setComposeAtDevicePixels(bool value);

    // Shows the cached picture, composing it first when something changed.
    void Paint();

signals:
    void OnPaint(QPainter* painter);
    void OnMouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void requestPicture();
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void runPaint(QPainter* screen);
    // The widget's size or device pixel ratio differs from the last picture's.
    bool resizedSincePaint() const;
    void compose();
    void report(bool unexpected, const QString& text);
    void sphereReadout(int x, int y);
    void flatReadout(int x, int y);
    void takeReadout(sphaerix::PointReadout readout);

    bool calcOnMouseMove_ = false;
    bool mouseBusy_ = false;
    bool paintBusy_ = false;
    int zoom_ = sphaerix::DefaultZoom;
    int rotateY_ = sphaerix::DefaultRotateY;
    int rotateZ_ = sphaerix::DefaultRotateZ;
    int rotateX_ = sphaerix::DefaultRotateX;
    int paintedWidth_ = 0;
    int paintedHeight_ = 0;
    qreal paintedRatio_ = 1;
    bool composeAtDevicePixels_ = false;
    bool flat_ = false;
    long double myLat_ = 0;
    long double myLong_ = 0;
    QColor seaColor_ = Qt::cyan;       // clAqua
    QColor landColor_ = Qt::green;     // clLime
    QColor landHiColor_ = Qt::red;     // clRed
    QString datafilename_ = QStringLiteral("SPHAERIX.DAT");
    bool active_ = false;
    QColor backGroundColor_ = Qt::black;
    bool landShow_ = true;
    QImage globeBitmap_;
    bool needsRender_ = false;
    bool inPaintEvent_ = false;
    bool showPending_ = false;  // Paint composed outside a paint event; the next one only shows it
    int compositions_ = 0;

    int mouseX_ = 0, mouseY_ = 0, mouseZ_ = 0;
    sphaerix::PointReadout pointer_{0, 0, {}, 0, 0};
};

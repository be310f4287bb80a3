#pragma once
// TCompass: shows a heading as a needle drawn from the centre over a filled
// hub circle. It paints nothing else, so whatever lies beneath shows through.

#include <QColor>
#include <QWidget>

class TCompass : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Heading READ Heading WRITE setHeading)
    Q_PROPERTY(int NeedleLength READ NeedleLength WRITE setNeedleLength)
    Q_PROPERTY(int NeedleWidth READ NeedleWidth WRITE setNeedleWidth)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(int Size READ Size WRITE setSize)
    Q_PROPERTY(int OuterCircleWidth READ OuterCircleWidth WRITE setOuterCircleWidth)
    Q_PROPERTY(int CenterCircleWidth READ CenterCircleWidth WRITE setCenterCircleWidth)
    Q_PROPERTY(QColor CenterCircleColor READ CenterCircleColor WRITE setCenterCircleColor)
    Q_PROPERTY(QColor NeedleColor READ NeedleColor WRITE setNeedleColor)

public:
    explicit TCompass(QWidget* parent = nullptr);
    ~TCompass() override;

    int Heading() const { return heading_; }
    int NeedleLength() const { return needleLength_; }
    int NeedleWidth() const { return needleWidth_; }
    QColor Color() const { return color_; }
    int Size() const { return size_; }
    int OuterCircleWidth() const { return outerCircleWidth_; }
    int CenterCircleWidth() const { return centerCircleWidth_; }
    QColor CenterCircleColor() const { return centerCircleColor_; }
    QColor NeedleColor() const { return needleColor_; }

    // Bounding box of the hub and the two ends of the needle, as painted.
    QRect hubBox() const;
    QLine needle() const;

public slots:
    void setHeading(int value);  // repaints even when the value is unchanged
    void setNeedleLength(int value);
    void setNeedleWidth(int value);
    void setColor(const QColor& value);
    void setSize(int value);
    void setOuterCircleWidth(int value);
    void setCenterCircleWidth(int value);
    void setCenterCircleColor(const QColor& value);
    void setNeedleColor(const QColor& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Asks for a new picture; tests count the requests.
    virtual void requestRepaint();

private:
    static constexpr int Margin = 4;

    int heading_ = 90;
    int needleLength_ = 82;
    int needleWidth_ = 2;
    QColor color_ = QColor(255, 255, 255);            // clWhite
    int size_ = 0;
    int outerCircleWidth_ = 2;
    int centerCircleWidth_ = 23;
    QColor centerCircleColor_ = QColor(0, 0, 0);      // clBlack
    QColor needleColor_ = QColor(0, 0, 128);          // clNavy
};

#pragma once
// TDialPicture: the compass dial printed behind the needle: a grey bezel
// with a screw in each corner, a black dial with white ticks every 10° and
// longer ones every 30°, labels 0..330, a red band from 300° to 340°, a
// green band from 20° to 60°, and a grey hub. Drawn at run time.

#include <QWidget>

class TDialPicture : public QWidget {
    Q_OBJECT
public:
    explicit TDialPicture(QWidget* parent = nullptr);

    // Centre of the dial: where the compass needle of the window turns.
    QPointF centre() const;
    double dialRadius() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintBezel(class QPainter& painter) const;
    void paintScale(QPainter& painter) const;
};

#pragma once
// The names of the stations calling CQ, each on its white halo, made into a picture
// once per name, colour, font and pixel ratio and then placed at whole pixels every
// frame: stroking the outline of every name for its halo on each frame made up most
// of a drag step with a few dozen names on the map.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>

class QPainter;

class NameTags {
public:
    // The name with its baseline starting at `baseline`, rounded to whole pixels.
    void draw(QPainter& painter, QPointF baseline, const QString& name, const QFont& font, const QColor& colour);

    static constexpr int MaxKept = 512;  // pictures kept; all are dropped past this

private:
    struct Tag {
        QImage image;
        QPoint offset;  // of the picture's top left from the baseline's start
    };
    static Tag make(const QString& name, const QFont& font, const QColor& colour, qreal ratio);
    QHash<QString, Tag> tags_;
};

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
#include <QSize>
#include <QString>

class QPainter;

class NameTags {
public:
    // The size of the name's tag, halo included, in the painter's pixels.
    QSize size(const QPainter& painter, const QString& name, const QFont& font, const QColor& colour);
    // The tag with its top left at `topLeft`.
    void draw(QPainter& painter, QPoint topLeft, const QString& name, const QFont& font, const QColor& colour);

    static constexpr int MaxKept = 512;  // pictures kept; all are dropped past this

private:
    static QImage make(const QString& name, const QFont& font, const QColor& colour, qreal ratio);
    const QImage& tag(const QPainter& painter, const QString& name, const QFont& font, const QColor& colour);
    QHash<QString, QImage> tags_;
};

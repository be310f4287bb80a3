/*
 * Renders a name once as a transparent picture with a white halo and keeps it in a hash; asking
 * for the size and drawing go through the same lookup, so measuring a name first already makes the
 * picture that is drawn later.
 */
#include "nametags.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

QImage NameTags::make(const QString& name, const QFont& font, const QColor& colour, qreal ratio)
{
    QPainterPath text;
    text.addText(QPointF(0, 0), font, name);
    const QRectF bounds = text.boundingRect().adjusted(-3, -3, 3, 3);  // the halo's half width and its soft edge
    // Rounding outwards, down at the top left and up at the bottom right, keeps partly covered
    // edge pixels inside the picture.
    const QPoint offset(int(std::floor(bounds.left())), int(std::floor(bounds.top())));
    const QSize size(int(std::ceil(bounds.right())) - offset.x(), int(std::ceil(bounds.bottom())) - offset.y());
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(-offset);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(text);
    return image;
}

const QImage& NameTags::tag(const QPainter& painter, const QString& name, const QFont& font, const QColor& colour)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
    // All that changes the pixels is in the key; the zero characters keep neighbouring parts from
    // running together.
    const QString key = name + QChar(0) + QString::number(colour.rgba(), 16) + QChar(0) + font.key() + QChar(0)
                        + QString::number(ratio);
    auto at = tags_.constFind(key);
    if (at == tags_.constEnd()) {
        if (tags_.size() >= MaxKept)
            tags_.clear();
        at = tags_.insert(key, make(name, font, colour, ratio));
    }
    // The reference holds until the next call, which may clear or regrow the hash.
    return *at;
}

QSize NameTags::size(const QPainter& painter, const QString& name, const QFont& font, const QColor& colour)
{
    return tag(painter, name, font, colour).deviceIndependentSize().toSize();
}

void NameTags::draw(QPainter& painter, QPoint topLeft, const QString& name, const QFont& font, const QColor& colour)
{
    painter.drawImage(QPointF(topLeft), tag(painter, name, font, colour));
}

#pragma once
// The outline of a text in one font, made of its glyphs' outlines, each taken from
// the font once and kept: the same path as QPainterPath::addText gives, without
// loading every glyph of every label from the font again.

#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <utility>

class GlyphOutlines {
public:
    explicit GlyphOutlines(const QFont& font);
    const QFont& font() const { return font_; }
    // The text's outline with its baseline starting at `baseline`, laid out as addText lays it out.
    QPainterPath text(const QString& text, QPointF baseline);

private:
    const QPainterPath& glyph(const QRawFont& raw, quint32 index);

    QFont font_;
    QRawFont raw_;  // the font itself, without fallbacks
    QHash<std::pair<QString, quint32>, QPainterPath> glyphs_;  // by the font's family and style, and glyph
};

#include "glyphoutlines.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

GlyphOutlines::GlyphOutlines(const QFont& font) : font_(font), raw_(QRawFont::fromFont(font)) {}

// Labels are a few letters and digits of one font: their glyphs and kerned advances come
// straight from the font, without a text layout (shaping every label took longer than
// drawing it). Text the font cannot show alone takes the layout, as addText does.
QPainterPath GlyphOutlines::text(const QString& text, QPointF baseline)
{
    QPainterPath path;
    if (raw_.isValid()) {
        bool plain = true;
        for (QChar c : text)
            plain = plain && c.unicode() > 0x20 && c.unicode() < 0x7f && raw_.supportsCharacter(c);
        if (plain) {
            QList<quint32> indexes = raw_.glyphIndexesForString(text);
            const QList<QPointF> advances =
                raw_.advancesForGlyphIndexes(indexes, QRawFont::SeparateAdvances | QRawFont::KernedAdvances |
                                                          QRawFont::UseDesignMetrics);
            QPointF at = baseline;
            for (qsizetype i = 0; i < indexes.size(); ++i) {
                path.addPath(glyph(raw_, indexes[i]).translated(at));
                at += advances[i];
            }
            return path;
        }
    }
    QTextLayout layout(text, font_);
    QTextOption option = layout.textOption();
    option.setUseDesignMetrics(true);  // as addText lays out
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF origin = baseline - QPointF(0, line.ascent());
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            path.addPath(glyph(raw, indexes[i]).translated(origin + positions[i]));
    }
    return path;
}

const QPainterPath& GlyphOutlines::glyph(const QRawFont& raw, quint32 index)
{
    const std::pair<QString, quint32> key{raw.familyName() + QChar(0) + raw.styleName(), index};
    auto at = glyphs_.find(key);
    if (at == glyphs_.end())
        at = glyphs_.insert(key, raw.pathForGlyph(index));
    return *at;
}

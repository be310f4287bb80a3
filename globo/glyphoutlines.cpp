#include "glyphoutlines.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

QPainterPath GlyphOutlines::text(const QString& text, QPointF baseline)
{
    QTextLayout layout(text, font_);
    QTextOption option = layout.textOption();
    option.setUseDesignMetrics(true);  // as addText lays out
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF origin = baseline - QPointF(0, line.ascent());
    QPainterPath path;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QString face = raw.familyName() + QChar(0) + raw.styleName();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            auto at = glyphs_.find({face, indexes[i]});
            if (at == glyphs_.end())
                at = glyphs_.insert({face, indexes[i]}, raw.pathForGlyph(indexes[i]));
            path.addPath(at->translated(origin + positions[i]));
        }
    }
    return path;
}

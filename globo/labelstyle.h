#pragma once
// The looks of the window's fixed labels, set on their font and palette. A style
// sheet gives the same look but puts each label, with its sizing and painting,
// under Qt's style-sheet style, which costs more at start-up than the labels do.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

// A section's heading: bold.
inline void makeHeading(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

// A note beside the figures: grey (CSS gray, #808080).
inline void makeQuiet(QLabel* label)
{
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    label->setPalette(colours);
}

#include "wrappinglabel.h"

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setWordWrap(true); }

int WrappingLabel::heightForWidth(int width) const
{
    if (text() != text_ || font() != font_ || !wordWrap()) {
        text_ = text();
        font_ = font();
        heights_.fill({});
    }
    for (const Height& h : heights_)
        if (h.width == width)
            return h.height;
    const int height = QLabel::heightForWidth(width);
    if (wordWrap())
        heights_[next_++ % heights_.size()] = {width, height};
    return height;
}

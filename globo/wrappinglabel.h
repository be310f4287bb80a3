#pragma once
// A word-wrapped label that keeps the heights it gave for the last few widths asked
// about. QLabel lays its whole text out again on each such question, and the window's
// layouts ask dozens of times while it is first laid out; the answers are the same.

#include <QFont>
#include <QLabel>
#include <array>

class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(const QString& text = QString(), QWidget* parent = nullptr);
    explicit WrappingLabel(QWidget* parent) : WrappingLabel(QString(), parent) {}
    int heightForWidth(int width) const override;

private:
    struct Height {
        int width = -1, height = 0;
    };
    // The text and font the heights belong to; any change of either forgets them.
    mutable QString text_;
    mutable QFont font_;
    mutable std::array<Height, 4> heights_;
    mutable std::size_t next_ = 0;
};

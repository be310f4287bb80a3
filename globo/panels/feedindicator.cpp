/*
 * Shows a feed as a dot with its name and puts its state in words in the tooltip. The feed is
 * known only as a QObject with a state property, whose notify signal runs readState(). That keeps
 * a copy of the state, starts or stops the tick, and refreshes text and picture. showText() also
 * runs on each tick and when the clock is replaced; painting uses the kept copy.
 */
#include "feedindicator.h"

#include <QDateTime>
#include <QPainter>

namespace {
constexpr int kDot = 9;                // pixels across
constexpr qsizetype kMaxDetail = 400;  // characters of the feed's detail in the tooltip

QColor colourOf(FeedState::Kind kind)
{
    switch (kind) {
    case FeedState::Kind::Off:
        return {140, 140, 140};
    case FeedState::Kind::Listening:
    case FeedState::Kind::Reconnecting:
        return {235, 160, 0};
    case FeedState::Kind::Heard:
    case FeedState::Kind::Connected:
        return {20, 150, 70};
    case FeedState::Kind::Refused:
        return {210, 40, 40};
    }
    return {};
}
} // namespace

FeedIndicator::FeedIndicator(const QString& name, QObject* feed, QWidget* parent)
    : QWidget(parent), name_(name), feed_(feed), clock_([] { return QDateTime::currentSecsSinceEpoch(); })
{
    const QMetaObject* meta = feed->metaObject();
    // The feed must have a property named state, holding a FeedState and with a notify signal.
    property_ = meta->property(meta->indexOfProperty("state"));
    Q_ASSERT(property_.isValid() && property_.hasNotifySignal());
    // A signal known only as a QMetaMethod needs its receiver in the same form, so readState() is
    // looked up by its signature and has to remain a slot.
    connect(feed, property_.notifySignal(), this, metaObject()->method(metaObject()->indexOfSlot("readState()")));
    tick_.setInterval(1000);
    connect(&tick_, &QTimer::timeout, this, &FeedIndicator::showText);
    // The signal tells only of later changes, so the first state is read here.
    readState();
}

void FeedIndicator::setClock(std::function<qint64()> clock)
{
    clock_ = std::move(clock);
    showText();
}

void FeedIndicator::readState()
{
    state_ = property_.read(feed_).value<FeedState>();
    // Only a state that ticks keeps the timer running; start() on a running timer begins its
    // second anew.
    if (state_.ticks())
        tick_.start();
    else
        tick_.stop();
    showText();
    update();
}

void FeedIndicator::showText()
{
    FeedState shown = state_;
    // Cut on a copy, so that state_ keeps the whole detail.
    shown.detail.truncate(kMaxDetail);
    const QString text = name_ + QStringLiteral(": ") + feedStateText(shown, clock_());
    // A tick that changes nothing leaves the tooltip alone and sends no signal.
    if (text == text_)
        return;
    text_ = text;
    // The detail may come from the network: escaped, so that it shows as the text it is.
    setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text_.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    emit stateTextChanged(text_);
}

QColor FeedIndicator::colour() const { return colourOf(state_.kind); }

QSize FeedIndicator::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // The dot, a gap of 4, the name and a margin of 4: a name 50 pixels wide asks for 9 + 4 + 50 +
    // 4 = 67.
    return {kDot + 4 + metrics.horizontalAdvance(name_) + 4, std::max(kDot, metrics.height())};
}

void FeedIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set in by a pixel, because the pen straddles the outline and would be cut off at the left
    // edge.
    const QRectF dot(1, (height() - kDot) / 2.0, kDot - 2, kDot - 2);
    const QColor colour = this->colour();
    // Besides the colour, the shape tells off and refused apart.
    if (state_.kind == FeedState::Kind::Off) {
        painter.setPen(QPen(colour, 1.5));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(colour.darker(130));
        painter.setBrush(colour);
    }
    painter.drawEllipse(dot);
    if (state_.kind == FeedState::Kind::Refused) {
        // The bar goes on after the ellipse, which would otherwise cover it.
        painter.setPen(QPen(Qt::white, 1.5));
        painter.drawLine(QPointF(dot.left() + 2, dot.center().y()), QPointF(dot.right() - 2, dot.center().y()));
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().adjusted(kDot + 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, name_);
}

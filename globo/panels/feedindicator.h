#pragma once
// A feed's state in the status bar for as long as it lasts: a dot in the
// state's colour (hollow when off, barred when refused) and the feed's name,
// the state in words in the tooltip. It follows the feed's `state` property;
// words that count seconds ("ouvido há 12 s") are refreshed while they count.

#include "feedstate.h"

#include <QColor>
#include <QMetaProperty>
#include <QTimer>
#include <QWidget>
#include <functional>

class FeedIndicator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateTextChanged)
    Q_PROPERTY(QColor colour READ colour NOTIFY stateTextChanged)

public:
    // `feed` publishes a FeedState as its property `state`, with a notify signal.
    FeedIndicator(const QString& name, QObject* feed, QWidget* parent = nullptr);

    QString name() const { return name_; }
    FeedState state() const { return state_; }
    // The tooltip's words as plain text: the name, the state, the feed's detail.
    QString stateText() const { return text_; }
    QColor colour() const;
    // UTC seconds; tests fix the clock.
    void setClock(std::function<qint64()> clock);

    QSize sizeHint() const override;

signals:
    void stateTextChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void readState();

private:
    void showText();

    QString name_;
    QObject* feed_;
    QMetaProperty property_;
    FeedState state_;
    QString text_;
    QTimer tick_;
    std::function<qint64()> clock_;
};

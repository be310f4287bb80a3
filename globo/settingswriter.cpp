#include "settingswriter.h"

#include <QCoreApplication>
#include <QEvent>

SettingsWriter::SettingsWriter(GloboSettings& settings, std::function<GloboState()> capture, GloboState written,
                               QObject* parent)
    : QObject(parent), settings_(settings), capture_(std::move(capture)), written_(std::move(written))
{
    timer_.setSingleShot(true);
    timer_.setInterval(DelayMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        QString error;
        if (!writeNow(&error))
            emit writeFailed(error);
    });
    QCoreApplication::instance()->installEventFilter(this);
}

bool SettingsWriter::writeNow(QString* error, bool always)
{
    timer_.stop();
    const GloboState state = capture_();
    if (state == written_ && !always)
        return true;
    if (!settings_.save(state, error))
        return false;
    written_ = state;
    return true;
}

bool SettingsWriter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::Move:
    case QEvent::Resize:
        timer_.start();  // restarts: the write waits for the last change
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

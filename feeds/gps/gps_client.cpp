/*
 * Keeps a connection to gpsd going while switched on, driven by socket callbacks and two
 * single-shot timers. connectNow() opens the stream, the connected callback asks for reports, and
 * incoming bytes pass through the decoder to take(), which updates the fix and the satellite
 * counts and signals them. Socket errors end in fail(), which sets the next try or gives up.
 * drop() is the common way back to the unconnected state and runs before each new attempt, so
 * timers, decoder and readings start afresh.
 */
#include "gps_client.h"

#include "valuerules.h"

#include <QDateTime>

GpsClient::GpsClient(QObject* parent) : QObject(parent)
{
    retryTimer_.setSingleShot(true);
    silence_.setSingleShot(true);
    silence_.setInterval(10000);
    connect(&retryTimer_, &QTimer::timeout, this, [this] {
        if (on_)
            connectNow();
    });
    connect(&silence_, &QTimer::timeout, this, [this] { setFix(gps::Fix::Unknown); });
}

GpsClient::~GpsClient() = default;

QString GpsClient::where() const { return QStringLiteral("%1:%2").arg(host_).arg(port_); }

void GpsClient::setEndpoint(const QString& host, int port)
{
    if (host.trimmed() == host_ && port == port_)
        return;
    // Ends the old connection and any pending retry before the new address is stored; the new one
    // is tried now only if the client is on.
    drop();
    host_ = host.trimmed();
    port_ = port;
    if (on_)
        connectNow();
}

void GpsClient::setOn(bool on)
{
    if (on == on_)
        return;
    // Set before connecting, because an attempt can fail at once and fail() reads on_ to decide
    // whether to try again.
    on_ = on;
    if (on)
        connectNow();
    else
        drop();
    emit onChanged(on);
}

void GpsClient::connectNow()
{
    drop();
    if (host_.isEmpty() || !textrules::IsPort(port_)) {
        fail(tr("GPS: endereço inválido (%1)").arg(where()));
        return;
    }
    QString error;
    // The stream is made once and used again by later attempts, since drop() aborts it without
    // destroying it.
    if (!socket_)
        socket_ = transport::OpenStream({[this] {
                                             // Must come before showFix(), which publishes nothing
                                             // while connected_ is false.
                                             connected_ = true;
                                             const std::string watch = gps::WatchCommand();
                                             socket_->write(QByteArray(watch.data(), static_cast<qsizetype>(watch.size())));
                                             silence_.start();
                                             showFix();
                                         },
                                         [this] { readReports(); }, {},
                                         [this](transport::StreamError e) { onSocketError(e); }},
                                        &error);
    if (!socket_) {
        fail(tr("GPS: sem acesso à rede (%1)").arg(error));
        return;
    }
    // With `at` equal to the present second the state reads as connecting now, not as a countdown.
    // It is set before connectTo(), so that an outcome of the attempt is published after it.
    setFeedState({FeedState::Kind::Reconnecting, where(), QDateTime::currentSecsSinceEpoch()});
    socket_->connectTo(host_, static_cast<quint16>(port_));
}

void GpsClient::readReports()
{
    const QByteArray bytes = socket_->readAll();
    for (const gps::Report& report : decoder_.Feed(std::string_view(bytes.constData(), bytes.size())))
        take(report);
}

void GpsClient::take(const gps::Report& report)
{
    switch (report.kind) {
    case gps::Report::Kind::Position:
        // Each position report restarts the silence timer, even one without a fix. Satellite
        // reports do not, so a gpsd that sends only those still ends at an unknown fix.
        silence_.start();
        setFix(report.fix);
        if (report.hasPosition())
            emit positionChanged(*report.latitude, *report.longitude);
        break;
    case gps::Report::Kind::Satellites:
        if (report.used != used_ || report.seen != seen_) {
            used_ = report.used;
            seen_ = report.seen;
            emit satellitesChanged(used_, seen_);
            showFix();
        }
        break;
    case gps::Report::Kind::Other:
        break;
    case gps::Report::Kind::Garbage:
        // Told as a message only: the connection, the fix and the silence timer stay as they are.
        emit failed(tr("GPS: resposta inesperada «%1»").arg(QString::fromLatin1(report.line)));
        break;
    case gps::Report::Kind::LineTooLong:
        emit failed(tr("GPS: resposta longa demais de %1").arg(where()));
        break;
    }
}

QString GpsClient::fixText() const
{
    QString text;
    switch (fix_) {
    case gps::Fix::Unknown: text = tr("sem relatório de posição"); break;
    case gps::Fix::None: text = tr("sem fix"); break;
    case gps::Fix::TwoD: text = tr("fix 2-D"); break;
    case gps::Fix::ThreeD: text = tr("fix 3-D"); break;
    }
    // Both counts must be known; -1 in either leaves the satellites out of the text.
    if (used_ >= 0 && seen_ >= 0)
        text += tr(", %1 de %2 satélites").arg(used_).arg(seen_);
    return text;
}

void GpsClient::setFix(gps::Fix fix)
{
    if (fix == fix_)
        return;
    fix_ = fix;
    emit fixChanged(static_cast<int>(fix));
    showFix();
}

void GpsClient::showFix()
{
    // Until connected, the state belongs to connectNow() and fail(); a fix being cleared by drop()
    // must not publish Connected.
    if (connected_)
        setFeedState({FeedState::Kind::Connected, where() + QStringLiteral(": ") + fixText()});
}

void GpsClient::onSocketError(transport::StreamError error)
{
    switch (error) {
    case transport::StreamError::Refused:
        fail(tr("GPS: conexão recusada em %1 (o gpsd está rodando?)").arg(where()));
        break;
    case transport::StreamError::HostNotFound:
        fail(tr("GPS: servidor %1 não encontrado").arg(host_));
        break;
    case transport::StreamError::ClosedByPeer:
        fail(tr("GPS: conexão com %1 perdida").arg(where()));
        break;
    case transport::StreamError::Other:
        // The socket's error text is taken here, before fail() aborts the socket.
        fail(tr("GPS: erro de rede com %1: %2").arg(where(), socket_->errorString()));
        break;
    }
}

void GpsClient::fail(const QString& message)
{
    if (on_ && retryMs_ > 0) {
        // The wait is rounded up to whole seconds, so 1500 ms is announced as 2 s. drop() stops
        // the retry timer, so the timer can only be started after it.
        drop({FeedState::Kind::Reconnecting, message, QDateTime::currentSecsSinceEpoch() + (retryMs_ + 999) / 1000});
        retryTimer_.start(retryMs_);
    } else {
        drop({FeedState::Kind::Refused, message});
    }
    emit failed(message);
}

void GpsClient::setFeedState(const FeedState& state)
{
    if (state == feedState_)
        return;
    feedState_ = state;
    emit stateChanged(feedState_);
}

void GpsClient::drop(const FeedState& next)
{
    // Cleared first, so that the setFix() below does not publish a Connected state on the way
    // down.
    connected_ = false;
    retryTimer_.stop();
    silence_.stop();
    // Forgets a half-received line, which would otherwise be joined to the first bytes of the next
    // connection.
    decoder_.Reset();
    if (socket_)
        socket_->abort();
    setFix(gps::Fix::Unknown);
    if (used_ >= 0 || seen_ >= 0) {
        used_ = seen_ = -1;
        emit satellitesChanged(-1, -1);
    }
    setFeedState(next);
}

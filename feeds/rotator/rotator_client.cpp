/*
 * Drives one daemon connection through Idle, Connecting and Connected. A command sent while idle
 * is queued and starts a connect; onConnected writes the queue, and later commands go straight
 * out. Each write is recorded in conversation_ and deadlines_, which readReplies brings up to date
 * as answers turn into signals. Socket errors, timeouts and unusable replies go through fail to
 * drop, which clears queue, conversation, deadlines and socket together.
 */
#include "rotator_client.h"

#include "valuerules.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {
QString commandText(const rotator::Command& command)
{
    return QString::fromStdString(rotator::Encode(command)).trimmed();
}
} // namespace

RotatorClient::RotatorClient(QObject* parent) : QObject(parent)
{
    pollTimer_.setInterval(500);
    // A tick is skipped while an earlier get is unanswered, so a slow daemon does not collect a
    // growing line of gets.
    connect(&pollTimer_, &QTimer::timeout, this, [this] {
        if (!conversation_.Waiting(rotator::CommandKind::GetPosition))
            write(rotator::GetPosition());
    });
    connect(&deadlines_, &ReplyDeadlines::expired, this, &RotatorClient::onTimeout);
}

RotatorClient::~RotatorClient() = default;

bool RotatorClient::haveSocket()
{
    QString error;
    // Made on first use and kept for later connects. The empty third handler is disconnected: a
    // close by the peer arrives through failed as ClosedByPeer.
    if (!socket_)
        socket_ = transport::OpenStream({[this] { onConnected(); }, [this] { readReplies(); }, {},
                                         [this](transport::StreamError e) { onSocketError(e); }},
                                        &error);
    if (!socket_)
        fail(tr("Rotor: sem acesso à rede (%1)").arg(error));
    return socket_ != nullptr;
}

void RotatorClient::setEndpoint(const QString& host, int port)
{
    if (host.trimmed() == host_ && port == port_)
        return;
    drop();
    host_ = host.trimmed();
    port_ = port;
}

void RotatorClient::setPollInterval(int ms)
{
    // The floor of 1 keeps zero out of QTimer, where it would mean firing on every pass of the
    // event loop. While not connected, the choice waits in pollEnabled_, which onConnected reads.
    pollTimer_.setInterval(std::max(ms, 1));
    if (ms <= 0)
        pollTimer_.stop();
    else if (state_ == State::Connected)
        pollTimer_.start();
    pollEnabled_ = ms > 0;
}

// The second modulo is needed because % keeps the sign in C++: -30 gives -30, then 330, then 330,
// while 370 gives 10, 370, 10.
void RotatorClient::point(int azimuth) { setPosition(((azimuth % 360) + 360) % 360, 0); }
void RotatorClient::setPosition(double azimuth, double elevation)
{
    if (!std::isfinite(azimuth) || !std::isfinite(elevation)) {
        emit failed(tr("Rotor: posição inválida"));
        return;
    }
    send(rotator::SetPosition(azimuth, elevation));
}
void RotatorClient::stop() { send(rotator::Stop()); }
void RotatorClient::park() { send(rotator::Park()); }
void RotatorClient::askPosition() { send(rotator::GetPosition()); }

void RotatorClient::disconnectFromDaemon() { drop(); }

QString RotatorClient::where() const { return QStringLiteral("%1:%2").arg(host_).arg(port_); }

void RotatorClient::send(const rotator::Command& command)
{
    if (state_ == State::Connected) {
        write(command);
        return;
    }
    queued_.push_back(command);
    if (state_ == State::Connecting)
        return;
    // fail empties queued_ too, so a command that could not be sent is not carried over to a later
    // connection.
    if (host_.isEmpty() || !textrules::IsPort(port_)) {
        fail(tr("Rotor: endereço inválido (%1)").arg(where()));
        return;
    }
    if (!haveSocket())
        return;
    state_ = State::Connecting;
    setFeedState({FeedState::Kind::Reconnecting, where(), QDateTime::currentSecsSinceEpoch()});
    // The limit starts before connectTo, so that a failure reported from inside that call reaches
    // drop with the timer running and stops it; started afterwards, it would outlive the attempt.
    deadlines_.connecting();
    socket_->connectTo(host_, static_cast<quint16>(port_));
}

void RotatorClient::write(const rotator::Command& command)
{
    // Send records the command first, so the count passed to sent includes it; otherwise arm would
    // discard the deadline just added.
    const std::string bytes = conversation_.Send(command);
    socket_->write(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    deadlines_.sent(conversation_.Waiting());
}

void RotatorClient::onConnected()
{
    state_ = State::Connected;
    deadlines_.connected();
    setFeedState({FeedState::Kind::Connected, where()});
    emit connectedChanged(true);
    if (pollEnabled_)
        pollTimer_.start();
    const std::vector<rotator::Command> queued = std::move(queued_);
    queued_.clear();
    for (const rotator::Command& command : queued)
        write(command);
}

void RotatorClient::readReplies()
{
    const QByteArray bytes = socket_->readAll();
    for (const rotator::Reply& reply : conversation_.Receive(std::string_view(bytes.constData(), bytes.size()))) {
        switch (reply.kind) {
        case rotator::ReplyKind::Done:
            emit commandDone(commandText(reply.command));
            break;
        case rotator::ReplyKind::Position:
            emit positionChanged(reply.azimuth, reply.elevation);
            break;
        case rotator::ReplyKind::DaemonError: {
            // The number as sent, with Hamlib's name only where it is one of Hamlib's.
            const rotator::ErrorName error = rotator::HamlibError(reply.code);
            QString name = QString::fromLatin1(error.name);
            // A refusal answers just this command, so the connection and the commands behind it
            // are kept.
            fail(tr("Rotor recusou «%1»: %2 (RPRT %3%4)")
                     .arg(commandText(reply.command), QCoreApplication::translate("rotator", error.meaning))
                     .arg(reply.code)
                     .arg(name.isEmpty() ? QString() : QStringLiteral(", ") + name),
                 false);
            break;
        }
        case rotator::ReplyKind::Garbage:
            fail(tr("Rotor: resposta inesperada «%1» a «%2»")
                     .arg(QString::fromLatin1(reply.line), commandText(reply.command)));
            return;
        case rotator::ReplyKind::LineTooLong:
            fail(tr("Rotor: resposta longa demais a «%1»").arg(commandText(reply.command)));
            return;
        }
        if (state_ != State::Connected)
            return;  // a slot dropped the connection
    }
    deadlines_.answered(conversation_.Waiting());
}

void RotatorClient::onSocketError(transport::StreamError error)
{
    if (state_ == State::Idle)
        return;
    switch (error) {
    case transport::StreamError::Refused:
        fail(tr("Rotor: conexão recusada em %1 (o rotctld está rodando?)").arg(where()));
        break;
    case transport::StreamError::HostNotFound:
        fail(tr("Rotor: servidor %1 não encontrado").arg(host_));
        break;
    case transport::StreamError::ClosedByPeer:
        fail(tr("Rotor: conexão com %1 perdida").arg(where()));
        break;
    case transport::StreamError::Other:
        fail(tr("Rotor: erro de rede com %1: %2").arg(where(), socket_->errorString()));
        break;
    }
}

void RotatorClient::onTimeout()
{
    fail(tr("Rotor: sem resposta de %1 em %2 s").arg(where()).arg(deadlines_.limit() / 1000.0));
}

void RotatorClient::fail(const QString& message, bool dropConnection)
{
    // Dropping comes before the signal, so a slot that reacts to failed by sending a command
    // starts a fresh connect from Idle instead of having that command cleared.
    if (dropConnection)
        drop({FeedState::Kind::Refused, message});
    emit failed(message);
}

void RotatorClient::setFeedState(const FeedState& state)
{
    if (state == feedState_)
        return;
    feedState_ = state;
    emit stateChanged(feedState_);
}

void RotatorClient::drop(const FeedState& next)
{
    const bool wasConnected = state_ == State::Connected;
    // Idle is set before the socket is aborted, so an error reported during the abort is ignored
    // by onSocketError.
    state_ = State::Idle;
    pollTimer_.stop();
    queued_.clear();
    conversation_.Reset();
    deadlines_.clear();
    if (socket_)
        socket_->abort();
    setFeedState(next);
    if (wasConnected)
        emit connectedChanged(false);
}

/*
 * Carries commands to the rig daemon over a stream and turns the replies into cached values and
 * signals. poll() and tune() both go through send(), which writes at once when connected and
 * otherwise queues the command and opens the connection; onConnected() then empties the queue.
 * Incoming bytes pass through conversation_, which pairs them with the waiting commands, to
 * take(). Connection failures reach fail() and then drop(), which returns state_ to Idle and
 * clears the queues, the conversation and the deadlines together, so the next connection starts
 * from nothing.
 */
#include "rig_client.h"

#include "rotator_protocol.h"
#include "valuerules.h"

#include <QCoreApplication>
#include <QDateTime>

RigClient::RigClient(QObject* parent) : QObject(parent)
{
    pollTimer_.setInterval(1000);
    retryTimer_.setSingleShot(true);
    connect(&pollTimer_, &QTimer::timeout, this, &RigClient::poll);
    connect(&deadlines_, &ReplyDeadlines::expired, this, [this] {
        fail(tr("Rádio: sem resposta de %1 em %2 s").arg(where()).arg(deadlines_.limit() / 1000.0));
    });
    connect(&retryTimer_, &QTimer::timeout, this, [this] {
        if (on_ && state_ == State::Idle)
            poll();
    });
}

RigClient::~RigClient() = default;

QString RigClient::where() const { return QStringLiteral("%1:%2").arg(host_).arg(port_); }

QString RigClient::commandText(const rig::Command& command) const
{
    return QString::fromStdString(rig::Encode(command)).trimmed();
}

void RigClient::setEndpoint(const QString& host, int port)
{
    if (host.trimmed() == host_ && port == port_)
        return;
    // Dropped before the new address is stored, so slots run by drop()'s signals still read the
    // old endpoint.
    drop();
    host_ = host.trimmed();
    port_ = port;
    if (on_)
        poll();
}

void RigClient::setOn(bool on)
{
    if (on == on_)
        return;
    // Set before poll(), because fail() reads on_ to decide on a retry and a poll can fail at
    // once, for instance on an empty host.
    on_ = on;
    if (on)
        poll();
    else
        drop();
    emit onChanged(on);
}

void RigClient::ask() { poll(); }

void RigClient::poll()
{
    using rig::CommandKind;
    // From Idle the first command opens the connection and the others join queued_, so one poll
    // makes one connection attempt. A kind still waiting is not asked again, so polls do not pile
    // up on a slow daemon.
    for (const rig::Command& command : {rig::GetFrequency(), rig::GetMode(), rig::GetPtt()}) {
        if (command.kind == CommandKind::GetPtt && !pttOffered_)
            continue;
        const bool waiting = state_ == State::Connected ? conversation_.Waiting(command.kind)
                                                        : std::any_of(queued_.begin(), queued_.end(),
                                                                      [&](const rig::Command& c) { return c.kind == command.kind; });
        if (!waiting)
            send(command);
        if (state_ == State::Idle)
            return;  // could not connect: said once
    }
}

bool RigClient::tune(qint64 hertz, const QString& mode)
{
    const rig::Command frequency = rig::SetFrequency(hertz);
    const rig::Command setMode = rig::SetMode(mode.toStdString());
    // Both commands are checked before either is sent, so a good frequency with an unknown mode
    // changes nothing on the rig.
    if (rig::Encode(frequency).empty() || (!mode.isEmpty() && rig::Encode(setMode).empty())) {
        emit failed(tr("Rádio: %1 Hz %2 não é sintonia possível").arg(hertz).arg(mode.left(20)));
        return false;
    }
    // Recorded before sending: a send that fails at once reaches drop(), which clears tunes_, and
    // an entry added afterwards would be left to match a later tune's answer.
    tunes_.emplace_back(hertz, mode);
    send(frequency);
    if (!mode.isEmpty())
        send(setMode);
    return true;
}

bool RigClient::haveSocket()
{
    QString error;
    // The stream is made once and kept: drop() only aborts it, and later connections reuse it.
    if (!socket_)
        socket_ = transport::OpenStream({[this] { onConnected(); }, [this] { readReplies(); }, {},
                                         [this](transport::StreamError e) { onSocketError(e); }},
                                        &error);
    if (!socket_)
        fail(tr("Rádio: sem acesso à rede (%1)").arg(error));
    return socket_ != nullptr;
}

void RigClient::send(const rig::Command& command)
{
    if (state_ == State::Connected) {
        write(command);
        return;
    }
    queued_.push_back(command);
    if (state_ == State::Connecting)
        return;
    retryTimer_.stop();
    if (host_.isEmpty() || !textrules::IsPort(port_)) {
        fail(tr("Rádio: endereço inválido (%1)").arg(where()));
        return;
    }
    if (!haveSocket())
        return;
    // Set before connectTo(), since onSocketError() ignores errors while Idle and one raised
    // during the call would be lost.
    state_ = State::Connecting;
    setFeedState({FeedState::Kind::Reconnecting, where(), QDateTime::currentSecsSinceEpoch()});
    deadlines_.connecting();
    socket_->connectTo(host_, static_cast<quint16>(port_));
}

void RigClient::write(const rig::Command& command)
{
    const std::string bytes = conversation_.Send(command);
    if (bytes.empty())
        return;
    socket_->write(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    deadlines_.sent(conversation_.Waiting());
}

void RigClient::onConnected()
{
    state_ = State::Connected;
    deadlines_.connected();
    setFeedState({FeedState::Kind::Connected, where()});
    emit connectedChanged(true);
    if (on_)
        pollTimer_.start();
    const std::vector<rig::Command> queued = std::move(queued_);
    // A moved-from vector need not be empty.
    queued_.clear();
    for (const rig::Command& command : queued)
        write(command);
}

void RigClient::readReplies()
{
    const QByteArray bytes = socket_->readAll();
    for (const rig::Reply& reply : conversation_.Receive(std::string_view(bytes.constData(), bytes.size()))) {
        take(reply);
        // A reply, or a slot it triggered, may have dropped the connection; the replies left
        // belong to a conversation already reset.
        if (state_ != State::Connected)
            return;
    }
    deadlines_.answered(conversation_.Waiting());
}

void RigClient::take(const rig::Reply& reply)
{
    switch (reply.kind) {
    case rig::ReplyKind::Done:
        endTune(reply.command, true);
        break;
    case rig::ReplyKind::Frequency:
        if (reply.hertz != hertz_) {
            hertz_ = reply.hertz;
            emit frequencyChanged(hertz_);
        }
        break;
    case rig::ReplyKind::Mode: {
        const QString mode = QString::fromStdString(reply.mode);
        // Stored before modeChanged goes out, so a slot reading passband() gets the one that came
        // with the mode.
        passband_ = reply.passband;
        if (mode != mode_) {
            mode_ = mode;
            emit modeChanged(mode_);
        }
        break;
    }
    case rig::ReplyKind::Ptt:
        // ptt_ is -1 while unknown, so a first answer of false (0) still differs and is announced.
        if (int(reply.ptt) != ptt_) {
            ptt_ = reply.ptt;
            emit pttChanged(ptt_);
        }
        break;
    case rig::ReplyKind::DaemonError: {
        if (reply.command.kind == rig::CommandKind::GetPtt) {
            // Whatever the error code, poll() stops asking for PTT until forgetValues() allows it
            // again at the next drop.
            pttOffered_ = false;  // a rig without PTT to read (Hamlib's dummy says RIG_ENAVAIL)
            break;
        }
        endTune(reply.command, false);
        const rotator::ErrorName error = rotator::HamlibError(reply.code, rotator::Device::Rig);
        const QString name = QString::fromLatin1(error.name);
        fail(tr("Rádio recusou «%1»: %2 (RPRT %3%4)")
                 .arg(commandText(reply.command), QCoreApplication::translate("rotator", error.meaning))
                 .arg(reply.code)
                 .arg(name.isEmpty() ? QString() : QStringLiteral(", ") + name),
             false);
        break;
    }
    case rig::ReplyKind::Garbage:
        fail(tr("Rádio: resposta inesperada «%1» a «%2»").arg(QString::fromLatin1(reply.line), commandText(reply.command)));
        break;
    case rig::ReplyKind::LineTooLong:
        fail(tr("Rádio: resposta longa demais a «%1»").arg(commandText(reply.command)));
        break;
    }
}

// A tune ends with its mode's answer, or with its frequency's when it sets no mode.
void RigClient::endTune(const rig::Command& command, bool done)
{
    if (tunes_.empty())
        return;
    // tune(14074000, "PKTUSB") gets two answers: the one to F finds a mode in the front entry and
    // leaves it, the one to M removes it. Refused polls match neither case.
    const bool last = command.kind == rig::CommandKind::SetMode
                      || (command.kind == rig::CommandKind::SetFrequency && tunes_.front().second.isEmpty());
    if (!last)
        return;
    // The pair is copied and removed before the signal, so a slot may call tune() again without
    // disturbing it.
    const auto [hertz, mode] = tunes_.front();
    tunes_.pop_front();
    if (done)
        emit tuned(hertz, mode);
}

void RigClient::onSocketError(transport::StreamError error)
{
    // drop() sets Idle before it aborts the socket, so an error caused by the abort is not
    // reported as a second failure.
    if (state_ == State::Idle)
        return;
    switch (error) {
    case transport::StreamError::Refused:
        fail(tr("Rádio: conexão recusada em %1 (o rigctld está rodando?)").arg(where()));
        break;
    case transport::StreamError::HostNotFound:
        fail(tr("Rádio: servidor %1 não encontrado").arg(host_));
        break;
    case transport::StreamError::ClosedByPeer:
        fail(tr("Rádio: conexão com %1 perdida").arg(where()));
        break;
    case transport::StreamError::Other:
        fail(tr("Rádio: erro de rede com %1: %2").arg(where(), socket_->errorString()));
        break;
    }
}

void RigClient::fail(const QString& message, bool dropConnection)
{
    if (dropConnection) {
        if (on_ && retryMs_ > 0) {
            // The wait is rounded up to whole seconds: 2500 ms gives (2500 + 999) / 1000 = 3.
            drop({FeedState::Kind::Reconnecting, message, QDateTime::currentSecsSinceEpoch() + (retryMs_ + 999) / 1000});
            // Started after drop(), which stops this timer.
            retryTimer_.start(retryMs_);
        } else {
            drop({FeedState::Kind::Refused, message});
        }
    }
    emit failed(message);
}

void RigClient::setFeedState(const FeedState& state)
{
    if (state == feedState_)
        return;
    feedState_ = state;
    emit stateChanged(feedState_);
}

void RigClient::forgetValues()
{
    // The next connection may reach a daemon that does offer PTT.
    pttOffered_ = true;
    if (hertz_ != 0) {
        hertz_ = 0;
        emit frequencyChanged(0);
    }
    if (!mode_.isEmpty()) {
        mode_.clear();
        emit modeChanged(mode_);
    }
    if (ptt_ != -1) {
        ptt_ = -1;
        emit pttChanged(-1);
    }
}

void RigClient::drop(const FeedState& next)
{
    // Kept because state_ is overwritten next, and connectedChanged(false) is due only after a
    // connection that was announced.
    const bool wasConnected = state_ == State::Connected;
    state_ = State::Idle;
    pollTimer_.stop();
    retryTimer_.stop();
    queued_.clear();
    tunes_.clear();
    conversation_.Reset();
    deadlines_.clear();
    if (socket_)
        socket_->abort();
    setFeedState(next);
    forgetValues();
    if (wasConnected)
        emit connectedChanged(false);
}

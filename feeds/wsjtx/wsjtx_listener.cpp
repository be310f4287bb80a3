/*
 * Binds a UDP socket, turns each datagram into a Qt signal and sends requests back to the
 * instances heard. listen() opens and binds the socket, whose callback runs readDatagrams(); that
 * drains the queue into handle(), which decodes, records the sender and emits. The table senders_,
 * keyed by instance id, ties the two directions together: handle() fills it, while reply(),
 * highlight() and send() look up the schema and destination there. close() empties it, so after a
 * new listen() an instance must be heard again before it can be answered.
 */
#include "wsjtx_listener.h"

#include "valuerules.h"

#include <QDateTime>

namespace {
// At most this many WSJT-X instances are remembered for replies.
constexpr int kMaxSenders = 16;

// The length is passed on, so a zero byte inside the field does not cut the string; a null Text
// comes out empty.
QString text(const wsjtx::Text& t) { return QString::fromUtf8(t.value.data(), static_cast<qsizetype>(t.value.size())); }

} // namespace

WsjtxListener::WsjtxListener(QObject* parent) : QObject(parent)
{
    // Registered at run time so that a queued connection can copy these structs as signal
    // arguments.
    qRegisterMetaType<wsjtx::Status>();
    qRegisterMetaType<wsjtx::Decode>();
    qRegisterMetaType<wsjtx::QsoLogged>();
}

WsjtxListener::~WsjtxListener() = default;

bool WsjtxListener::isListening() const { return socket_ && socket_->isBound(); }

bool WsjtxListener::listen(const QString& group, int port)
{
    // Starting from closed means that even a refused call ends the previous binding and forgets
    // its senders.
    close();
    group_ = group.trimmed();
    port_ = port;
    if (!group_.isEmpty() && !textrules::IsMulticastGroup(group_.toStdString()))
        return refuse(tr("WSJT-X: %1 não é um endereço de grupo multicast").arg(group_.left(64)));
    // Checked while still an int: the cast to quint16 below would turn 67773 into 2237.
    if (!textrules::IsPort(port))
        return refuse(tr("WSJT-X: porta inválida (%1)").arg(port));
    QString error;
    // The socket object outlives close() and is bound again by the next listen(); only the first
    // successful opening creates it.
    if (!socket_)
        socket_ = transport::OpenDatagrams([this] { readDatagrams(); }, &error);
    if (!socket_)
        return refuse(tr("WSJT-X: sem acesso à rede (%1)").arg(error));
    // Loopback only, unless a multicast group was asked for: a group's datagrams
    // arrive on the wildcard address, shared with other listeners of the group.
    const bool bound = group_.isEmpty() ? socket_->bind(QString::fromLatin1(wsjtx::kDefaultHost), static_cast<quint16>(port))
                                        : socket_->bindGroup(group_, static_cast<quint16>(port));
    if (!bound) {
        // Taken before close(), so that closing cannot change the reason reported.
        const QString reason = socket_->errorString();
        socket_->close();
        return refuse(tr("WSJT-X: não foi possível escutar em %1:%2 (%3)").arg(address()).arg(port).arg(reason));
    }
    setState({FeedState::Kind::Listening, endpoint()});
    emit listeningChanged(true);
    return true;
}

QString WsjtxListener::address() const { return group_.isEmpty() ? QString::fromLatin1(wsjtx::kDefaultHost) : group_.left(64); }
QString WsjtxListener::endpoint() const { return QStringLiteral("%1:%2").arg(address()).arg(port_); }

// Returns false every time, so listen() can report and leave in one statement; the state is
// already Refused when failed() is emitted.
bool WsjtxListener::refuse(const QString& message)
{
    setState({FeedState::Kind::Refused, message});
    emit failed(message);
    return false;
}

// Equal states are not announced again. Heard carries whole seconds, so several messages within
// one second give a single stateChanged.
void WsjtxListener::setState(const FeedState& state)
{
    if (state == state_)
        return;
    state_ = state;
    emit stateChanged(state_);
}

void WsjtxListener::close()
{
    // Read before the socket closes, as afterwards it would be false and listeningChanged would
    // not be emitted.
    const bool was = isListening();
    if (socket_)
        socket_->close();
    senders_.clear();
    setState({});
    if (was)
        emit listeningChanged(false);
}

void WsjtxListener::readDatagrams()
{
    // Slots run inside handle() and may call close(), so the socket is asked again before each
    // read.
    while (socket_ && socket_->hasPending()) {
        // One byte more than the decoder takes, so an over-long datagram shows as one.
        const transport::Datagram datagram = socket_->receive(static_cast<qint64>(wsjtx::kMaxDatagram) + 1);
        handle(datagram.data, datagram.from, datagram.fromPort);
    }
}

void WsjtxListener::handle(const QByteArray& bytes, const QString& from, quint16 fromPort)
{
    const wsjtx::Decoded decoded = wsjtx::DecodeDatagram(std::string_view(bytes.constData(), bytes.size()));
    if (decoded.fault != wsjtx::Fault::None) {
        // A faulty datagram leaves here before the state or senders_ is touched. close() does not
        // reset the count, so the failed() message appears once in the object's life, not once per
        // listen().
        ++dropped_;
        emit droppedChanged(dropped_);
        if (dropped_ == 1)
            emit failed(tr("WSJT-X: datagrama inválido descartado (%1)")
                            .arg(QString::fromLatin1(wsjtx::FaultName(decoded.fault))));
        return;
    }
    const wsjtx::Message& m = decoded.message;
    setState({FeedState::Kind::Heard, endpoint(), QDateTime::currentSecsSinceEpoch()});
    const QString id = text(m.id).left(64);
    // Looked up before the insert, which would make every id look known. A known sender gets its
    // address, port and schema refreshed each time; a new one is added only while there is room. A
    // 17th instance still has its signals emitted, but is not asked to replay and cannot be
    // answered.
    const bool first = !senders_.contains(id);
    if (!first || senders_.size() < kMaxSenders)
        senders_.insert(id, {from, fromPort, m.schema});
    // A newly heard instance is asked for the decodes already in its window.
    if (first && senders_.contains(id) && !std::holds_alternative<wsjtx::Close>(m.payload))
        send(id, {m.schema, static_cast<std::uint32_t>(wsjtx::MessageType::Replay), m.id, wsjtx::Other{}});
    // Other, Reply and HighlightCallsign payloads match no branch: they count as heard but emit
    // nothing further.
    if (const auto* h = std::get_if<wsjtx::Heartbeat>(&m.payload))
        emit heartbeat(id, text(h->version).left(32));
    else if (const auto* s = std::get_if<wsjtx::Status>(&m.payload))
        emit statusReceived(id, *s);
    else if (const auto* d = std::get_if<wsjtx::Decode>(&m.payload))
        emit decodeReceived(id, *d);
    else if (std::holds_alternative<wsjtx::Clear>(m.payload))
        emit cleared(id);
    else if (const auto* q = std::get_if<wsjtx::QsoLogged>(&m.payload))
        emit qsoLogged(id, *q);
    else if (const auto* a = std::get_if<wsjtx::LoggedAdif>(&m.payload))
        emit adifLogged(id, text(a->adif));
    else if (std::holds_alternative<wsjtx::Close>(m.payload)) {
        // Removed before the signal, so a slot that replies to this id gets false. If the instance
        // returns, it counts as new and is asked to replay again.
        senders_.remove(id);
        emit closed(id);
    }
}

// Encodes in the schema that instance last used. Also false when the listener is not bound or the
// socket fails to send.
bool WsjtxListener::reply(const QString& id, const wsjtx::Decode& decode)
{
    const auto it = senders_.constFind(id);
    return it != senders_.cend() && send(id, wsjtx::ReplyTo({id.toStdString()}, it->schema, decode));
}

bool WsjtxListener::highlight(const QString& id, const std::string& call, wsjtx::Color background, wsjtx::Color foreground)
{
    const auto it = senders_.constFind(id);
    return it != senders_.cend() && send(id, wsjtx::HighlightOf({id.toStdString()}, it->schema, call, background, foreground));
}

// Looks the id up itself because handle() calls it directly for the replay request. The
// destination is the source of that instance's latest datagram.
bool WsjtxListener::send(const QString& id, const wsjtx::Message& message)
{
    const auto it = senders_.constFind(id);
    if (it == senders_.cend() || !isListening())
        return false;
    const std::string bytes = wsjtx::EncodeDatagram(message);
    return socket_->send(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), it->address, it->port);
}

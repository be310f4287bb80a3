#include "wsjtx_listener.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace {
// At most this many WSJT-X instances are remembered for replies.
constexpr int kMaxSenders = 16;

QString text(const wsjtx::Text& t) { return QString::fromUtf8(t.value.data(), static_cast<qsizetype>(t.value.size())); }

// Joins the group on the loopback interface and on every interface up that
// can carry multicast: a membership holds on one interface only, and WSJT-X
// sends on those its settings choose (often the loopback alone). True when
// one join at least succeeded.
bool joinEverywhere(QUdpSocket& socket, const QHostAddress& group)
{
    bool joined = false;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if ((flags & QNetworkInterface::IsUp) && (flags & (QNetworkInterface::IsLoopBack | QNetworkInterface::CanMulticast)))
            joined = socket.joinMulticastGroup(group, i) || joined;
    }
    return joined || socket.joinMulticastGroup(group);
}
} // namespace

WsjtxListener::WsjtxListener(QObject* parent) : QObject(parent), socket_(new QUdpSocket(this))
{
    qRegisterMetaType<wsjtx::Status>();
    qRegisterMetaType<wsjtx::Decode>();
    qRegisterMetaType<wsjtx::QsoLogged>();
    connect(socket_, &QUdpSocket::readyRead, this, &WsjtxListener::readDatagrams);
}

WsjtxListener::~WsjtxListener()
{
    socket_->disconnect(this);
}

bool WsjtxListener::isListening() const { return socket_->state() == QAbstractSocket::BoundState; }

bool WsjtxListener::listen(const QString& group, int port)
{
    close();
    group_ = group.trimmed();
    port_ = port;
    const QHostAddress groupAddress(group_);
    if (!group_.isEmpty() && !groupAddress.isMulticast()) {
        emit failed(tr("WSJT-X: %1 não é um endereço de grupo multicast").arg(group_.left(64)));
        return false;
    }
    if (port < 1 || port > 65535) {
        emit failed(tr("WSJT-X: porta inválida (%1)").arg(port));
        return false;
    }
    // Loopback only, unless a multicast group was asked for: a group's datagrams
    // arrive on the wildcard address, shared with other listeners of the group.
    const bool bound = group_.isEmpty()
                           ? socket_->bind(QHostAddress(QString::fromLatin1(wsjtx::kDefaultHost)), static_cast<quint16>(port))
                           : socket_->bind(groupAddress.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::AnyIPv6
                                                                                                     : QHostAddress::AnyIPv4,
                                           static_cast<quint16>(port),
                                           QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    if (!bound || (!group_.isEmpty() && !joinEverywhere(*socket_, groupAddress))) {
        const QString reason = socket_->errorString();
        socket_->close();
        emit failed(tr("WSJT-X: não foi possível escutar em %1:%2 (%3)")
                        .arg(group_.isEmpty() ? QString::fromLatin1(wsjtx::kDefaultHost) : group_)
                        .arg(port)
                        .arg(reason));
        return false;
    }
    emit listeningChanged(true);
    return true;
}

void WsjtxListener::close()
{
    const bool was = isListening();
    socket_->close();
    senders_.clear();
    if (was)
        emit listeningChanged(false);
}

void WsjtxListener::readDatagrams()
{
    while (socket_->hasPendingDatagrams()) {
        // One byte more than the decoder takes, so an over-long datagram shows as one.
        const QNetworkDatagram datagram = socket_->receiveDatagram(static_cast<qint64>(wsjtx::kMaxDatagram) + 1);
        handle(datagram.data(), datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
    }
}

void WsjtxListener::handle(const QByteArray& bytes, const QHostAddress& from, quint16 fromPort)
{
    const wsjtx::Decoded decoded = wsjtx::DecodeDatagram(std::string_view(bytes.constData(), bytes.size()));
    if (decoded.fault != wsjtx::Fault::None) {
        ++dropped_;
        emit droppedChanged(dropped_);
        if (dropped_ == 1)
            emit failed(tr("WSJT-X: datagrama inválido descartado (%1)")
                            .arg(QString::fromLatin1(wsjtx::FaultName(decoded.fault))));
        return;
    }
    const wsjtx::Message& m = decoded.message;
    const QString id = text(m.id).left(64);
    if (senders_.contains(id) || senders_.size() < kMaxSenders)
        senders_.insert(id, {from, fromPort, m.schema});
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
        senders_.remove(id);
        emit closed(id);
    }
}

bool WsjtxListener::reply(const QString& id, const wsjtx::Decode& decode)
{
    const auto it = senders_.constFind(id);
    if (it == senders_.cend() || !isListening())
        return false;
    const std::string bytes = wsjtx::EncodeDatagram(wsjtx::ReplyTo({id.toStdString()}, it->schema, decode));
    return socket_->writeDatagram(bytes.data(), static_cast<qint64>(bytes.size()), it->address, it->port) ==
           static_cast<qint64>(bytes.size());
}

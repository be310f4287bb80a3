// The sockets of transports.h over Qt Network; built into the globo-transports module.
#include "transports.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QUdpSocket>

namespace {

// Adapts a QTcpSocket to Stream by turning its signals into the Events callbacks. The handlers are
// set once and stay for the object's life, so one stream can be connected, aborted and connected
// again.
class QtStream final : public transport::Stream {
public:
    explicit QtStream(Events events) : events_(std::move(events))
    {
        QObject::connect(&socket_, &QTcpSocket::connected, [this] { call(events_.connected); });
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { call(events_.readable); });
        QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { call(events_.disconnected); });
        QObject::connect(&socket_, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError error) {
            if (events_.failed)
                events_.failed(kind(error));
        });
    }
    // This is QObject's disconnect, which cuts the signal connections and not the network link.
    // Without it, closing the socket during its own destruction could still call handlers whose
    // owner is being torn down.
    ~QtStream() override { socket_.disconnect(); }

    void connectTo(const QString& host, quint16 port) override { socket_.connectToHost(host, port); }
    bool isConnected() const override { return socket_.state() == QAbstractSocket::ConnectedState; }
    QByteArray readAll() override { return socket_.readAll(); }
    void write(const QByteArray& bytes) override { socket_.write(bytes); }
    void abort() override { socket_.abort(); }
    QString errorString() const override { return socket_.errorString(); }

private:
    static void call(const std::function<void()>& f)
    {
        // An event may be left without a handler, as RotatorClient does with disconnected; calling
        // an empty std::function would throw.
        if (f)
            f();
    }
    static transport::StreamError kind(QAbstractSocket::SocketError error)
    {
        switch (error) {
        case QAbstractSocket::ConnectionRefusedError: return transport::StreamError::Refused;
        case QAbstractSocket::HostNotFoundError: return transport::StreamError::HostNotFound;
        case QAbstractSocket::RemoteHostClosedError: return transport::StreamError::ClosedByPeer;
        // Timeouts, unreachable networks and the rest share Other, so a caller needs errorString
        // to tell them apart.
        default: return transport::StreamError::Other;
        }
    }

    Events events_;
    QTcpSocket socket_;
};

class QtDatagrams final : public transport::Datagrams {
public:
    explicit QtDatagrams(std::function<void()> readable) : readable_(std::move(readable))
    {
        QObject::connect(&socket_, &QUdpSocket::readyRead, [this] {
            if (readable_)
                readable_();
        });
    }
    ~QtDatagrams() override { socket_.disconnect(); }

    // Shared, so that a program started later can listen beside it on a multicast
    // group of the same port (WSJT-X's own udp_daemon); but only once a bind of its
    // own shows that no other program holds the port, which sharing would hide.
    bool bind(const QString& address, quint16 port) override
    {
        // The probe binds without the sharing flags and must be closed before socket_ takes the
        // same port. It is local, so its error text is saved in probeError_, where errorString
        // finds it.
        QUdpSocket probe;
        if (!probe.bind(QHostAddress(address), port)) {
            probeError_ = probe.errorString();
            return false;
        }
        probe.close();
        probeError_.clear();
        return socket_.bind(QHostAddress(address), port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    }
    bool bindGroup(const QString& group, quint16 port) override
    {
        probeError_.clear();
        const QHostAddress groupAddress(group);
        // The wildcard has to match the group's family for the join to work. Text that does not
        // parse as an address takes the IPv4 branch.
        const QHostAddress any =
            groupAddress.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::AnyIPv6 : QHostAddress::AnyIPv4;
        // The bind comes first because a socket can join a group only once it is bound; if it
        // fails, && skips the joins.
        return socket_.bind(any, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)
               && joinEverywhere(groupAddress);
    }
    bool isBound() const override { return socket_.state() == QAbstractSocket::BoundState; }
    void close() override { socket_.close(); }
    QString errorString() const override { return probeError_.isEmpty() ? socket_.errorString() : probeError_; }
    bool hasPending() const override { return socket_.hasPendingDatagrams(); }
    transport::Datagram receive(qint64 maxSize) override
    {
        // A datagram longer than maxSize is cut and the rest is lost, since each read consumes a
        // whole datagram.
        const QNetworkDatagram d = socket_.receiveDatagram(maxSize);
        return {d.data(), d.senderAddress().toString(), static_cast<quint16>(d.senderPort())};
    }
    bool send(const QByteArray& bytes, const QString& to, quint16 port) override
    {
        // A failed write returns -1, which never equals a size. True means that the whole datagram
        // was handed to the system, not that it arrived.
        return socket_.writeDatagram(bytes, QHostAddress(to), port) == bytes.size();
    }

private:
    QString probeError_;
    // Joins the group on the loopback interface and on every interface up that
    // can carry multicast: a membership holds on one interface only, and WSJT-X
    // sends on those its settings choose (often the loopback alone). True when
    // one join at least succeeded.
    bool joinEverywhere(const QHostAddress& group)
    {
        bool joined = false;
        for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
            const auto flags = i.flags();
            // The join stands left of || so that it runs on each suitable interface; the other way
            // round, the first success would skip the rest.
            if ((flags & QNetworkInterface::IsUp) && (flags & (QNetworkInterface::IsLoopBack | QNetworkInterface::CanMulticast)))
                joined = socket_.joinMulticastGroup(group, i) || joined;
        }
        // When no interface was joined, the system is left to choose one itself.
        return joined || socket_.joinMulticastGroup(group);
    }

    std::function<void()> readable_;
    QUdpSocket socket_;
};

class QtFactory final : public transport::Factory {
public:
    std::unique_ptr<transport::Stream> stream(transport::Stream::Events events) override
    {
        return std::make_unique<QtStream>(std::move(events));
    }
    std::unique_ptr<transport::Datagrams> datagrams(std::function<void()> readable) override
    {
        return std::make_unique<QtDatagrams>(std::move(readable));
    }
};

} // namespace

extern "C" Q_DECL_EXPORT transport::Factory* gridlocTransports()
{
    // Made on the first call and owned here: callers get a plain pointer and must not delete it. C
    // linkage keeps the name unmangled, as QLibrary::resolve needs.
    static QtFactory factory;
    return &factory;
}

#pragma once
// The sockets the network clients (rotator, WSJT-X, DX cluster) talk through.
// Qt Network and what it pulls in (GSSAPI, Kerberos, proxy libraries) cost the
// program a good part of its start-up, and the first picture needs none of it;
// so the sockets live in a module of their own (globo-transports), loaded when a
// client first needs one. The clients see only these interfaces.
//
// Events arrive from the event loop, as the Qt signals they stand for would.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace transport {

enum class StreamError { Refused, HostNotFound, ClosedByPeer, Other };

// A TCP connection.
class Stream {
public:
    struct Events {
        std::function<void()> connected;
        std::function<void()> readable;
        std::function<void()> disconnected;
        std::function<void(StreamError)> failed;  // isConnected() tells whether it broke or never was
    };
    virtual ~Stream() = default;
    virtual void connectTo(const QString& host, quint16 port) = 0;
    virtual bool isConnected() const = 0;
    virtual QByteArray readAll() = 0;
    virtual void write(const QByteArray& bytes) = 0;
    virtual void abort() = 0;  // drops the connection or the attempt, without events
    virtual QString errorString() const = 0;
};

struct Datagram {
    QByteArray data;
    QString from;  // the sender's address, as send() takes it back
    quint16 fromPort = 0;
};

// A UDP socket.
class Datagrams {
public:
    virtual ~Datagrams() = default;
    // One address only, not shared with other sockets.
    virtual bool bind(const QString& address, quint16 port) = 0;
    // The wildcard address of the group's family, shared with the group's other
    // listeners, and the group joined on every interface.
    virtual bool bindGroup(const QString& group, quint16 port) = 0;
    virtual bool isBound() const = 0;
    virtual void close() = 0;
    virtual QString errorString() const = 0;
    virtual bool hasPending() const = 0;
    virtual Datagram receive(qint64 maxSize) = 0;
    virtual bool send(const QByteArray& bytes, const QString& to, quint16 port) = 0;
};

class Factory {
public:
    virtual ~Factory() = default;
    virtual std::unique_ptr<Stream> stream(Stream::Events events) = 0;
    virtual std::unique_ptr<Datagrams> datagrams(std::function<void()> readable) = 0;
};

// The factory of the module, loaded on the first call; null, with the reason in
// *error, when it cannot be loaded. A program that links the sockets in (the
// tests) gives them with Provide before the first call.
Factory* Transports(QString* error = nullptr);
void Provide(Factory* factory);

// A socket from that factory; null, with the reason in *error, without one.
std::unique_ptr<Stream> OpenStream(Stream::Events events, QString* error);
std::unique_ptr<Datagrams> OpenDatagrams(std::function<void()> readable, QString* error);

} // namespace transport

// The module's one entry point, resolved by name.
extern "C" transport::Factory* gridlocTransports();

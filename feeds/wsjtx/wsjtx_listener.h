#pragma once
// WSJT-X's UDP messages received on a local port (127.0.0.1:2237 unless told
// otherwise; with a multicast group, that group on the loopback and on every
// interface that carries multicast). Each datagram goes through the pure
// decoder; one that is short, corrupt or of an unknown schema is counted and
// dropped, and the first such one is reported once. Replies go back to the address and port the instance sent from;
// an instance first heard is asked to replay the decodes already in its window.
// Its state: off, listening (bound, nothing heard), heard (when the last
// message came), or refused (the port or group could not be had).

#include "feedstate.h"
#include "transports.h"
#include "wsjtx_protocol.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

Q_DECLARE_METATYPE(wsjtx::Status)
Q_DECLARE_METATYPE(wsjtx::Decode)
Q_DECLARE_METATYPE(wsjtx::QsoLogged)

class WsjtxListener : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString group READ group)
    Q_PROPERTY(int port READ port)
    Q_PROPERTY(bool listening READ isListening NOTIFY listeningChanged)
    Q_PROPERTY(int dropped READ dropped NOTIFY droppedChanged)
    Q_PROPERTY(FeedState state READ state NOTIFY stateChanged)

public:
    explicit WsjtxListener(QObject* parent = nullptr);
    ~WsjtxListener() override;

    QString group() const { return group_; }
    int port() const { return port_; }
    bool isListening() const;
    int dropped() const { return dropped_; }
    FeedState state() const { return state_; }

    // An empty group listens on 127.0.0.1 only. False, with failed() emitted,
    // when the port cannot be had or the group is no multicast address.
    bool listen(const QString& group, int port);
    void close();

    // Asks the instance that sent the decode to answer it. False when that
    // instance was never heard from.
    bool reply(const QString& id, const wsjtx::Decode& decode);
    // Colours a call in that instance's Band Activity window (invalid colours
    // clear it). False when that instance was never heard from.
    bool highlight(const QString& id, const std::string& call, wsjtx::Color background, wsjtx::Color foreground);

signals:
    void heartbeat(const QString& id, const QString& version);
    void statusReceived(const QString& id, const wsjtx::Status& status);
    void decodeReceived(const QString& id, const wsjtx::Decode& decode);
    void cleared(const QString& id);
    void qsoLogged(const QString& id, const wsjtx::QsoLogged& qso);
    void adifLogged(const QString& id, const QString& adif);
    void closed(const QString& id);
    void failed(const QString& message);
    void listeningChanged(bool listening);
    void droppedChanged(int dropped);
    void stateChanged(const FeedState& state);

private:
    struct Sender {
        QString address;
        quint16 port = 0;
        std::uint32_t schema = wsjtx::kNewestSchema;
    };
    void readDatagrams();
    void handle(const QByteArray& bytes, const QString& from, quint16 fromPort);
    bool send(const QString& id, const wsjtx::Message& message);  // to that instance
    bool refuse(const QString& message);
    void setState(const FeedState& state);
    QString address() const;   // the group, or the loopback address
    QString endpoint() const;  // with the port

    std::unique_ptr<transport::Datagrams> socket_;  // made on the first listen
    QString group_;
    int port_ = wsjtx::kDefaultPort;
    int dropped_ = 0;
    QHash<QString, Sender> senders_;
    FeedState state_;
};

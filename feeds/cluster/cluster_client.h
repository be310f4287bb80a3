#pragma once
// A DX cluster node over telnet (TCP): logs in by sending the callsign when
// the node asks for it (or after a short wait, for nodes that do not ask),
// reads spots through the pure line parser and reconnects after a lost or
// refused connection with a delay that doubles each time, up to a ceiling,
// and starts again from the first delay once a spot arrives.
// Its state: off, connected, reconnecting (connecting now, or when it tries
// again), or refused (settings it cannot use; nothing retries then).

#include "cluster_protocol.h"
#include "feedstate.h"
#include "transports.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

Q_DECLARE_METATYPE(cluster::Spot)

class ClusterClient : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString host READ host)
    Q_PROPERTY(int port READ port)
    Q_PROPERTY(QString callsign READ callsign)
    Q_PROPERTY(bool connected READ isConnected NOTIFY connectedChanged)
    Q_PROPERTY(int reconnectDelay READ reconnectDelay)
    Q_PROPERTY(FeedState state READ state NOTIFY stateChanged)

public:
    explicit ClusterClient(QObject* parent = nullptr);
    ~ClusterClient() override;

    QString host() const { return host_; }
    int port() const { return port_; }
    QString callsign() const { return callsign_; }
    bool isConnected() const;
    // Milliseconds before the next attempt after a failure.
    int reconnectDelay() const { return delayMs_; }
    FeedState state() const { return state_; }

    // Connects, dropping any connection to another node. False, with failed()
    // emitted, for an empty host, a port out of range or a callsign that is
    // none (letters, digits and '/', '-' only).
    bool start(const QString& host, int port, const QString& callsign);
    void stop();

    // For tests and impatient users: the first and the longest delay, and how
    // long to wait for a login prompt before sending the callsign anyway.
    void setReconnectDelays(int firstMs, int longestMs);
    void setLoginWait(int ms) { loginWaitMs_ = ms; }

signals:
    void spotReceived(const cluster::Spot& spot);
    void connectedChanged(bool connected);
    void loggedIn();
    // One line for the status bar: a failure, a reconnection planned, a login.
    void statusMessage(const QString& message);
    void failed(const QString& message);
    void stateChanged(const FeedState& state);

private:
    bool haveSocket();
    void connectToNode();
    void onConnected();
    void onReadyRead();
    void onLost();
    void sendLogin();
    void setConnected(bool connected);
    bool refuse(const QString& message);
    void setState(const FeedState& state);
    QString where() const;

    std::unique_ptr<transport::Stream> socket_;  // made on the first start
    QTimer reconnectTimer_, loginTimer_;
    cluster::LineSplitter lines_;
    QString host_, callsign_;
    int port_ = 0;
    int firstDelayMs_ = 2000, longestDelayMs_ = 300000, delayMs_ = 2000;
    int loginWaitMs_ = 4000;
    bool running_ = false, loginSent_ = false, connected_ = false;
    FeedState state_;
};

#pragma once
// The rotator daemon (Hamlib's rotctld) over TCP: sends commands, polls the
// position about twice a second while connected, and reports each failure
// once as a message for the status bar. Nothing retries on its own: after a
// failure the next command connects again.
// Its state: off (nothing asked yet, or another daemon chosen), connecting
// (reconnecting, due now), connected, or refused (why the last connection failed).

#include "feedstate.h"
#include "replydeadlines.h"
#include "rotator_protocol.h"
#include "transports.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

class RotatorClient : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString host READ host)
    Q_PROPERTY(int port READ port)
    Q_PROPERTY(bool connected READ isConnected NOTIFY connectedChanged)
    Q_PROPERTY(FeedState state READ state NOTIFY stateChanged)

public:
    explicit RotatorClient(QObject* parent = nullptr);
    ~RotatorClient() override;

    QString host() const { return host_; }
    int port() const { return port_; }
    // A new host or port drops the connection to the old one.
    void setEndpoint(const QString& host, int port);
    bool isConnected() const { return state_ == State::Connected; }
    FeedState state() const { return feedState_; }

    // Whole degrees, taken modulo 360 into 0..359, elevation 0.
    void point(int azimuth);
    void setPosition(double azimuth, double elevation);
    void stop();
    void park();
    void askPosition();  // one get, as polling does
    void disconnectFromDaemon();

    // Milliseconds; 0 switches polling off.
    void setPollInterval(int ms);
    // How long connecting, or the whole answer to one command, may take, in
    // milliseconds: a deadline from the command's sending, which bytes that
    // trickle in without completing the answer do not put off.
    void setReplyTimeout(int ms) { deadlines_.setLimit(ms); }

signals:
    void positionChanged(double azimuth, double elevation);
    void commandDone(const QString& command);  // "P 30 0", "S", "K"
    void failed(const QString& message);
    void connectedChanged(bool connected);
    void stateChanged(const FeedState& state);

private:
    enum class State { Idle, Connecting, Connected };
    void send(const rotator::Command& command);
    void write(const rotator::Command& command);
    void readReplies();
    void onConnected();
    bool haveSocket();
    void onSocketError(transport::StreamError error);
    void onTimeout();
    void fail(const QString& message, bool dropConnection = true);
    // Ends the connection; the feed's state becomes `next`.
    void drop(const FeedState& next = {});
    void setFeedState(const FeedState& state);
    QString where() const;

    QString host_ = QString::fromLatin1(rotator::kDefaultHost);
    int port_ = rotator::kDefaultPort;
    std::unique_ptr<transport::Stream> socket_;  // made on the first connection
    QTimer pollTimer_;
    State state_ = State::Idle;
    FeedState feedState_;
    bool pollEnabled_ = true;
    rotator::Conversation conversation_;
    ReplyDeadlines deadlines_;
    std::vector<rotator::Command> queued_;  // while connecting
};

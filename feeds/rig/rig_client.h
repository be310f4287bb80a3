#pragma once
// The rig through Hamlib's rig daemon (rigctld) over TCP. Switched on, it
// connects and asks for the dial frequency, the mode and the PTT about once a
// second; tune() sets a frequency and a mode, never anything that transmits.
// A lost or refused connection is tried again every few seconds while on. A
// daemon's refusal is reported once as a message and keeps the connection; an
// answer out of step or out of range ends it.
// Its state: off, connecting (or again at a time), connected, refused (why).

#include "feedstate.h"
#include "replydeadlines.h"
#include "rig_protocol.h"
#include "transports.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

class RigClient : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString host READ host)
    Q_PROPERTY(int port READ port)
    Q_PROPERTY(bool on READ isOn NOTIFY onChanged)
    Q_PROPERTY(bool connected READ isConnected NOTIFY connectedChanged)
    Q_PROPERTY(FeedState state READ state NOTIFY stateChanged)
    Q_PROPERTY(qint64 frequency READ frequency NOTIFY frequencyChanged)
    Q_PROPERTY(QString mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(int ptt READ ptt NOTIFY pttChanged)

public:
    explicit RigClient(QObject* parent = nullptr);
    ~RigClient() override;

    QString host() const { return host_; }
    int port() const { return port_; }
    // A new host or port drops the connection to the old one (and, when on, connects to the new).
    void setEndpoint(const QString& host, int port);
    bool isOn() const { return on_; }
    void setOn(bool on);
    bool isConnected() const { return state_ == State::Connected; }
    FeedState state() const { return feedState_; }

    // The rig as last polled: hertz (0 while unknown), Hamlib's mode name (empty
    // while unknown) and its passband, PTT (-1 unknown or not offered, 0 receiving, 1 transmitting).
    qint64 frequency() const { return hertz_; }
    QString mode() const { return mode_; }
    int passband() const { return passband_; }
    int ptt() const { return ptt_; }

    // Sets the frequency and, when given, the mode with its normal passband.
    // False (and a message) for a value the daemon is not sent.
    bool tune(qint64 hertz, const QString& mode = {});
    // One poll now, connecting first when needed (the settings' "Testar").
    void ask();

    void setPollInterval(int ms) { pollTimer_.setInterval(std::max(ms, 1)); }
    void setReplyTimeout(int ms) { deadlines_.setLimit(ms); }
    void setRetryInterval(int ms) { retryMs_ = ms; }

signals:
    void onChanged(bool on);
    void connectedChanged(bool connected);
    void stateChanged(const FeedState& state);
    void frequencyChanged(qint64 hertz);
    void modeChanged(const QString& mode);
    void pttChanged(int ptt);
    void tuned(qint64 hertz, const QString& mode);  // the daemon took the last of a tune's commands
    void failed(const QString& message);

private:
    enum class State { Idle, Connecting, Connected };
    void send(const rig::Command& command);
    void write(const rig::Command& command);
    void poll();
    void readReplies();
    void take(const rig::Reply& reply);
    void endTune(const rig::Command& command, bool done);
    void onConnected();
    bool haveSocket();
    void onSocketError(transport::StreamError error);
    void fail(const QString& message, bool dropConnection = true);
    void drop(const FeedState& next = {});
    void setFeedState(const FeedState& state);
    void forgetValues();
    QString where() const;
    QString commandText(const rig::Command& command) const;

    QString host_ = QString::fromLatin1(rig::kDefaultHost);
    int port_ = rig::kDefaultPort;
    bool on_ = false;
    std::unique_ptr<transport::Stream> socket_;
    QTimer pollTimer_, retryTimer_;
    int retryMs_ = 10000;
    State state_ = State::Idle;
    FeedState feedState_;
    rig::Conversation conversation_;
    ReplyDeadlines deadlines_;
    std::vector<rig::Command> queued_;  // while connecting
    std::deque<std::pair<qint64, QString>> tunes_;  // sent, not yet answered
    bool pttOffered_ = true;
    qint64 hertz_ = 0;
    QString mode_;
    int passband_ = 0;
    int ptt_ = -1;
};

#pragma once
// gpsd over TCP: switched on, it connects, asks for gpsd's JSON reports and
// passes on each fix (positionChanged), a fix lost or never had (fixChanged),
// and the satellites used and seen. A connection lost or refused is tried
// again every few seconds while on; an unexpected report is shown once as a
// message, and changes nothing.
// Its state: off, connecting (or again at a time), connected (detail: the fix), refused.

#include "feedstate.h"
#include "gps_protocol.h"
#include "transports.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class GpsClient : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool on READ isOn WRITE setOn NOTIFY onChanged)
    Q_PROPERTY(FeedState state READ state NOTIFY stateChanged)
    Q_PROPERTY(int fix READ fixNumber NOTIFY fixChanged)
    Q_PROPERTY(int satellitesUsed READ satellitesUsed NOTIFY satellitesChanged)

public:
    explicit GpsClient(QObject* parent = nullptr);
    ~GpsClient() override;

    QString host() const { return host_; }
    int port() const { return port_; }
    void setEndpoint(const QString& host, int port);
    bool isOn() const { return on_; }
    void setOn(bool on);
    FeedState state() const { return feedState_; }
    gps::Fix fix() const { return fix_; }
    int fixNumber() const { return static_cast<int>(fix_); }  // 0 unknown, 1 none, 2 2-D, 3 3-D
    int satellitesUsed() const { return used_; }
    int satellitesSeen() const { return seen_; }

    void setRetryInterval(int ms) { retryMs_ = ms; }
    // A silent gpsd (no report for this long) counts as a lost fix.
    void setSilenceLimit(int ms) { silence_.setInterval(ms); }

    // "fix 3-D, 8 de 11 satélites" and the like.
    QString fixText() const;

signals:
    void onChanged(bool on);
    void stateChanged(const FeedState& state);
    void positionChanged(double latitude, double longitude);  // with a 2-D or 3-D fix
    void fixChanged(int fix);
    void satellitesChanged(int used, int seen);
    void failed(const QString& message);

private:
    void connectNow();
    void readReports();
    void take(const gps::Report& report);
    void onSocketError(transport::StreamError error);
    void fail(const QString& message);
    void drop(const FeedState& next = {});
    void setFix(gps::Fix fix);
    void setFeedState(const FeedState& state);
    void showFix();
    QString where() const;

    QString host_ = QString::fromLatin1(gps::kDefaultHost);
    int port_ = gps::kDefaultPort;
    bool on_ = false;
    bool connected_ = false;
    std::unique_ptr<transport::Stream> socket_;
    QTimer retryTimer_, silence_;
    int retryMs_ = 10000;
    FeedState feedState_;
    gps::Decoder decoder_;
    gps::Fix fix_ = gps::Fix::Unknown;
    int used_ = -1, seen_ = -1;
};

#pragma once
// The rotator's part of the globo window: buttons (and keys) that turn the
// antenna to the short or the long path toward the DX and stop it, the
// position the rotator reports (reportedAzimuthChanged: the map's rotator
// layer draws it), and a status-bar label for its position and its failures. A refusal
// stays on the label until a command succeeds again (the polled positions do
// not hide it); the panel marks the rotator idle, turning or refused while
// connected, and otherwise the feed's own state: off, connecting, unreachable.

#include "feedstate.h"
#include "path.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class RotatorClient;

class RotatorPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString rotatorState READ stateName NOTIFY stateChanged)

public:
    enum class State { Idle, Turning, Refused };  // of a connected rotator

    explicit RotatorPanel(QWidget* parent = nullptr);

    RotatorClient* client() const { return client_; }
    QLabel* statusLabel() const { return statusLabel_; }
    // Where to point: both stations are needed.
    void setStations(std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx);
    // The rotator's last reported azimuth, 0..359 rounded; none while unknown.
    std::optional<int> reportedAzimuth() const { return reported_; }
    State state() const { return state_; }
    // "idle", "turning", "refused" while connected; else "off", "connecting", "unreachable".
    QString stateName() const;
    QLabel* stateLabel() const { return stateLabel_; }

    void pointShort();
    void pointLong();
    void stop();
    void editSettings();  // the "Rotor" dialog

signals:
    void reportedAzimuthChanged(std::optional<int> azimuth);
    void stateChanged();

private:
    void point(bool longPath);
    void showPosition(double azimuth);
    void forget();
    void setState(State state);
    void showState();

    RotatorClient* client_;
    QPushButton* shortButton_;
    QPushButton* longButton_;
    QPushButton* stopButton_;
    QLabel* statusLabel_;
    QLabel* stateLabel_;
    State state_ = State::Idle;
    FeedState::Kind feed_ = FeedState::Kind::Off;
    std::optional<int> target_;  // the heading a turn goes to
    std::optional<globo::PathFigures> figures_;
    std::optional<int> reported_;
};

#pragma once
// The time a Hamlib daemon has to answer, shared by the rotator's and the rig's
// clients: each command's limit runs from its sending (so a daemon that trickles
// bytes without finishing a line still times out), and the timer runs to the limit of
// the oldest command still waiting. While connecting, the limit runs from the connect.

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <cstddef>
#include <deque>

class ReplyDeadlines : public QObject {
    Q_OBJECT
public:
    explicit ReplyDeadlines(QObject* parent = nullptr);

    void setLimit(int ms) { limitMs_ = ms; }
    int limit() const { return limitMs_; }

    void connecting();                  // a connect began
    void connected();                   // it succeeded: no limit until a command is sent
    void sent(std::size_t waiting);     // a command went out; waiting counts it
    void answered(std::size_t waiting); // replies came: the oldest are done
    void clear();

signals:
    void expired();

private:
    void arm(std::size_t waiting);

    QTimer timer_;
    std::deque<QDeadlineTimer> deadlines_;  // of the commands waiting for answers, oldest first
    int limitMs_ = 3000;
};

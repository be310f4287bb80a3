/*
 * Keeps one deadline per sent command in sending order and runs a single-shot timer toward the
 * front one, emitting expired when it runs out.
 */
#include "replydeadlines.h"

#include <algorithm>

ReplyDeadlines::ReplyDeadlines(QObject* parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ReplyDeadlines::expired);
}

void ReplyDeadlines::connecting() { timer_.start(limitMs_); }

void ReplyDeadlines::connected() { timer_.stop(); }

void ReplyDeadlines::sent(std::size_t waiting)
{
    deadlines_.emplace_back(limitMs_);
    if (!timer_.isActive())
        arm(waiting);
}

void ReplyDeadlines::answered(std::size_t waiting) { arm(waiting); }

void ReplyDeadlines::clear()
{
    timer_.stop();
    deadlines_.clear();
}

void ReplyDeadlines::arm(std::size_t waiting)
{
    // With three deadlines and waiting at 1, the two oldest go, and the timer restarts with what
    // is left of the third's limit.
    while (deadlines_.size() > waiting)
        deadlines_.pop_front();  // answered
    if (deadlines_.empty())
        timer_.stop();
    else
        timer_.start(static_cast<int>(std::max<qint64>(0, deadlines_.front().remainingTime())));
}

#pragma once
// What a conversation with one of Hamlib's daemons (rotctld, rigctld) is, whatever
// the device: the commands sent and not yet answered, in order, and the bytes of a
// line not yet complete. Replies come out in the order the commands went in, however
// the bytes are split across reads; a line longer than the limit answers the oldest
// waiting command as LineTooLong, after which the stream is out of step (the caller
// drops the connection and Resets). What a line means is the device's: Device gives
// TakeLine(line), the reply a whole line completes, if it completes one.

#include "linesplitter.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hamlib {

template <typename Device, typename Command, typename Reply>
class Conversation {
public:
    std::vector<Reply> Receive(std::string_view bytes)
    {
        std::vector<Reply> replies;
        for (const textrules::LineSplitter::Line& line : lines_.Feed(bytes)) {
            if (line.tooLong) {
                Reply reply;
                if (!waiting_.empty()) {
                    reply.command = waiting_.front();
                    waiting_.pop_front();
                }
                reply.kind = decltype(reply.kind)::LineTooLong;
                replies.push_back(reply);
                values_.clear();
                afterValues_ = false;
            } else if (std::optional<Reply> reply = static_cast<Device*>(this)->TakeLine(line.text)) {
                replies.push_back(*reply);
            }
        }
        return replies;
    }

    std::size_t Waiting() const { return waiting_.size(); }
    template <typename Kind>
    bool Waiting(Kind kind) const
    {
        return std::any_of(waiting_.begin(), waiting_.end(), [kind](const Command& c) { return c.kind == kind; });
    }

    void Reset()
    {
        waiting_.clear();
        values_.clear();
        lines_.Reset();
        afterValues_ = false;
    }

protected:
    explicit Conversation(std::size_t maxLine) : lines_(maxLine) {}

    std::deque<Command> waiting_;
    std::vector<std::string> values_;  // value lines of the get being answered
    bool afterValues_ = false;         // the last line completed a get

private:
    textrules::LineSplitter lines_;
};

} // namespace hamlib

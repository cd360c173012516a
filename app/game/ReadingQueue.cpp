/*
 * Holds a replay's readings in one queue for each kind, filled by Push and emptied by the Take
 * methods. An empty queue gives nothing, which is how the caller learns that no recorded reading
 * of that kind is left.
 */
#include "app/game/ReadingQueue.h"

namespace korvel {
namespace {

template <typename T>
std::optional<T> TakeFront(std::deque<T>& queue) {
    if (queue.empty()) return std::nullopt;
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

}  // namespace

void ReadingQueue::Push(const Reading& reading) {
    switch (reading.kind) {
    case Reading::Kind::Answer: answers_.push_back(reading.text); return;
    case Reading::Kind::Clock: clock_.push_back(reading); return;
    case Reading::Kind::Ran: ran_.push_back(static_cast<int>(reading.value)); return;
    case Reading::Kind::Output: output_.push_back(reading.text); return;
    }
}

void ReadingQueue::Clear() {
    answers_.clear();
    clock_.clear();
    ran_.clear();
    output_.clear();
}

std::optional<std::string> ReadingQueue::TakeAnswer() { return TakeFront(answers_); }

std::optional<std::int64_t> ReadingQueue::TakeClock() {
    if (clock_.empty()) return std::nullopt;
    const std::int64_t value = clock_.front().value;
    // One entry stands for several equal readings: with repeat 3 it answers three calls and leaves
    // the queue at the third.
    if (--clock_.front().repeat <= 0) clock_.pop_front();
    return value;
}

std::optional<int> ReadingQueue::TakeRan() { return TakeFront(ran_); }
std::optional<std::string> ReadingQueue::TakeOutput() { return TakeFront(output_); }

}  // namespace korvel

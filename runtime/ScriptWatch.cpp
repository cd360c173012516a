#include "runtime/ScriptWatch.h"

namespace korvel {

ScriptWatch::~ScriptWatch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void ScriptWatch::Watch(lua_State* L, Clock::time_point deadline, bool arm) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        state_ = L;
        // A thread asleep until an earlier time wakes then and sleeps on to this
        // deadline: chunk after chunk of one event costs no wake-up, only the first
        // after the thread found nothing to watch.
        wake = arm && deadline < wakeAt_;
        armed_ = arm;
        deadline_ = deadline;
        deadlineNs_.store(deadline.time_since_epoch().count(), std::memory_order_relaxed);
        if (arm && !thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    if (wake) wake_.notify_one();
}

void ScriptWatch::Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
    state_ = nullptr;
    deadlineNs_.store(0, std::memory_order_relaxed);
}

void ScriptWatch::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
        if (!armed_ && Clock::now() >= wakeAt_) {
            wakeAt_ = Clock::time_point::max();
            wake_.wait(lock);
        } else if (!armed_ || Clock::now() < deadline_) {
            // Unarmed, it sleeps on to the deadline of the chunk it last watched.
            if (armed_) wakeAt_ = deadline_;
            wake_.wait_until(lock, wakeAt_);
        } else {
            // Under the lock: the interpreter is not closed until Stop, which waits for it.
            lua_sethook(state_, hook_, LUA_MASKCOUNT, 1);
            armed_ = false;
        }
    }
}

}  // namespace korvel

#pragma once
// The watch over a running chunk's time. It costs the interpreter nothing while the
// chunk keeps within its time: a thread of its own sleeps until the deadline and only
// then gives the interpreter a count hook, which stops the chunk at its next
// instruction. (Lua reads a thread's hook mask at every instruction; setting it from
// another thread is how an interrupt reaches a running interpreter.)
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <lua.hpp>

namespace korvel {

class ScriptWatch {
public:
    using Clock = std::chrono::steady_clock;

    explicit ScriptWatch(lua_Hook hook) : hook_(hook) {}
    ~ScriptWatch();
    ScriptWatch(const ScriptWatch&) = delete;
    ScriptWatch& operator=(const ScriptWatch&) = delete;

    // The chunk now running in L ends at deadline; with arm false, no thread sets the
    // hook (the caller has set one that looks at Expired itself).
    void Watch(lua_State* L, Clock::time_point deadline, bool arm = true);
    // No chunk runs: nothing is stopped, and L is no longer touched.
    void Stop();
    // The deadline of the chunk watched now has passed.
    bool Expired() const {
        const long long deadline = deadlineNs_.load(std::memory_order_relaxed);
        return deadline != 0 && Clock::now().time_since_epoch().count() >= deadline;
    }

private:
    void Run();

    const lua_Hook hook_;
    std::mutex mutex_;
    std::condition_variable wake_;
    lua_State* state_ = nullptr;  // the rest guarded by mutex_
    Clock::time_point deadline_;
    bool armed_ = false;  // the thread is to set the hook at the deadline
    Clock::time_point wakeAt_ = Clock::time_point::max();  // when the thread wakes next
    bool quit_ = false;
    std::atomic<long long> deadlineNs_{0};
    std::thread thread_;
};

}  // namespace korvel

#pragma once
// Hands work from any thread to the main thread, one frame later.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Queue of actions that the engine runs once per frame on the main thread. Worker threads (the
/// advertising SDK's, for one) post here so that game code only ever runs on the main thread.
class MainThreadExecutor {
public:
    MainThreadExecutor() = default;
    MainThreadExecutor(const MainThreadExecutor&) = delete;
    MainThreadExecutor& operator=(const MainThreadExecutor&) = delete;

    /// The process-wide executor the engine drains each frame.
    static MainThreadExecutor& Instance();

    /// Queues `action` for the next RunPending. Safe from any thread; an empty action is ignored.
    void Post(std::function<void()> action);

    /// Runs, in posting order, what was queued before this call started; actions posted while it
    /// runs wait for the next call. Main thread only. Returns the number of actions run.
    int RunPending();

    /// Number of actions waiting for the next RunPending. Safe from any thread.
    std::size_t PendingCount() const;

    /// Drops everything waiting without running it.
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    bool running_ = false;  // main thread only: catches a RunPending called from an action
};

}  // namespace engine

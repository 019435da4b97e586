#include "engine/core/main_thread_executor.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

MainThreadExecutor& MainThreadExecutor::Instance() {
    static MainThreadExecutor instance;
    return instance;
}

void MainThreadExecutor::Post(std::function<void()> action) {
    if (!action) return;
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

int MainThreadExecutor::RunPending() {
    if (running_) {
        // A nested drain would run this frame's late posts now and break the one-frame promise.
        Log::Warning("core", "MainThreadExecutor: RunPending called from a queued action; ignored");
        return 0;
    }
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    // Run outside the lock: actions may post again, and workers must not wait on game code.
    running_ = true;
    int count = 0;
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error("core", std::string("MainThreadExecutor: queued action threw: ") + e.what());
        } catch (...) {
            Log::Error("core", "MainThreadExecutor: queued action threw");
        }
        ++count;
    }
    running_ = false;
    return count;
}

std::size_t MainThreadExecutor::PendingCount() const {
    const std::lock_guard lock(mutex_);
    return pending_.size();
}

void MainThreadExecutor::Clear() {
    std::vector<std::function<void()>> dropped;
    {
        const std::lock_guard lock(mutex_);
        dropped.swap(pending_);
    }
    // `dropped` dies here, outside the lock, in case a captured object posts from its destructor.
}

}  // namespace engine

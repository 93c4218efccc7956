/*
 * Moves finished resources from one worker thread to the thread that loads them. A job goes from
 * queued_ through making_ to made_, and a load takes the result out of made_ or cancels a job that
 * has not begun. Both sides touch this state under mutex_, but factories run with it released, so
 * a slow one does not hold up loads of other paths.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <atomic>

namespace engine {

Resources::Resources() {
    static std::atomic<std::uint64_t> made{0};
    serial_ = ++made;
}

Resources::~Resources() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queued_.clear();
    }
    changed_.notify_all();
    // A factory already running is not interrupted; the join waits for it to return.
    if (worker_.joinable()) worker_.join();
}

void Resources::queue(std::vector<Job> jobs) {
    if (jobs.empty()) return;
    {
        std::lock_guard lock(mutex_);
        for (auto& job : jobs) {
            // Jobs added earlier in this loop count too, so a path listed twice in one batch is
            // queued once.
            const bool known = made_.count(job.key) || (making_ && *making_ == job.key) ||
                               std::any_of(queued_.begin(), queued_.end(), [&](const Job& q) { return q.key == job.key; });
            if (!known) queued_.push_back(std::move(job));
        }
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    changed_.notify_all();
}

void Resources::forget(const Key& key) {
    std::lock_guard lock(mutex_);
    made_.erase(key);
    queued_.erase(std::remove_if(queued_.begin(), queued_.end(), [&](const Job& q) { return q.key == key; }), queued_.end());
    // A result still being made cannot be removed yet, so its key is marked for work() to drop.
    if (making_ && *making_ == key) stale_.insert(key);
}

std::size_t Resources::madeAheadPending() {
    std::lock_guard lock(mutex_);
    return queued_.size() + (making_ ? 1 : 0);
}

std::shared_ptr<void> Resources::takeMadeAhead(const Key& key) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !(making_ && *making_ == key); });
    if (auto it = made_.find(key); it != made_.end()) {
        auto made = std::move(it->second);
        made_.erase(it);
        return made;
    }
    queued_.erase(std::remove_if(queued_.begin(), queued_.end(), [&](const Job& q) { return q.key == key; }), queued_.end());
    return nullptr;
}

void Resources::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        Job job = std::move(queued_.front());
        queued_.pop_front();
        making_ = job.key;
        lock.unlock();
        auto made = job.make();
        lock.lock();
        // erase gives 1 when forget marked the key during the make: the result is dropped and the
        // mark is used up.
        if (!stale_.erase(job.key)) {
            if (made) finished_.emplace_back(job.key.first, made);
            made_[job.key] = std::move(made);
        }
        making_.reset();
        changed_.notify_all();
    }
}

}  // namespace engine

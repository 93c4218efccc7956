/*
 * Runs a worker loop that picks a band under mutex_, paints it with the lock released, then stores
 * it and signals painted_. Callers steer it through wanted_ and wake_, and read finished pictures
 * under the same mutex.
 */
#include "platform/levelmap/GroundPainter.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "platform/levelmap/GroundArt.h"
#include "platform/levelmap/MapLayout.h"
#include "platform/render/Texture.h"

namespace levelmap {

GroundPainter::GroundPainter(std::shared_ptr<const MapLayout> layout)
    : layout_(std::move(layout)), count_(layout_ ? groundBandCount(*layout_) : 0) {
    bands_.resize(static_cast<std::size_t>(count_));
    busy_.assign(static_cast<std::size_t>(count_), false);
    shown_.assign(static_cast<std::size_t>(count_), false);
    // Started last, because work() reads the vectors sized above at once. Without a layout or
    // bands no thread runs.
    if (count_ > 0) worker_ = std::thread([this] { work(); });
}

GroundPainter::~GroundPainter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock: otherwise the worker could test the old value and then sleep through
        // the wake-up, and join() would hang.
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<render::Texture> GroundPainter::band(int index) const {
    if (index < 0 || index >= count_) return nullptr;
    std::lock_guard lock(mutex_);
    return bands_[static_cast<std::size_t>(index)];
}

void GroundPainter::want(const std::vector<int>& order) {
    {
        std::lock_guard lock(mutex_);
        if (order == wanted_) return;
        wanted_ = order;
    }
    wake_.notify_one();
}

void GroundPainter::waitFor(const std::vector<int>& bands) {
    std::unique_lock lock(mutex_);
    // Asked-for bands go to the front, so the wait is as short as it can be.
    std::vector<int> order = bands;
    for (int b : wanted_)
        if (std::find(order.begin(), order.end(), b) == order.end()) order.push_back(b);
    wanted_ = std::move(order);
    wake_.notify_one();
    painted_.wait(lock, [&] {
        return std::all_of(bands.begin(), bands.end(), [&](int b) {
            // Numbers outside the map count as ready, since no picture will ever come for them.
            return b < 0 || b >= count_ || bands_[static_cast<std::size_t>(b)] != nullptr;
        });
    });
}

bool GroundPainter::done() const {
    std::lock_guard lock(mutex_);
    return std::all_of(bands_.begin(), bands_.end(), [](const auto& b) { return b != nullptr; });
}

int GroundPainter::nextLocked() const {
    auto open = [&](int b) {
        // A band is open when it is neither painted nor being painted.
        return b >= 0 && b < count_ && !bands_[static_cast<std::size_t>(b)] && !busy_[static_cast<std::size_t>(b)];
    };
    for (int b : wanted_)
        if (open(b)) return b;
    for (int b = 0; b < count_; ++b)
        if (open(b)) return b;
    return -1;
}

void GroundPainter::work() {
#if defined(__linux__)
    // Below the main thread: painting ahead must never slow the frame it is for.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        int next = -1;
        // With every band painted this sleeps until stop_. The predicate leaves its choice in
        // next, which may still be -1 on stop, so stop_ must be tested before next is used as an
        // index.
        wake_.wait(lock, [&] { return stop_ || (next = nextLocked()) >= 0; });
        if (stop_) return;
        busy_[static_cast<std::size_t>(next)] = true;
        // Painting is slow, so band() and want() must not wait for it; busy_ marks the band as
        // taken meanwhile.
        lock.unlock();
        auto picture = paintGroundBand(*layout_, next);
        lock.lock();
        busy_[static_cast<std::size_t>(next)] = false;
        bands_[static_cast<std::size_t>(next)] = std::move(picture);
        painted_.notify_all();
    }
}

}  // namespace levelmap

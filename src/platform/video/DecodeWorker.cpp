/*
 * Runs a video decoder on a background thread and hands its results to the owner as a queue of
 * pictures, end marks and errors. The owner's requests are flags set under the mutex; run() reads
 * them at the top of its loop and drops the lock while it decodes, converts or seeks. Each open or
 * rewind changes the generation number, which run() compares after that unlocked work to discard
 * outdated results. Pixel buffers circulate from the spare list through the decoder and the queue
 * to the owner, who returns them with recycle().
 */
#include "platform/video/DecodeWorker.h"

#include <chrono>

namespace video {

DecodeWorker::~DecodeWorker() { close(); }

bool DecodeWorker::open(const std::string& path, std::string& error) {
    // Joins any earlier thread first: decoder_ must not be shared, and assigning to a joinable
    // std::thread would terminate the program.
    close();
    if (!decoder_.open(path)) {
        error = decoder_.error();
        return false;
    }
    // Copied before the thread starts, so the owner's getters never touch decoder_ while the
    // worker is using it.
    width_ = decoder_.width();
    height_ = decoder_.height();
    duration_ = decoder_.duration();
    frameRate_ = decoder_.frameRate();
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        // An earlier close() leaves this true, and the new thread would return at once.
        stopAsked_ = false;
        rewindAsked_ = false;
        idle_ = false;
        clockLoop_ = 0;
        clockSeconds_ = 0.0;
        ++generation_;
    }
    thread_ = std::thread([this] { run(); });
    return true;
}

void DecodeWorker::close() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopAsked_ = true;
        }
        wakeWorker_.notify_all();
        // Joined without the mutex, because the worker needs it to see stopAsked_. A decode in
        // progress finishes first and may still queue its result, so the queue is emptied only
        // afterwards.
        thread_.join();
    }
    std::lock_guard lock(mutex_);
    for (auto& item : queue_)
        if (!item.rgba.empty()) spare_.push_back(std::move(item.rgba));
    queue_.clear();
    decoder_.close();
    width_ = height_ = 0;
    duration_ = frameRate_ = 0.0;
}

void DecodeWorker::rewind() {
    {
        std::lock_guard lock(mutex_);
        for (auto& item : queue_)
            if (!item.rgba.empty()) spare_.push_back(std::move(item.rgba));
        queue_.clear();
        // Marks a decode now in progress as outdated. The seek itself is left to the worker, which
        // alone may use decoder_ while it runs.
        ++generation_;
        rewindAsked_ = true;
        idle_ = false;
        clockLoop_ = 0;
        clockSeconds_ = 0.0;
    }
    wakeWorker_.notify_all();
}

void DecodeWorker::setLooping(bool looping) {
    std::lock_guard lock(mutex_);
    looping_ = looping;
}

// Wakes nobody: the clock is not part of the worker's wait condition, only read before the next
// decode.
void DecodeWorker::setClock(long long loop, double seconds) {
    std::lock_guard lock(mutex_);
    clockLoop_ = loop;
    clockSeconds_ = seconds;
}

const DecodedItem* DecodeWorker::peek(double waitSeconds) {
    std::unique_lock lock(mutex_);
    if (queue_.empty() && waitSeconds > 0.0 && thread_.joinable())
        wakeOwner_.wait_for(lock, std::chrono::duration<double>(waitSeconds), [this] { return !queue_.empty(); });
    // Only the owner takes items, so the front stays put once the lock is gone.
    return queue_.empty() ? nullptr : &queue_.front();
}

DecodedItem DecodeWorker::take() {
    DecodedItem item;
    {
        std::lock_guard lock(mutex_);
        // With nothing queued the caller gets a default item: kind Frame with an empty buffer.
        if (queue_.empty()) return item;
        item = std::move(queue_.front());
        queue_.pop_front();
    }
    wakeWorker_.notify_all();  // there is room again
    return item;
}

std::size_t DecodeWorker::queued() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void DecodeWorker::recycle(std::vector<std::uint8_t>&& rgba) {
    if (rgba.empty()) return;
    std::lock_guard lock(mutex_);
    // Every picture in flight has a buffer: the queue, the one on the
    // texture and the one being decoded. More is waste.
    if (spare_.size() < kQueueFrames + 2) spare_.push_back(std::move(rgba));
}

void DecodeWorker::pushLocked(DecodedItem item) {
    queue_.push_back(std::move(item));
    wakeOwner_.notify_all();
}

std::vector<std::uint8_t> DecodeWorker::spareBufferLocked() {
    if (spare_.empty()) return {};
    std::vector<std::uint8_t> buffer = std::move(spare_.back());
    spare_.pop_back();
    return buffer;
}

void DecodeWorker::run() {
    const double frameLength = frameRate_ > 0.0 ? 1.0 / frameRate_ : 0.04;
    long long loop = 0;         // the worker's own count of wraps since the last rewind
    long long skipped = 0;      // late pictures since the last item queued
    double lastTime = -1.0;     // the last picture decoded in this loop
    std::unique_lock lock(mutex_);
    for (;;) {
        // Stop and rewind get through even when the queue is full or the worker is idle.
        wakeWorker_.wait(lock, [this] {
            return stopAsked_ || rewindAsked_ || (!idle_ && queue_.size() < kQueueFrames);
        });
        if (stopAsked_) return;
        const unsigned generation = generation_;
        if (rewindAsked_) {
            rewindAsked_ = false;
            loop = 0;
            skipped = 0;
            lastTime = -1.0;
            lock.unlock();
            const bool ok = decoder_.seekToStart();
            lock.lock();
            // If another rewind arrived during the seek, this failure is dropped and the next pass
            // seeks again.
            if (!ok && generation == generation_) {
                pushLocked({DecodedItem::Kind::Error, 0.0, {}, "cannot rewind: " + decoder_.error(), false, 0});
                idle_ = true;
            }
            continue;
        }
        std::vector<std::uint8_t> buffer = spareBufferLocked();
        const long long clockLoop = clockLoop_;
        const double clock = clockSeconds_;
        const bool looping = looping_;
        lock.unlock();

        double time = 0.0;
        DecodeStatus status = decoder_.decodeNext(time);
        bool converted = false;
        bool skip = false;
        std::string error;
        if (status == DecodeStatus::Frame) {
            // The picture after this one is due already: nobody will see this
            // one. The clip's last picture is always kept, to stay up at its end.
            const bool last = duration_ > 0.0 && time + 1.5 * frameLength >= duration_;
            // At 25 fps a picture due at 1.00 s is skipped once the clock reads 1.05, since its
            // successor was due at 1.04; at 1.03 it is kept. A clock already in a later loop makes
            // the picture late whatever its time.
            skip = !last && (clockLoop > loop || (clockLoop == loop && time + frameLength <= clock));
            if (!skip) converted = decoder_.convertTo(buffer);
            if (!skip && !converted) {
                status = DecodeStatus::Error;
                error = decoder_.error();
            }
        } else if (status == DecodeStatus::Error) {
            error = decoder_.error();
        }
        bool rewound = false;
        // Done before relocking, so a slow seek does not block the owner.
        if (status == DecodeStatus::EndOfStream && looping) rewound = decoder_.seekToStart();

        lock.lock();
        if (generation != generation_) {
            // A rewind or a new file came in meanwhile: this work is stale.
            if (!buffer.empty()) spare_.push_back(std::move(buffer));
            continue;
        }
        switch (status) {
            case DecodeStatus::Frame:
                // Recorded for skipped pictures too, as the clip's end is worked out from it: a
                // last picture at 1.96 s at 25 fps ends the clip at 2.00 s.
                lastTime = time;
                if (skip) {
                    ++skipped;
                    if (!buffer.empty()) spare_.push_back(std::move(buffer));
                    break;
                }
                pushLocked({DecodedItem::Kind::Frame, time, std::move(buffer), {}, false, skipped});
                skipped = 0;
                break;
            case DecodeStatus::EndOfStream:
                if (!buffer.empty()) spare_.push_back(std::move(buffer));
                if (lastTime < 0.0) {
                    // Opening found a picture, so the rewind went wrong; an
                    // empty loop would wrap for ever.
                    pushLocked({DecodedItem::Kind::Error, 0.0, {}, "no picture after rewinding", false, skipped});
                    idle_ = true;
                    break;
                }
                // The last picture stays up for one frame's length.
                pushLocked({DecodedItem::Kind::End, lastTime < 0.0 ? 0.0 : lastTime + frameLength, {}, {}, rewound,
                            skipped});
                skipped = 0;
                lastTime = -1.0;
                if (rewound) {
                    // Runs ahead of the player's count until the player reaches the End item;
                    // meanwhile clockLoop is smaller and nothing in the new loop counts as late.
                    ++loop;
                } else if (looping) {
                    pushLocked({DecodedItem::Kind::Error, 0.0, {}, "cannot rewind: " + decoder_.error(), false, 0});
                    idle_ = true;
                } else {
                    idle_ = true;
                }
                break;
            case DecodeStatus::Error:
                if (!buffer.empty()) spare_.push_back(std::move(buffer));
                pushLocked({DecodedItem::Kind::Error, 0.0, {}, error, false, skipped});
                skipped = 0;
                // Without this the loop would go on decoding after the failure; only rewind() or a
                // new open() clears it.
                idle_ = true;
                break;
        }
    }
}

}  // namespace video

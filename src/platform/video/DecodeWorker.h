#pragma once
// Decodes a video on a thread of its own, a few frames ahead of the player,
// into a small bounded queue of RGBA pictures. The main thread only takes
// finished pictures off the queue and hands their buffers back; it never
// decodes or converts. Pictures that are already late when decoded (the
// player's clock has passed the picture after them) are not converted at all.
//
// One owner thread calls every public function; the worker thread is private.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/VideoDecoder.h"

namespace video {

struct DecodedItem {
    enum class Kind { Frame, End, Error };
    Kind kind = Kind::Frame;
    double time = 0.0;               // Frame: when it is due; End: when the clip ends
    std::vector<std::uint8_t> rgba;  // Frame only
    std::string error;               // Error only
    bool wraps = false;              // End: the worker went on with the clip's next loop
    long long skippedBefore = 0;     // late pictures the worker decoded but did not convert just before this one
};

class DecodeWorker {
public:
    // Pictures decoded ahead of the player; each is width * height * 4 bytes.
    static constexpr std::size_t kQueueFrames = 3;

    DecodeWorker() = default;
    ~DecodeWorker();
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    // Opens the file on the calling thread (so a file that cannot be read is
    // refused at once) and starts decoding. On failure `error` says why.
    bool open(const std::string& path, std::string& error);
    // Stops the worker (whatever it is waiting for) and closes the file.
    void close();
    bool isOpen() const { return thread_.joinable(); }

    // Known once open; they never change while the file is open.
    int width() const { return width_; }
    int height() const { return height_; }
    double duration() const { return duration_; }
    double frameRate() const { return frameRate_; }

    // Throws away everything queued and decodes again from the first frame.
    void rewind();
    // Whether the worker runs straight on into the next loop at the end.
    void setLooping(bool looping);
    // The player's position: `loop` counts the clip's wraps since the last rewind.
    void setClock(long long loop, double seconds);

    // The next item, without taking it; waits up to `waitSeconds` for one.
    // Returns null when none is ready.
    const DecodedItem* peek(double waitSeconds = 0.0);
    // Takes the item peek() returned.
    DecodedItem take();
    // Items waiting in the queue (for tests and benchmarks).
    std::size_t queued();
    // A picture's buffer, back for reuse.
    void recycle(std::vector<std::uint8_t>&& rgba);

private:
    void run();
    void pushLocked(DecodedItem item);
    std::vector<std::uint8_t> spareBufferLocked();

    VideoDecoder decoder_;  // the worker's alone while it runs
    int width_ = 0;
    int height_ = 0;
    double duration_ = 0.0;
    double frameRate_ = 0.0;

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wakeWorker_;
    std::condition_variable wakeOwner_;
    std::deque<DecodedItem> queue_;
    std::vector<std::vector<std::uint8_t>> spare_;
    unsigned generation_ = 0;   // changes at every rewind; older work is thrown away
    bool rewindAsked_ = false;
    bool stopAsked_ = false;
    bool idle_ = false;         // at the end (not looping) or after an error, until a rewind
    bool looping_ = false;
    long long clockLoop_ = 0;
    double clockSeconds_ = 0.0;
};

}  // namespace video

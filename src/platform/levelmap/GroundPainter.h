#pragma once
// Paints the map's ground bands ahead of need, on a worker thread of its own,
// so that no frame waits for a band (one takes from tens to over a hundred
// milliseconds on a slow phone or the software renderer). The map says which
// bands it wants most, the ones in view first; the worker paints them one by
// one in that order, and the map takes each finished picture on the main
// thread, one per frame, showing the land's plain colour until then.
//
// Painting only reads the layout, which never changes once made, and makes a
// new picture; nothing else is shared with the worker. The painter keeps
// every band it has painted, so a map opened again finds its ground ready.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace render { struct Texture; }

namespace levelmap {

struct MapLayout;

class GroundPainter {
public:
    explicit GroundPainter(std::shared_ptr<const MapLayout> layout);
    ~GroundPainter();  // waits for the band being painted, drops the rest
    GroundPainter(const GroundPainter&) = delete;
    GroundPainter& operator=(const GroundPainter&) = delete;

    int bandCount() const { return count_; }
    // The band's picture once painted; none before.
    std::shared_ptr<render::Texture> band(int index) const;
    // The bands to paint, most wanted first; replaces the last wish. Bands
    // not named are painted after those, bottom to top, so the whole map is
    // ready before long.
    void want(const std::vector<int>& order);
    // Waits until these bands are painted (pictures for screenshots).
    void waitFor(const std::vector<int>& bands);
    // Every band painted.
    bool done() const;
    // Main thread only: whether a band's picture was handed to a map before,
    // and so is on the GPU already (taking it again costs a frame nothing).
    bool shownBefore(int index) const { return index >= 0 && index < count_ && shown_[static_cast<std::size_t>(index)]; }
    void markShown(int index) {
        if (index >= 0 && index < count_) shown_[static_cast<std::size_t>(index)] = true;
    }

private:
    void work();
    int nextLocked() const;  // under mutex_: the band to paint next, or -1

    std::shared_ptr<const MapLayout> layout_;
    int count_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_, painted_;
    std::vector<std::shared_ptr<render::Texture>> bands_;
    std::vector<bool> busy_;
    std::vector<int> wanted_;
    std::vector<bool> shown_;  // main thread only
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace levelmap

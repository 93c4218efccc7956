#pragma once
// A small HTTP server on 127.0.0.1 for the download tests: routes are added
// first, then start() binds a free port and serves on a thread of its own.
// Handlers that hold back an answer wait through pause(), which ends early
// once the server is stopping, so a test never waits out a long delay.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    template <class Handler>
    void Get(const std::string& path, Handler&& handler) {
        http_.Get(path, std::forward<Handler>(handler));
    }

    // Binds and starts serving; false when no port could be had.
    bool start() {
        port_ = http_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    void stop() {
        stopping_ = true;
        http_.stop();
        if (thread_.joinable()) thread_.join();
    }

    // A handler's delay that ends early when the server is stopping.
    void pause(double seconds) const {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (!stopping_ && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    int port() const { return port_; }
    // The full address of `path` on this server.
    std::string address(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};

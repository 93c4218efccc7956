#pragma once
// What the game asks of the device: open an address for the player, quit,
// screen size, sleep time-out, network reachability, installed packages and
// the app's version. Addresses are checked before they are opened: only http
// and https pages and store pages for a well-formed package id.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Log;

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

struct DeviceSettings {
    bool headless = false;
    std::vector<std::string> installedPackages;
    std::string appVersion = "1.0";
    std::string connectivityProbeUrl;  // empty: assume reachable over local area
};

// One look at whether the network answers. It completes off the main thread;
// the caller polls done() once a frame (a routine waits on it).
struct ConnectivityCheck {
    std::atomic<bool> done{false};
    std::atomic<bool> connected{false};  // meaningful once done
};

class Device {
public:
    Device(Log& log, DeviceSettings settings);
    ~Device();  // waits for running probes (each gives up within seconds)
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Opens the address in the player's browser or store. Returns false, with a
    // log error, for an address the safety rule refuses. Headless runs only log.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }
    static bool isSafeUrl(const std::string& url);
    static bool isValidPackageId(const std::string& id);
    // The store page of a package, or "" for an invalid id.
    static std::string storePageUrl(const std::string& packageId);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void setScreenSize(int w, int h) { width_ = w; height_ = h; }
    // Sleep time-out in seconds; -1 = never sleep.
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int s) { sleepTimeout_ = s; }

    Reachability reachability() const { return reachability_; }
    void setReachability(Reachability r) { reachability_ = r; }
    // Fetches the settings' probe address: connected when the request
    // completes without error (an HTTP error status counts as one). With no
    // address, the reachability decides, at once. Addresses that are not web
    // pages are refused with a log error and read as not connected.
    std::shared_ptr<const ConnectivityCheck> probeConnectivity();

    bool isPackageInstalled(const std::string& packageId) const;
    const std::string& appVersion() const { return settings_.appVersion; }
    const DeviceSettings& settings() const { return settings_; }

private:
    Log& log_;
    DeviceSettings settings_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
    int width_ = 1280, height_ = 720;
    int sleepTimeout_ = -2;  // the system setting
    Reachability reachability_ = Reachability::ViaLocalArea;
    std::vector<std::thread> probes_;
};

}  // namespace engine

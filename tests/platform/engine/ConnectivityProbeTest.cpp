// The connectivity probe against a real server on the loopback.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/engine/Device.h"
#include "platform/engine/Log.h"

namespace {

using engine::Device;
using engine::DeviceSettings;

// Polls up to 2000 times, 10 ms apart, so it gives up after about 20 s and then returns false,
// which the caller turns into a failed assertion.
bool waitFor(const engine::ConnectivityCheck& check) {
    // The probe gives up by itself within seconds; this only bounds a broken one.
    for (int i = 0; i < 2000 && !check.done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return check.done;
}

class ProbeServer : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("pong", "text/plain"); });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
        // Binding here, before the thread starts, means the port the system picked is known to the
        // test body as soon as SetUp returns.
        port = server.bind_to_any_port("127.0.0.1");
        // On a failed bind this leaves SetUp before the thread is started, which is why TearDown
        // asks whether it is joinable.
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // Stopping comes first because listen_after_bind holds the thread until the server stops;
        // joining before that would wait forever.
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

TEST_F(ProbeServer, ConnectedOnlyWhenTheRequestCompletesWithoutError) {
    // A port that was bound a moment ago and is closed now refuses at once.
    const int closedPort = [] {
        // The zeroed address asks for port 0, so bind picks a free port and getsockname writes the
        // chosen number back into addr. The socket never listens, and after close nothing answers
        // there.
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        bind(fd, reinterpret_cast<sockaddr*>(&addr), length);
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
        close(fd);
        return static_cast<int>(ntohs(addr.sin_port));
    }();
    const std::pair<std::string, bool> cases[] = {
        {url("/ok"), true},
        {url("/broken"), false},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/ok", false},
    };
    for (const auto& [address, connected] : cases) {
        engine::Log log;
        DeviceSettings settings;
        settings.connectivityProbeUrl = address;
        Device device(log, settings);
        auto check = device.probeConnectivity();
        // The result is read only once the check is done, as the answer may come after
        // probeConnectivity has returned.
        ASSERT_TRUE(waitFor(*check)) << address;
        EXPECT_EQ(check->connected, connected) << address;
    }
}

}  // namespace

// With no probe address the answer comes from the device's reachability, and the check is already
// done on return, so no waiting is needed. Default reachability counts as connected.
TEST(ConnectivityProbe, WithoutAnAddressTheReachabilityAnswersAtOnce) {
    engine::Log log;
    Device device(log, DeviceSettings{});
    auto check = device.probeConnectivity();
    EXPECT_TRUE(check->done);
    EXPECT_TRUE(check->connected);
    device.setReachability(engine::Reachability::NotReachable);
    // Reachability is read when a probe starts, so the change needs a new check to show up.
    check = device.probeConnectivity();
    EXPECT_TRUE(check->done);
    EXPECT_FALSE(check->connected);
}

// A store address is accepted for opening, yet it cannot be fetched over HTTP. The probe finishes
// at once as not connected, and does not fall back on the default reachability, which would have
// said connected.
TEST(ConnectivityProbe, RefusesAddressesThatAreNotWebPages) {
    engine::Log log;
    DeviceSettings settings;
    settings.connectivityProbeUrl = "market://details?id=com.maker.game";
    Device device(log, settings);
    auto check = device.probeConnectivity();
    EXPECT_TRUE(check->done);
    EXPECT_FALSE(check->connected);
}

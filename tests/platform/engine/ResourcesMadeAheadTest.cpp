// Resources made ahead on a worker: a load takes the worker's result, waits for
// one being made, or builds one the worker has not reached; only factories
// registered as self-contained are ever run off the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/Resources.h"
#include "platform/render/Texture.h"

namespace {

using engine::Resources;
using namespace std::chrono_literals;

struct Picture {
    std::string madeBy;
    int generation = 0;
};

std::string here() {
    static const std::thread::id main = std::this_thread::get_id();
    return std::this_thread::get_id() == main ? "main" : "worker";
}

void waitUntilDone(Resources& r) {
    for (int i = 0; i < 2000 && r.madeAheadPending() > 0; ++i) std::this_thread::sleep_for(1ms);
}

TEST(ResourcesMadeAhead, LoadTakesTheWorkersPictureAndCachesIt) {
    here();
    Resources r;
    std::atomic<int> calls{0};
    r.addPure<Picture>("Textures/A", [&] {
        ++calls;
        return std::make_shared<Picture>(Picture{here()});
    });
    r.makeAhead<Picture>({"Textures/A"});
    waitUntilDone(r);
    auto a = r.load<Picture>("Textures/A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->madeBy, "worker");
    EXPECT_EQ(r.load<Picture>("Textures/A"), a);
    EXPECT_EQ(calls.load(), 1);
}

TEST(ResourcesMadeAhead, OnlySelfContainedFactoriesGoToTheWorkerAndUnknownPathsAreSkipped) {
    here();
    Resources r;
    r.add<Picture>("Textures/Plain", [] { return std::make_shared<Picture>(Picture{here()}); });
    r.makeAhead<Picture>({"Textures/Plain", "Textures/Missing"});
    EXPECT_EQ(r.madeAheadPending(), 0u);
    EXPECT_EQ(r.load<Picture>("Textures/Plain")->madeBy, "main");
    EXPECT_FALSE(r.load<Picture>("Textures/Missing"));
}

TEST(ResourcesMadeAhead, LoadWaitsForThePictureBeingMadeAndBuildsOnesNotReached) {
    here();
    Resources r;
    std::atomic<bool> started{false}, release{false};
    std::atomic<int> slowCalls{0};
    r.addPure<Picture>("Textures/Slow", [&] {
        ++slowCalls;
        started = true;
        while (!release) std::this_thread::sleep_for(1ms);
        return std::make_shared<Picture>(Picture{here()});
    });
    r.addPure<Picture>("Textures/Later", [] { return std::make_shared<Picture>(Picture{here()}); });
    r.makeAhead<Picture>({"Textures/Slow", "Textures/Later"});
    while (!started) std::this_thread::sleep_for(1ms);
    // The worker is on the slow one: the later one is built here, at once.
    EXPECT_EQ(r.load<Picture>("Textures/Later")->madeBy, "main");
    std::thread releaser([&] {
        std::this_thread::sleep_for(20ms);
        release = true;
    });
    EXPECT_EQ(r.load<Picture>("Textures/Slow")->madeBy, "worker");
    releaser.join();
    EXPECT_EQ(slowCalls.load(), 1);
    EXPECT_EQ(r.madeAheadPending(), 0u);
}

TEST(ResourcesMadeAhead, ReplacingAFactoryDropsWhatWasMadeFromTheOldOne) {
    here();
    Resources r;
    r.addPure<Picture>("Textures/A", [] { return std::make_shared<Picture>(Picture{here(), 1}); });
    r.makeAhead<Picture>({"Textures/A"});
    waitUntilDone(r);
    r.addPure<Picture>("Textures/A", [] { return std::make_shared<Picture>(Picture{here(), 2}); });
    EXPECT_EQ(r.load<Picture>("Textures/A")->generation, 2);
}

// A picture painted on the worker comes with its smaller levels made there
// too; the same picture built by a load on the main thread leaves them to its
// upload, and one drawn without mipmaps (or a factory that made none) gets none.
TEST(ResourcesMadeAhead, APicturePaintedOnTheWorkerComesWithItsMipChain) {
    Resources r;
    const auto paint = [](bool mipmaps) {
        return [mipmaps] {
            auto t = render::Texture::solid(8, 4, 0x336699ffu);
            t->mipmaps = mipmaps;
            return t;
        };
    };
    r.addPure<render::Texture>("Textures/Ahead", paint(true));
    r.addPure<render::Texture>("Textures/Flat", paint(false));
    r.addPure<render::Texture>("Textures/None", [] { return std::shared_ptr<render::Texture>(); });
    r.addPure<render::Texture>("Textures/OnLoad", paint(true));
    r.makeAhead<render::Texture>({"Textures/Ahead", "Textures/Flat", "Textures/None"});
    waitUntilDone(r);

    const auto ahead = r.load<render::Texture>("Textures/Ahead");
    ASSERT_TRUE(ahead);
    const render::MipChain* chain = ahead->readyMipChain();
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->levels.size(), 3u);  // 4 × 2, 2 × 1, 1 × 1
    EXPECT_EQ(chain->levels.back().width, 1);
    EXPECT_EQ(chain->levels.back().height, 1);
    EXPECT_EQ(r.load<render::Texture>("Textures/Flat")->readyMipChain(), nullptr);
    EXPECT_FALSE(r.load<render::Texture>("Textures/None"));
    EXPECT_EQ(r.load<render::Texture>("Textures/OnLoad")->readyMipChain(), nullptr);
}

TEST(ResourcesMadeAhead, DestroyingTheStoreStopsTheWorkerWithWorkQueued) {
    std::atomic<int> calls{0};
    {
        Resources r;
        for (int i = 0; i < 50; ++i)
            r.addPure<Picture>("Textures/" + std::to_string(i), [&] {
                ++calls;
                std::this_thread::sleep_for(2ms);
                return std::make_shared<Picture>();
            });
        std::vector<std::string> all;
        for (int i = 0; i < 50; ++i) all.push_back("Textures/" + std::to_string(i));
        r.makeAhead<Picture>(all);
    }
    EXPECT_LT(calls.load(), 50);
}

// Each finished result is handed out once, of the kind asked for, whether a
// load took it already or not; another set of resources tells itself apart
// by its serial, so a cursor kept for one is not taken for the other's.
TEST(ResourcesMadeAhead, FinishedResultsAreListedOncePerKindInTheOrderTheyWereDone) {
    here();
    Resources r;
    for (const char* path : {"Textures/A", "Textures/B", "Textures/C"})
        r.addPure<Picture>(path, [path] { return std::make_shared<Picture>(Picture{path}); });
    r.addPure<int>("Numbers/One", [] { return std::make_shared<int>(1); });
    r.makeAhead<Picture>({"Textures/A", "Textures/B"});
    r.makeAhead<int>({"Numbers/One"});
    waitUntilDone(r);
    const auto taken = r.load<Picture>("Textures/A");
    std::size_t seen = 0;
    const auto first = r.madeAheadSince<Picture>(&seen);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], taken);
    EXPECT_EQ(first[1]->madeBy, "Textures/B");
    EXPECT_EQ(first[1], r.load<Picture>("Textures/B"));
    EXPECT_EQ(seen, 3u);  // past the number too
    EXPECT_TRUE(r.madeAheadSince<Picture>(&seen).empty());
    r.makeAhead<Picture>({"Textures/C"});
    waitUntilDone(r);
    const auto later = r.madeAheadSince<Picture>(&seen);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0]->madeBy, "Textures/C");
    std::size_t numbers = 0;
    const auto ints = r.madeAheadSince<int>(&numbers);
    ASSERT_EQ(ints.size(), 1u);
    EXPECT_EQ(*ints[0], 1);
    Resources other;
    EXPECT_NE(other.serial(), r.serial());
}

}  // namespace

// The house ads' rules without a network: which pictures are accepted, and
// the component that hides its object while the device is offline.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Texture.h"
#include "promotion/CheckIfInternet.h"
#include "promotion/HouseAdMedia.h"

namespace {

std::string png(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 200);
    std::string out;
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), static_cast<std::size_t>(size)); },
                           &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

// A PNG whose header claims a size its few bytes could never hold.
std::string claimedPng(std::uint32_t w, std::uint32_t h) {
    std::string s = png(4, 4);
    auto put = [&s](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) s[at + static_cast<std::size_t>(k)] = static_cast<char>(v >> (24 - 8 * k));
    };
    put(16, w);  // IHDR's width and height follow the signature and the chunk's length and type
    put(20, h);
    return s;
}

TEST(HouseAdPictures, OnlyRealPicturesOfSensibleSizeDecode) {
    const std::string good = png(40, 20);
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;  // empty: decodes
    };
    const Case cases[] = {
        {"a picture", good, ""},
        {"nothing", "", "it is empty"},
        {"an error page", "<html><body>404</body></html>", "it is not a picture"},
        {"half a picture", good.substr(0, good.size() / 2), "it does not decode"},
        {"a huge claim", claimedPng(5000, 5000), "larger than 4096"},
    };
    for (const auto& c : cases) {
        std::string problem;
        auto t = houseads::decodePicture(c.bytes, "test", problem);
        if (std::string(c.problem).empty()) {
            ASSERT_NE(t, nullptr) << c.what << ": " << problem;
            EXPECT_EQ(t->width, 40);
            EXPECT_EQ(t->height, 20);
            EXPECT_EQ(t->rgba.size(), 40u * 20u * 4u);
            EXPECT_TRUE(t->smooth && t->mipmaps) << "trilinear";
        } else {
            EXPECT_EQ(t, nullptr) << c.what;
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        }
    }
}

TEST(HouseAdPictures, APictureFitsItsRoomWholeAndUndistorted) {
    struct Case {
        glm::vec2 picture, room, fitted;
    };
    const Case cases[] = {
        {{1280, 720}, {1104, 548}, {974.2f, 548}},   // 16:9 in a wider room: as high as the room
        {{1280, 720}, {1104, 788}, {1104, 621}},     // in a 4:3 window's taller room: as wide as it
        {{600, 900}, {1104, 548}, {365.3f, 548}},    // a portrait picture
        {{64, 36}, {1104, 548}, {974.2f, 548}},      // a small one grows
        {{900, 900}, {500, 500}, {500, 500}},        // the same shape: the room exactly
        {{0, 36}, {1104, 548}, {0, 0}},              // nothing to show
        {{64, 36}, {1104, -20}, {0, 0}},             // no room
    };
    for (const auto& c : cases) {
        const glm::vec2 got = houseads::fitInside(c.picture, c.room);
        EXPECT_NEAR(got.x, c.fitted.x, 0.1f) << c.picture.x << "x" << c.picture.y << " in " << c.room.x << "x" << c.room.y;
        EXPECT_NEAR(got.y, c.fitted.y, 0.1f) << c.picture.x << "x" << c.picture.y << " in " << c.room.x << "x" << c.room.y;
    }
}

TEST(HouseAdPictures, AnEntryTheListLacksReadsEmpty) {
    const std::vector<std::string> list{"a", "b"};
    EXPECT_EQ(houseads::entry(list, 1), "b");
    EXPECT_EQ(houseads::entry(list, 2), "");
    EXPECT_EQ(houseads::entry({}, 0), "");
}

TEST(CheckIfInternet, StaysOnlyWhileTheDeviceHasANetwork) {
    engine::Engine e(engine::EngineOptions::inMemory());
    const std::pair<engine::Reachability, bool> cases[] = {
        {engine::Reachability::ViaLocalArea, true},
        {engine::Reachability::ViaCarrier, true},
        {engine::Reachability::NotReachable, false},
    };
    auto& button = e.world().create("Install");
    button.setActive(false);
    button.addComponent<CheckIfInternet>();
    for (const auto& [reach, stays] : cases) {
        e.device().setReachability(reach);
        button.setActive(true);
        e.step(1.0f / 60.0f);
        EXPECT_EQ(button.activeSelf(), stays) << static_cast<int>(reach);
        button.setActive(false);
    }
}

}  // namespace

/*
 * Runs tweens on objects of an in-memory engine and checks the values they leave and how often
 * their completions are called. The ease curves are tested first as plain functions, without an
 * engine. The other tests start a tween, step frames of a tenth of a second and read the
 * transform, alpha or anchored position back. Because the frame length is fixed, the expected
 * value after a number of frames can be worked out by hand, and changing it would upset those
 * numbers.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace {

using tween::Ease;

class Tweens : public ::testing::Test {
protected:
    Tweens() : engine(engine::EngineOptions::inMemory(1)), object(engine.world().create("Thing")) {}
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.1f);
    }
    float x() const { return object.transform().localPosition.x; }

    // Must stay declared before the object: members are initialised in this order, and the object
    // is created in this engine's world.
    engine::Engine engine;
    engine::GameObject& object;
};

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The bound relies on EaseOutBounce having the highest value; an ease added after it is not
    // covered until the bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::EaseOutBounce); ++e) {
        SCOPED_TRACE(e);
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(tween::applyEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(tween::applyEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(tween::applyEase(ease, -0.5f), 0.0f) << "clamped before the start";
        EXPECT_EQ(tween::applyEase(ease, 1.5f), 1.0f) << "clamped after the end";
    }
}

TEST(Ease, CurvesHaveTheirShapes) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // The factor 7.5625 is d squared, so the first fall reaches 7.5625 * (1/d)^2 = 1 just at 1/d.
    // The tops lie halfway between landings, for example 2.25/d between 2/d and 2.5/d.
    constexpr float d = 2.75f;  // the bounce's landings fall at 1/d, 2/d and 2.5/d
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::EaseInQuad, 0.5f, 0.25f},
        {Ease::EaseOutQuad, 0.5f, 0.75f},
        {Ease::EaseInOutQuad, 0.25f, 0.125f},
        {Ease::EaseInOutQuad, 0.5f, 0.5f},
        {Ease::EaseInOutQuad, 0.75f, 0.875f},
        {Ease::EaseInCubic, 0.5f, 0.125f},
        {Ease::EaseInOutCubic, 0.25f, 0.0625f},
        {Ease::EaseInOutSine, 0.5f, 0.5f},
        {Ease::EaseOutSine, 1.0f / 3.0f, 0.5f},
        {Ease::EaseOutBounce, 0.2f, 7.5625f * 0.04f},  // the first fall is a parabola
        {Ease::EaseOutBounce, 1.0f / d, 1.0f},           // first landing
        {Ease::EaseOutBounce, 1.5f / d, 0.75f},          // top of the first bounce
        {Ease::EaseOutBounce, 2.0f / d, 1.0f},           // second landing
        {Ease::EaseOutBounce, 2.25f / d, 0.9375f},       // a lower bounce
        {Ease::EaseOutBounce, 2.625f / d, 0.984375f},    // the last, smallest one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(tween::applyEase(c.ease, c.t), c.value, 1e-5f);
    }
    // Back overshoots the end before it settles; bounce never goes past it.
    EXPECT_GT(tween::applyEase(Ease::EaseOutBack, 0.7f), 1.0f);
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) EXPECT_LE(tween::applyEase(Ease::EaseOutBounce, t), 1.0f + 1e-6f);
}

TEST_F(Tweens, PausedTimeHoldsScaledTweensOnly) {
    auto& scaled = engine.world().create("Scaled");
    auto& a = tween::moveLocal(scaled, {1, 0, 0}, 0.5f).setEase(Ease::Linear);
    auto& b = tween::fadeTo(object, 0.0f, 0.5f).setEase(Ease::Linear).setUnscaledTime();
    // Added after fadeTo was called, so the fade has to find what it fades once it runs, not when
    // it is created.
    auto& image = object.addComponent<ui::Image>();
    int done = 0;
    a.then([&] { ++done; });
    b.then([&] { ++done; });
    engine.time().setTimeScale(0.0f);
    frames(3);  // 0.3 s of real time
    EXPECT_EQ(scaled.transform().localPosition.x, 0.0f);
    EXPECT_NEAR(image.color.a, 1.0f - 0.3f / 0.5f, 1e-4f);
    frames(5);
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_EQ(done, 1) << "only the unscaled one finished";
    engine.time().setTimeScale(1.0f);
    frames(6);
    EXPECT_EQ(scaled.transform().localPosition.x, 1.0f);
    EXPECT_EQ(done, 2);
}

TEST_F(Tweens, CompletionIsCalledOnceAtTheEnd) {
    int done = 0;
    float seenAtEnd = -1.0f;
    // Three frames make 0.3 s, short of 0.35, and the fourth passes it, so the completion belongs
    // to that frame.
    tween::moveLocalX(object, 2.0f, 0.35f).setEase(Ease::EaseOutBounce).then([&] {
        ++done;
        seenAtEnd = x();
    });
    frames(3);
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seenAtEnd, 2.0f) << "the end value is in place when the call comes";
    frames(5);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tween::isTweening(object));
    EXPECT_EQ(object.getComponent<tween::Tween>(), nullptr);
}

TEST_F(Tweens, CancelStopsWithoutCompletionAndCompleteJumpsToTheEnd) {
    int done = 0;
    tween::moveLocalX(object, 1.0f, 1.0f).setEase(Ease::Linear).then([&] { ++done; });
    tween::value(object, 0.0f, 10.0f, 1.0f, [](float) {}).then([&] { ++done; });
    frames(4);
    const float stoppedAt = x();
    EXPECT_GT(stoppedAt, 0.0f);
    EXPECT_EQ(tween::cancel(object), 2);
    frames(20);
    EXPECT_EQ(x(), stoppedAt);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tween::cancel(object), 0);

    // No frame runs before complete, so it must place the end value and call the completion
    // itself, even for a tween that has not moved yet.
    tween::moveLocalX(object, 5.0f, 1.0f).then([&] { ++done; });
    EXPECT_EQ(tween::complete(object), 1);
    EXPECT_EQ(x(), 5.0f);
    EXPECT_EQ(done, 1);
    frames(20);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweens, ANewTweenReplacesOneOfItsKind) {
    int firstDone = 0, secondDone = 0;
    tween::moveLocalX(object, 10.0f, 0.2f).setEase(Ease::Linear).then([&] { ++firstDone; });
    frames(1);
    // Takes over halfway through the first move's 0.2 s. The replaced tween counts as stopped, not
    // finished, so its completion is dropped.
    tween::moveLocalX(object, -1.0f, 0.4f).setEase(Ease::Linear).then([&] { ++secondDone; });
    tween::scaleTo(object, glm::vec3(2.0f), 0.4f);  // another kind runs alongside
    frames(10);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(x(), -1.0f);
    EXPECT_EQ(object.transform().localScale, glm::vec3(2.0f));
}

TEST_F(Tweens, ACompletionMayChainOrDestroy) {
    // A ping-pong: each end starts the way back, on the same object.
    int legs = 0;
    // The function captures itself by reference to chain, so it must outlive the tweens.
    // Completions 1, 2 and 3 send x to 0, 1 and 0, and the fourth starts nothing, which leaves x
    // at 0.
    std::function<void()> leg = [&] {
        if (++legs < 4) tween::moveLocalX(object, legs % 2 ? 0.0f : 1.0f, 0.2f).then(leg);
    };
    tween::moveLocalX(object, 1.0f, 0.2f).then(leg);
    frames(20);
    EXPECT_EQ(legs, 4);
    EXPECT_EQ(x(), 0.0f);

    // A completion that destroys its object, while another tween on it still runs.
    auto& doomed = engine.world().create("Doomed");
    engine::Ref<engine::GameObject> ref = doomed.ref();
    int fades = 0;
    doomed.addComponent<ui::Image>();
    tween::fadeTo(doomed, 0.0f, 1.0f).then([&] { ++fades; });
    tween::scaleTo(doomed, glm::vec3(0.0f), 0.2f).then([&] {
        // The next line still reaches the object through ref, so destroying must not take it away
        // at once; it only has to be gone when the frames are over.
        engine.world().destroy(ref.get());
        tween::complete(*ref);  // jumping the rest to the end on the way out is fine too
    });
    frames(5);
    EXPECT_FALSE(ref);
    // Five frames are half of the fade's one second, so this single call came from complete.
    EXPECT_EQ(fades, 1);
}

TEST_F(Tweens, UiPlacesAndGroupsTween) {
    auto& rt = object.addComponent<ui::RectTransform>();
    rt.anchoredPosition = {10, 20};
    tween::moveAnchored(object, {110, -80}, 0.2f).setEase(Ease::Linear);
    frames(1);  // a tween starts and takes its first step in the same frame
    // Half of 0.2 s has passed: 10 + 100 / 2 = 60 and 20 - 100 / 2 = -30.
    EXPECT_NEAR(rt.anchoredPosition.x, 60.0f, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition.y, -30.0f, 1e-3f);
    frames(1);
    EXPECT_EQ(rt.anchoredPosition, glm::vec2(110, -80));

    // A group fades as a whole and leaves each picture's own alpha alone.
    auto& group = object.addComponent<ui::CanvasGroup>();
    auto& image = object.addComponent<ui::Image>();
    image.color.a = 0.4f;
    // With a group and an image on one object the fade goes to the group; in
    // PausedTimeHoldsScaledTweensOnly, with an image alone, it goes to the image.
    tween::fadeTo(object, 0.0f, 0.2f).then([] {});
    frames(4);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(image.color.a, 0.4f);
}

TEST_F(Tweens, WaitsOutItsDelay) {
    tween::moveLocalX(object, 1.0f, 0.2f).setEase(Ease::Linear).setDelay(0.25f);
    frames(2);
    EXPECT_EQ(x(), 0.0f);
    frames(1);  // the frame that ends the delay moves by what is left of it
    // At 0.3 s the delay of 0.25 is over by 0.05, and 0.05 / 0.2 = 0.25 of the way. Two more
    // frames reach 0.5 s, past the end at 0.45.
    EXPECT_NEAR(x(), 0.25f, 1e-4f);
    frames(2);
    EXPECT_EQ(x(), 1.0f);
}

}  // namespace

// The fighters' models and moves: the skeleton the clips expect, the roster's
// shared and unique models, the controllers the menus load, and every clip
// keeping the body above the ring floor (a wrong sign in a pose shows there).
#include "content/Fighters.h"

#include <gtest/gtest.h>

#include <set>

#include "content/Clips.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Humanoid.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace {

using namespace animation::humanoid;

engine::EngineOptions quiet() {
    return engine::EngineOptions::inMemory(5);
}

struct Bounds {
    glm::vec3 min{1e9f}, max{-1e9f};
};

// World-space bounds of every visible part under `root`.
Bounds meshBounds(const engine::GameObject& root) {
    Bounds b;
    for (auto* r : root.getComponentsInChildren<render::MeshRenderer>()) {
        const glm::mat4 m = r->transform().localToWorld();
        for (const auto& v : r->mesh->vertices) {
            const glm::vec3 p(m * glm::vec4(v.position, 1.0f));
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
    }
    return b;
}

// Characters that own a model: the two computer-only opponents and the player's twenty.
std::vector<int> modelOwners() {
    std::vector<int> out = {0, 13};
    for (int i = 14; i < content::kRosterSize; ++i) out.push_back(i);
    return out;
}

TEST(Fighters, SkeletonHasEveryBoneUnderTheHipsWithTheHeadTopHighest) {
    engine::Engine e(quiet());
    const auto looks = content::rosterLooks();
    for (int i : modelOwners()) {
        const auto& look = looks[static_cast<std::size_t>(i)];
        engine::GameObject& fighter = content::buildFighter(e.world(), look, nullptr);
        SCOPED_TRACE("character " + std::to_string(i));
        engine::GameObject* hips = fighter.find(kHips);
        ASSERT_NE(hips, nullptr) << "the hips are the skeleton's root, right under the model";
        float highestBone = -1.0f;
        for (const char* name : kAllBones) {
            engine::GameObject* bone = name == std::string(kHips) ? hips : hips->findInDescendants(name);
            ASSERT_NE(bone, nullptr) << name;
            if (name != std::string(kHeadTopEnd)) highestBone = std::max(highestBone, bone->transform().position().y);
        }
        const float headTop = hips->findInDescendants(kHeadTopEnd)->transform().position().y;
        EXPECT_GT(headTop, highestBone);
        EXPECT_NEAR(headTop, 1.8f * look.height, 0.01f);
        // Standing on the origin, facing +z: toes ahead of the heels, hair at most a hand above the head top.
        const Bounds b = meshBounds(fighter);
        EXPECT_NEAR(b.min.y, 0.0f, 0.005f);
        EXPECT_LT(b.max.y, headTop + 0.075f);
        EXPECT_GT(b.max.y, headTop - 0.01f);
        EXPECT_GT(hips->findInDescendants(kLeftToeBase)->transform().position().z, 0.1f);
        EXPECT_LT(hips->findInDescendants(kLeftHand)->transform().position().x, 0.0f) << "left is -x";
        e.world().destroy(&fighter);
        e.step(1.0f / 60.0f);
    }
}

TEST(Fighters, EveryPartHasItsOwnMaterialAndTheKaratekaBeltIsTagged) {
    engine::Engine e(quiet());
    const auto looks = content::rosterLooks();
    for (int i : {14, 15}) {  // a boxer and a karateka
        const auto& look = looks[static_cast<std::size_t>(i)];
        engine::GameObject& fighter = content::buildFighter(e.world(), look, nullptr);
        const auto parts = fighter.getComponentsInChildren<render::MeshRenderer>();
        EXPECT_GT(parts.size(), 30u);
        std::set<const render::Material*> materials;
        for (auto* r : parts) {
            ASSERT_TRUE(r->mesh && !r->mesh->indices.empty()) << r->gameObject().name();
            ASSERT_NE(r->sharedMaterial, nullptr);
            materials.insert(r->sharedMaterial.get());
            EXPECT_EQ(r->gameObject().name().rfind("mixamorig:", 0), std::string::npos) << "parts are not bones";
        }
        EXPECT_EQ(materials.size(), parts.size());
        engine::GameObject* belt = e.world().findWithTag("Belt");
        if (look.outfit == content::Outfit::Karateka) {
            ASSERT_NE(belt, nullptr);
            EXPECT_TRUE(belt->isDescendantOf(&fighter));
            EXPECT_EQ(glm::vec3(belt->getComponent<render::MeshRenderer>()->sharedMaterial->color), look.belt);
        } else {
            EXPECT_EQ(belt, nullptr);
        }
        e.world().destroy(&fighter);
        e.step(1.0f / 60.0f);
    }
}

TEST(Fighters, OpponentsOneToTwelveShareThePlayersModelsAndTheRestAreUnique) {
    const auto looks = content::rosterLooks();
    ASSERT_EQ(looks.size(), 34u);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(looks[static_cast<std::size_t>(k)], looks[static_cast<std::size_t>(k + 13)]) << k;
        EXPECT_EQ(content::modelPathFor(k), content::modelPathFor(k + 13)) << k;
        EXPECT_EQ(content::modelPathFor(k), "Models/Fighter" + std::to_string(k + 13));
    }
    std::set<std::string> paths;
    const auto owners = modelOwners();
    for (int i : owners) paths.insert(content::modelPathFor(i));
    EXPECT_EQ(paths.size(), owners.size());
    for (std::size_t a = 0; a < owners.size(); ++a)
        for (std::size_t b = a + 1; b < owners.size(); ++b)
            EXPECT_NE(looks[static_cast<std::size_t>(owners[a])], looks[static_cast<std::size_t>(owners[b])])
                << owners[a] << " and " << owners[b];
    int karateka = 0;
    for (int i = 14; i < 34; ++i) karateka += looks[static_cast<std::size_t>(i)].outfit == content::Outfit::Karateka;
    EXPECT_GE(karateka, 5);
    EXPECT_LE(karateka, 15);
    EXPECT_EQ(content::modelPathFor(-1), "");
    EXPECT_EQ(content::modelPathFor(34), "");
}

TEST(FighterClips, EveryMoveExistsAndKeysOnlySkeletonBones) {
    const std::set<std::string> bones(kAllBones.begin(), kAllBones.end());
    const std::vector<std::string> required = {
        "Idle", "Walk", "Guard", "Jab", "Cross", "Hook", "Uppercut", "FrontKick", "RoundhouseKick", "Throw",
        "Hit", "Fall", "GetUp", "Victory", "Warmup1", "Warmup2", "Warmup3", "Warmup4", "Profile1", "Profile2",
        "Profile3", "Profile4", "Profile5", "Profile6", "Profile7", "Profile8", "KarateIdle"};
    for (const auto& name : required) {
        auto c = content::clip(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->name, name);
        EXPECT_GT(c->length, 0.0f);
        EXPECT_FALSE(c->tracks.empty());
        for (const auto& [bone, track] : c->tracks) {
            EXPECT_TRUE(bones.count(bone)) << name << " keys " << bone;
            ASSERT_FALSE(track.keys.empty());
            EXPECT_NEAR(track.keys.back().time, c->length, 1e-5f) << name << " " << bone;
        }
    }
    EXPECT_EQ(content::clip("Moonwalk"), nullptr);
    EXPECT_FALSE(content::clip("Jab")->loop);
    EXPECT_TRUE(content::clip("Idle")->loop);
}

// Samples every clip on a real model: nothing ever goes through the floor,
// and whoever is standing keeps a foot on it.
TEST(FighterClips, PosesKeepTheBodyOnTheFloor) {
    engine::Engine e(quiet());
    const auto looks = content::rosterLooks();
    for (int i : {14, 13}) {  // a normal build and the tall, heavy champion
        engine::GameObject& fighter = content::buildFighter(e.world(), looks[static_cast<std::size_t>(i)], nullptr);
        for (const auto& name : content::clipNames()) {
            auto c = content::clip(name);
            const bool grounded = name != "Fall" && name != "GetUp";
            for (int s = 0; s <= 8; ++s) {
                animation::PoseDriver pose;  // a fresh driver: no fade, the pose exactly as keyed
                const float t = c->length * static_cast<float>(s) / 8.0f;
                pose.apply(fighter, c, t, c->loop, 0.0f);
                const Bounds b = meshBounds(fighter);
                EXPECT_GT(b.min.y, -0.03f) << name << " at " << t << " sinks, character " << i;
                if (grounded) {
                    EXPECT_LT(b.min.y, 0.03f) << name << " at " << t << " floats, character " << i;
                }
            }
        }
        e.world().destroy(&fighter);
        e.step(1.0f / 60.0f);
    }
}

TEST(FighterClips, ControllersTheMenusLoadPlayTheirVariants) {
    engine::Engine e(quiet());
    content::registerAnimation(e.resources());
    auto karatte = e.resources().load<animation::AnimatorController>("Players/Karatte");
    auto menu = e.resources().load<animation::AnimatorController>("MC_Controller");
    ASSERT_TRUE(karatte && menu);
    for (const char* s : {"Idle", "Warmup"}) EXPECT_NE(karatte->find(s), nullptr) << s;
    for (const char* s : {"State2", "PlayerProfileAnimations", "Idle"}) EXPECT_NE(menu->find(s), nullptr) << s;
    // The controllers hold the same clip objects the resources hand out.
    EXPECT_EQ(karatte->find("Idle")->clips.front(), e.resources().load<animation::AnimationClip>("Clips/KarateIdle"));

    auto& fighter = content::buildFighter(e.world(), content::rosterLooks()[20], nullptr);
    engine::GameObject* arm = fighter.findInDescendants(kRightArm);
    const glm::quat rest = arm->transform().localRotation;
    auto& animator = fighter.addComponent<animation::Animator>();
    animator.controller = karatte;
    animator.setFloat("Warm", 4.0f);
    animator.play("Warmup");
    for (int f = 0; f < 40; ++f) e.step(1.0f / 60.0f);
    EXPECT_EQ(animator.currentClip()->name, "Warmup4");
    EXPECT_NE(arm->transform().localRotation, rest);

    animator.controller = menu;
    for (int blend = 1; blend <= 8; ++blend) {
        animator.setFloat("Blend", static_cast<float>(blend));
        animator.play("PlayerProfileAnimations");
        EXPECT_EQ(animator.currentClip()->name, "Profile" + std::to_string(blend));
    }
    // The selection screen puts a character's own pose into "State2".
    auto victory = e.resources().load<animation::AnimationClip>("Clips/Victory");
    auto selection = animation::makeOverride(*menu, "State2", victory);
    EXPECT_EQ(selection->find("State2")->clips.front(), victory);
    EXPECT_EQ(menu->find("State2")->clips.front()->name, "Pose");
}

}  // namespace

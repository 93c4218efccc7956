// The fighters' models and moves: the skeleton the clips expect, the roster's
// shared and unique models, the controllers the menus load, and every clip
// keeping the body above the ring floor (a wrong sign in a pose shows there).
#include "content/Fighters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/Clips.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Humanoid.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "support/QuietEngine.h"

// A namespace of its own keeps the `using namespace` below out of the test
// files compiled after this one in the same batch.
namespace fighterstest {
namespace {

using namespace animation::humanoid;

using testsupport::quiet;

struct Bounds {
    glm::vec3 min{1e9f}, max{-1e9f};
};

// World-space bounds of every visible part under `root`, the bodies posed
// as the bones stand now (as the end of a frame would).
Bounds meshBounds(const engine::GameObject& root) {
    for (auto* skin : root.getComponentsInChildren<content::FighterSkin>(true)) skin->pose();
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
    engine::Engine e(quiet(5));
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

// A look's model is made once and shared: a second fighter of the same look
// builds nothing new and draws with the same palette. Each fighter is one
// body draw (plus the karateka's belt); the palette's texels are the look's
// colours; only the belt has a material of its own, which the menus recolour
// for one fighter without touching the other.
TEST(Fighters, LooksShareOneModelAndEachFighterIsOneBodyAndTheKaratekaBeltIsTagged) {
    engine::Engine e(quiet(5));
    const auto looks = content::rosterLooks();
    auto& models = e.service<content::FighterModels>();
    for (int i : {14, 15}) {  // a boxer and a karateka
        const auto& look = looks[static_cast<std::size_t>(i)];
        SCOPED_TRACE("character " + std::to_string(i));
        const int builtBefore = models.built();
        engine::GameObject& first = content::buildFighter(e.world(), look, nullptr);
        EXPECT_EQ(models.built(), builtBefore + 1);
        engine::GameObject& second = content::buildFighter(e.world(), look, nullptr);
        EXPECT_EQ(models.built(), builtBefore + 1) << "the second fighter of a look builds nothing";

        const bool karateka = look.outfit == content::Outfit::Karateka;
        for (engine::GameObject* f : {&first, &second}) {
            const auto parts = f->getComponentsInChildren<render::MeshRenderer>();
            EXPECT_EQ(parts.size(), karateka ? 2u : 1u);
            for (auto* r : parts) {
                ASSERT_TRUE(r->mesh && !r->mesh->indices.empty()) << r->gameObject().name();
                EXPECT_EQ(r->gameObject().parent(), f->find(kHips)) << "body and belt hang under the hips";
            }
        }
        auto* skinA = first.getComponentInChildren<content::FighterSkin>(true);
        auto* skinB = second.getComponentInChildren<content::FighterSkin>(true);
        ASSERT_TRUE(skinA && skinB);
        EXPECT_EQ(skinA->model(), skinB->model());
        auto* body = skinA->getComponent<render::MeshRenderer>();
        auto* otherBody = skinB->getComponent<render::MeshRenderer>();
        EXPECT_EQ(body->sharedMaterial, otherBody->sharedMaterial);
        EXPECT_NE(body->mesh, otherBody->mesh) << "each fighter poses a copy of its own";
        EXPECT_GE(skinA->model()->pieces.size(), 15u) << "a piece per bone that carries parts";

        // The palette: an unfiltered row of the look's colours, read at texel centres.
        const auto& palette = body->sharedMaterial->mainTexture;
        ASSERT_NE(palette, nullptr);
        EXPECT_FALSE(palette->smooth);
        EXPECT_EQ(body->sharedMaterial->color, glm::vec4(1.0f));
        auto texel = [&](glm::vec3 c) {
            for (int x = 0; x < palette->width; ++x) {
                const auto* p = &palette->rgba[static_cast<std::size_t>(x) * 4];
                if (glm::all(glm::lessThanEqual(glm::abs(glm::vec3(p[0], p[1], p[2]) / 255.0f - c), glm::vec3(0.6f / 255.0f))))
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(texel(look.skin));
        EXPECT_TRUE(texel(look.primary));
        EXPECT_TRUE(texel(look.hair));
        for (const auto& v : body->mesh->vertices) {
            const float slot = v.uv.x * static_cast<float>(palette->width) - 0.5f;
            ASSERT_NEAR(slot, std::round(slot), 1e-3f) << "a vertex reads one texel's centre";
            ASSERT_GE(slot, -1e-3f);
            ASSERT_LT(slot, static_cast<float>(palette->width));
        }

        const auto belts = e.world().findAllWithTag("Belt");
        if (karateka) {
            ASSERT_EQ(belts.size(), 2u);
            auto* mine = first.findInDescendants("Mesh Belt")->getComponent<render::MeshRenderer>();
            auto* theirs = second.findInDescendants("Mesh Belt")->getComponent<render::MeshRenderer>();
            EXPECT_EQ(glm::vec3(mine->sharedMaterial->color), look.belt);
            EXPECT_NE(mine->sharedMaterial, body->sharedMaterial);
            mine->material().color = {0.9f, 0.7f, 0.1f, 1.0f};
            EXPECT_EQ(glm::vec3(theirs->sharedMaterial->color), look.belt) << "recolouring one belt leaves the other";
        } else {
            EXPECT_TRUE(belts.empty());
        }
        e.world().destroy(&first);
        e.world().destroy(&second);
        e.step(1.0f / 60.0f);
    }
    // Another look is a model of its own.
    content::buildFighter(e.world(), looks[16], nullptr);
    EXPECT_EQ(models.built(), 3);
}

// Every piece of the body follows its bone exactly as a child of the bone
// would: after the bones turn (an elbow, the head, the hips moving the whole
// chain) each vertex stands at its bone's place of its piece's vertex, and a
// pose with nothing moved changes nothing.
TEST(Fighters, TheBodyFollowsEveryBone) {
    engine::Engine e(quiet(5));
    const auto looks = content::rosterLooks();
    engine::GameObject& fighter = content::buildFighter(e.world(), looks[17], nullptr);
    fighter.transform().localPosition = {2.0f, 0.0f, -1.0f};
    fighter.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto* skin = fighter.getComponentInChildren<content::FighterSkin>(true);
    ASSERT_NE(skin, nullptr);
    auto* body = skin->getComponent<render::MeshRenderer>();
    struct Turn { const char* bone; glm::vec3 degrees; };
    for (const Turn t : {Turn{kLeftForeArm, {0, 0, 90}}, {kHead, {20, -35, 0}}, {kHips, {0, 45, 10}}}) {
        SCOPED_TRACE(t.bone);
        engine::GameObject* bone = t.bone == std::string(kHips) ? fighter.find(kHips) : fighter.findInDescendants(t.bone);
        ASSERT_NE(bone, nullptr);
        bone->transform().setLocalEulerAngles(t.degrees);
        EXPECT_TRUE(skin->pose());
        const glm::mat4 bodyToWorld = body->transform().localToWorld();
        for (const auto& piece : skin->model()->pieces) {
            engine::GameObject* owner = piece.bone == kHips ? fighter.find(kHips) : fighter.findInDescendants(piece.bone);
            ASSERT_NE(owner, nullptr) << piece.bone;
            const glm::mat4 boneToWorld = owner->transform().localToWorld();
            for (std::size_t v = 0; v < piece.mesh->vertices.size(); v += 7) {
                const glm::vec3 expected(boneToWorld * glm::vec4(piece.mesh->vertices[v].position, 1.0f));
                const glm::vec3 drawn(bodyToWorld * glm::vec4(body->mesh->vertices[piece.firstVertex + v].position, 1.0f));
                ASSERT_LT(glm::length(expected - drawn), 1e-4f) << piece.bone << " vertex " << v;
            }
        }
        const auto version = body->mesh->version;
        EXPECT_FALSE(skin->pose()) << "nothing moved";
        EXPECT_EQ(body->mesh->version, version);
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
    engine::Engine e(quiet(5));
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
    engine::Engine e(quiet(5));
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
}  // namespace fighterstest

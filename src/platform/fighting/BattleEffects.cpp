/*
 * Draws what the bout decides but the fighters' bodies don't show. On update, the bout's
 * projectiles are copied onto a pool of fire objects, then the sparks are aged, grown and faded
 * until their objects are destroyed. Hits come in separately through onHit, which works out a
 * place, a colour and a strength and hands them to spark; later updates take the spark from there.
 * Both ways in look for the battle on the same game object and do nothing without it.
 */
#include "platform/fighting/BattleEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/FightCamera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace fighting {

namespace {

constexpr glm::vec4 kFireCore{1.0f, 0.85f, 0.35f, 1.0f};
constexpr glm::vec4 kFireGlow{1.0f, 0.35f, 0.05f, 0.45f};
constexpr glm::vec4 kHitSpark{1.0f, 1.0f, 0.92f, 0.95f};
constexpr glm::vec4 kHitHalo{1.0f, 0.62f, 0.12f, 0.55f};
constexpr glm::vec4 kGuardSpark{0.85f, 0.95f, 1.0f, 0.9f};
constexpr glm::vec4 kGuardHalo{0.3f, 0.6f, 1.0f, 0.5f};

// An alpha below one turns blending on, so the core of a fire is drawn opaque while its glow is
// see-through.
render::MeshRenderer& ball(engine::GameObject& o, float radius, glm::vec4 color) {
    auto& r = o.addComponent<render::MeshRenderer>();
    r.mesh = render::Mesh::sphere(radius, 14, 10);
    r.material().color = color;
    r.material().unlit = true;
    r.material().transparent = color.a < 1.0f;
    return r;
}

}  // namespace

void BattleEffects::update() {
    syncProjectiles();
    const float dt = engine().time().deltaTime();
    for (auto& s : sparks_) {
        s.age += dt;
        if (auto* o = s.object.get()) {
            const float t = std::clamp(s.age / s.life, 0.0f, 1.0f);
            // Over its life a spark grows from 0.4 to 1.6 times its size: a heavy one of size 0.5
            // goes from 0.2 to 0.8.
            o->transform().localScale = glm::vec3(s.size * (0.4f + 1.2f * t));
            // Core and halo fade together from their own strengths.
            for (auto* r : o->getComponentsInChildren<render::MeshRenderer>()) {
                auto& c = r->material().color;
                // The loss would use up a strength of 1 in exactly one life, so a halo that starts
                // at 0.55 is gone after 55% of it, before the core.
                if (c.w > 0.0f) c.w = std::max(0.0f, c.w - dt / s.life);
            }
            if (t >= 1.0f) world().destroy(o);
        }
    }
    // This is the same limit as t reaching 1 above, so an entry leaves the list in the frame its
    // object is destroyed.
    std::erase_if(sparks_, [](const Spark& s) { return s.age >= s.life; });
}

void BattleEffects::syncProjectiles() {
    auto* battle = getComponent<BattleController>();
    if (!battle) return;
    const auto& projectiles = battle->bout().projectiles();
    // The pool grows to the largest number of fires seen at once. Spare objects are switched off
    // below and used again by index, not destroyed.
    while (fires_.size() < projectiles.size()) {
        auto& o = world().create("Fire", &gameObject());
        ball(o, 0.16f, kFireCore);
        ball(world().create("Glow", &o), 0.3f, kFireGlow);
        fires_.push_back(o.ref());
    }
    for (std::size_t i = 0; i < fires_.size(); ++i) {
        auto* o = fires_[i].get();
        if (!o) continue;
        const bool live = i < projectiles.size();
        o->setActive(live);
        if (!live) continue;
        const auto& p = projectiles[i];
        // A flicker makes it read as fire rather than a ball.
        const float flicker = 1.0f + 0.12f * std::sin(static_cast<float>(p.age) * 1.7f);
        o->transform().setPosition({p.x, BattleController::kFloorY + p.y, 0.0f});
        o->transform().localScale = glm::vec3(flicker);
    }
}

void BattleEffects::onHit(const HitReport& hit) {
    auto* battle = getComponent<BattleController>();
    if (!battle) return;
    const Fighter& a = battle->bout().fighter(hit.attacker);
    const Fighter& d = battle->bout().fighter(hit.defender);
    const float side = a.x < d.x ? -1.0f : 1.0f;  // the face of the body the hit came from
    float height = 1.35f;
    // A fire or a knock-out without a move keeps the default height; other moves use the middle of
    // their hit band.
    if (hit.move != MoveId::None && hit.move != MoveId::Fire) {
        const MoveData& m = moveData(hit.move);
        height = a.y + (m.hitLow + m.hitHigh) * 0.5f;
    }
    const bool heavy = hit.knockDown || hit.damage >= 80.0f;
    spark({d.x + side * 0.3f, BattleController::kFloorY + std::clamp(height, 0.2f, 1.8f), -0.2f}, hit.blocked, heavy);
    if (heavy && !hit.blocked)
        if (auto* camera = FightCamera::instance()) camera->shake(hit.knockDown ? 0.18f : 0.1f);
}

void BattleEffects::spark(glm::vec3 at, bool blocked, bool heavy) {
    auto& o = world().create("HitSpark", &gameObject());
    o.transform().setPosition(at);
    ball(o, 0.28f, blocked ? kGuardSpark : kHitSpark).material().transparent = true;
    ball(world().create("Halo", &o), 0.5f, blocked ? kGuardHalo : kHitHalo);
    sparks_.push_back({o.ref(), 0.0f, heavy ? 0.2f : 0.14f, heavy ? 0.5f : 0.32f});
}

}  // namespace fighting

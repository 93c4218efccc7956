#pragma once
// The move list every fighter shares: frame data, reach and damage. Frames
// are physics steps of 1/60 s; distances are arena units along the fight line
// (a fighter is about 1.8 tall and half a unit wide).
#include <array>
#include <cstdint>

namespace fighting {

enum class MoveId : std::uint8_t {
    None,
    Jab,             // punch 1
    Cross,           // punch 2
    FrontKick,       // kick 1
    RoundhouseKick,  // kick 2
    LowPunch,        // punch while crouching
    LowKick,         // kick while crouching: a sweep
    JumpKick,        // any attack in the air
    Fire,            // the thrown projectile
    Special1, Special2, Special3, Special4, Special5,
    Special6, Special7, Special8, Special9, Special10,
    Count
};

inline constexpr int kSpecialCount = 10;
constexpr MoveId specialMove(int k) { return static_cast<MoveId>(static_cast<int>(MoveId::Special1) + k); }
constexpr bool isSpecial(MoveId m) { return m >= MoveId::Special1 && m <= MoveId::Special10; }

// Where a hit lands, against how the defender guards: a standing guard stops
// high and mid hits, a crouching guard stops mid and low ones.
enum class HitHeight : std::uint8_t { High, Mid, Low };

struct MoveData {
    const char* name;
    const char* clip;       // the animation that shows it
    int startup;            // frames before the limb is dangerous
    int active;             // frames the hitbox is out
    int recovery;           // frames after, open to a counter
    float damage;
    float reachNear;        // hitbox along the fight line, from the body centre
    float reachFar;
    float hitLow, hitHigh;  // hitbox height band
    HitHeight height;
    int hitStun;            // frames the defender cannot act after a clean hit
    int blockStun;          // … after a blocked one
    float push;             // speed the defender is pushed back with
    bool knockDown;         // a clean hit floors the defender
    int hits;               // hits within the active frames (specials land several)
    float gaugeCost;        // fraction of the full gauge a special needs and drains
};

const MoveData& moveData(MoveId id);

// Half a fighter's width: its hurtbox and the room it takes on the line.
inline constexpr float kBodyHalfWidth = 0.3f;
// Frames a move takes from the press until the fighter is free again.
inline int moveLength(const MoveData& m) { return m.startup + m.active + m.recovery; }
// The farthest the defender's centre can be from the attacker's for a hit.
inline float moveReach(const MoveData& m) { return m.reachFar + kBodyHalfWidth; }

// Projectile ("fire") settings.
inline constexpr float kProjectileSpeed = 9.0f;      // units per second
inline constexpr float kProjectileDamage = 55.0f;
inline constexpr float kProjectileHeight = 1.25f;
inline constexpr float kProjectileRadius = 0.22f;
inline constexpr int kProjectileLifetime = 150;      // frames before it fizzles
inline constexpr int kProjectileHitStun = 20;
inline constexpr int kProjectileBlockStun = 10;

}  // namespace fighting

/*
 * Holds the frame data of the moves in one constant table and looks rows up by MoveId. The id is
 * the row index, so the rows must stand in the order of the enum; a row out of place would give
 * later moves their neighbour's data. The clip is separate from the move: LowPunch shows the Jab
 * clip with its own timing, reach and height. The header's helpers work on a row: Jab takes 5 + 3
 * + 9 = 17 frames and reaches 1.05 + 0.3 = 1.35.
 */
#include "platform/fighting/Moves.h"

namespace fighting {

namespace {

using H = HitHeight;

// name, clip, startup, active, recovery, damage, reach near/far, band low/high, height,
// hit stun, block stun, push, knock-down, hits, gauge cost
constexpr std::array<MoveData, static_cast<std::size_t>(MoveId::Count)> kMoves{{
    {"None", "Idle", 0, 0, 0, 0, 0, 0, 0, 0, H::Mid, 0, 0, 0, false, 0, 0},
    {"Jab", "Jab", 5, 3, 9, 38, 0.25f, 1.05f, 1.30f, 1.60f, H::High, 16, 8, 1.6f, false, 1, 0},
    {"Cross", "Cross", 8, 3, 15, 66, 0.25f, 1.15f, 1.25f, 1.55f, H::High, 22, 11, 2.6f, false, 1, 0},
    {"FrontKick", "FrontKick", 9, 4, 15, 58, 0.30f, 1.30f, 0.70f, 1.10f, H::Mid, 20, 10, 3.2f, false, 1, 0},
    {"RoundhouseKick", "RoundhouseKick", 13, 4, 22, 92, 0.30f, 1.35f, 1.15f, 1.60f, H::High, 26, 13, 4.0f, true, 1, 0},
    {"LowPunch", "Jab", 6, 3, 10, 32, 0.25f, 1.00f, 0.55f, 0.85f, H::Low, 14, 7, 1.4f, false, 1, 0},
    {"LowKick", "FrontKick", 11, 4, 20, 54, 0.30f, 1.30f, 0.00f, 0.35f, H::Low, 18, 10, 1.0f, true, 1, 0},
    {"JumpKick", "FrontKick", 6, 8, 8, 60, 0.20f, 1.10f, 0.60f, 1.40f, H::High, 20, 10, 2.4f, false, 1, 0},
    {"Fire", "Throw", 12, 1, 22, 0, 0, 0, 0, 0, H::High, 0, 0, 0, false, 0, 0},
    // The combos: each needs a full gauge and drains it while it runs.
    {"Special1", "Hook", 6, 14, 18, 150, 0.20f, 1.30f, 1.00f, 1.70f, H::High, 30, 14, 3.0f, true, 3, 1},
    {"Special2", "Uppercut", 6, 12, 18, 160, 0.20f, 1.20f, 0.90f, 1.80f, H::Mid, 30, 14, 3.5f, true, 2, 1},
    {"Special3", "RoundhouseKick", 7, 14, 20, 170, 0.25f, 1.45f, 0.80f, 1.70f, H::Mid, 30, 14, 4.5f, true, 3, 1},
    {"Special4", "FrontKick", 6, 16, 18, 155, 0.25f, 1.50f, 0.50f, 1.30f, H::Mid, 30, 14, 4.0f, true, 4, 1},
    {"Special5", "Cross", 5, 14, 18, 150, 0.20f, 1.30f, 1.10f, 1.70f, H::High, 30, 14, 3.0f, true, 4, 1},
    {"Special6", "Hook", 7, 16, 20, 175, 0.20f, 1.35f, 0.90f, 1.70f, H::Mid, 32, 14, 4.0f, true, 4, 1},
    {"Special7", "Uppercut", 6, 14, 22, 180, 0.20f, 1.25f, 0.90f, 1.90f, H::Mid, 32, 14, 4.5f, true, 3, 1},
    {"Special8", "RoundhouseKick", 8, 16, 20, 185, 0.25f, 1.55f, 0.00f, 1.60f, H::Mid, 32, 14, 5.0f, true, 4, 1},
    {"Special9", "FrontKick", 6, 18, 20, 190, 0.25f, 1.55f, 0.40f, 1.40f, H::Mid, 32, 14, 5.0f, true, 5, 1},
    {"Special10", "Cross", 5, 20, 22, 200, 0.20f, 1.45f, 0.80f, 1.80f, H::Mid, 34, 16, 5.5f, true, 5, 1},
}};

}  // namespace

const MoveData& moveData(MoveId id) {
    const auto i = static_cast<std::size_t>(id);
    // Count and anything beyond it fall back to the None row, whose frames, damage and reach are
    // zero, so callers always get a valid row.
    return i < kMoves.size() ? kMoves[i] : kMoves[0];
}

}  // namespace fighting

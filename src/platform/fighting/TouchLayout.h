#pragma once
// Which on-screen control does what in a bout. The touch controller's zones
// are an ordered list and the game (training, combo buttons) addresses them by
// index, so the order below is part of the layout's contract.
namespace fighting::touchzone {

inline constexpr int kPunch1 = 0;    // "P1Button3": jab
inline constexpr int kKick1 = 1;     // "P1Button4": front kick
inline constexpr int kPunch2 = 2;    // "P1Button1": cross
inline constexpr int kKick2 = 3;     // "P1Button6": roundhouse kick
inline constexpr int kBlock = 4;     // held: guard up
// The ten combo buttons: combos 1..6 sit at 5..10, combos 7..10 at 17..20.
inline constexpr int kFirstCombos = 5;
inline constexpr int kFire = 11;     // "Fire1": the thrown projectile
inline constexpr int kMoveHint = 12; // the "MOVE" label over the stick
inline constexpr int kArrowForward = 13;
inline constexpr int kArrowDown = 14;
inline constexpr int kArrowBackward = 15;
inline constexpr int kArrowUp = 16;
inline constexpr int kLaterCombos = 17;
inline constexpr int kZoneCount = 21;
inline constexpr int kComboCount = 10;
inline constexpr int kMoveStick = 0;

// The zone of combo button k (0..9).
constexpr int comboZone(int k) { return k < 6 ? kFirstCombos + k : kLaterCombos + (k - 6); }

}  // namespace fighting::touchzone

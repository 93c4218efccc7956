#pragma once
// The combo cards a career level unlocks: the cards menu's count, which is
// also the belt the player wears into the bout.
int unlockComboForLevel(int level);

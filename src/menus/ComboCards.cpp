#include "menus/ComboCards.h"

int unlockComboForLevel(int level) {
    // Two levels a card up to level 9, then three levels a card up to ten cards.
    if (level <= 11) return level < 0 ? 1 : level / 2 + 1;
    if (level == 12) return 6;
    if (level >= 22) return 10;
    return 7 + (level - 13) / 3;
}

/*
 * Removes listed buttons by owner and searches them by name.
 */
#include "platform/ui/ImmediateButtons.h"

#include <algorithm>

namespace ui {

void ImmediateButtons::removeOwner(const void* owner) {
    std::erase_if(buttons_, [owner](const Button& b) { return b.owner == owner; });
}

// The pointer is into buttons_, so use it before the next add() or removeOwner().
const ImmediateButtons::Button* ImmediateButtons::find(const std::string& className, const std::string& operation) const {
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it)
        if (it->operation == operation && (className.empty() || it->className == className)) return &*it;
    return nullptr;
}

}  // namespace ui

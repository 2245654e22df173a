#pragma once
// The markers of a level list (the level page, the race list): per slot a lock, a next-level
// marker whose parent carries the slot's button, and a completed marker.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace rf::menu {

struct SlotMarkers {
    const std::vector<Ref<GameObject>>& locks;
    const std::vector<Ref<GameObject>>& open;
    const std::vector<Ref<GameObject>>& completed;
};

// Slot `slot` holds the level with number `level` (0-based within the mode); `progress` levels
// are completed. A completed level shows its tick, one beyond the next is locked, and the next
// one to play lights its marker (number progress % 10), makes its button clickable and starts
// the marker's animation.
void showSlotMarkers(const SlotMarkers& markers, int slot, int level, int progress);

}  // namespace rf::menu

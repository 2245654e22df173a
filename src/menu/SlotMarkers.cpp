/*
 * Sets the lock, next-level and completed markers of one slot by comparing its level with the
 * progress count. With progress 13, level 12 gets its tick, level 14 its lock, and level 13 lights
 * marker 13 % 10 = 3.
 */
#include "menu/SlotMarkers.h"

#include "menu/MenuObjects.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"

namespace rf::menu {

void showSlotMarkers(const SlotMarkers& markers, int slot, int level, int progress) {
    if (level < progress) {
        show(markers.locks, slot, false);
        show(markers.completed, slot, true);
        show(markers.open, slot, false);
    } else if (progress < level) {
        show(markers.open, slot, false);
        show(markers.completed, slot, false);
        show(markers.locks, slot, true);
    } else {
        show(markers.completed, slot, false);
        show(markers.locks, slot, false);
        // Clears the whole list, so a marker lit for earlier progress does not stay on beside the
        // new one.
        for (auto& open : markers.open) show(open, false);
        // at() throws when the list is too short for the index; an empty entry just leaves no
        // marker lit.
        GameObject* next = markers.open.at(static_cast<size_t>(progress % 10)).get();
        if (!next) return;
        next->setActive(true);
        if (GameObject* holder = next->parentObject())
            if (auto* button = holder->getComponent<Button>()) button->interactable = true;
        if (auto* animation = next->getComponent<Animation>()) animation->play();
        if (auto* animator = next->getComponent<Animator>()) animator->setEnabled(true);
    }
}

}  // namespace rf::menu

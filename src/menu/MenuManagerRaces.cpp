// MenuManager: the race list, the race-mode button and the attention animation of the choosers.
#include "menu/MenuManager.h"
#include "menu/MenuObjects.h"
#include "menu/SlotMarkers.h"
#include "platform/animation/Animator.h"
#include "platform/ui/ScrollView.h"
#include "state/Keys.h"

namespace rf {

using menu::show;

// Marks ten race slots as locked, open or completed from the stored progress, then scrolls the
// list to match.
void MenuManager::MultiplayerUnLocking() {
    if (openMultiplayer.empty()) return;  // a menu without a race list
    const int progress = state::get(keys::LevelsThirdMode);
    for (int slot = 0; slot < 10; ++slot)
        menu::showSlotMarkers({MultiplayerLocks, openMultiplayer, completeMultiplayer}, slot, slot, progress);
    MultiplayerScrollingLevelSection();
}

void MenuManager::MultiplayerScrollingLevelSection() {
    static constexpr float kPositions[] = {0.0f, 0.12f, 0.22f, 0.35f, 0.47f, 0.59f, 0.7f, 0.85f, 0.99f};
    const int progress = state::get(keys::LevelsThirdMode);
    // The range test keeps the index inside the nine positions. Progress 4 scrolls to 0.47, while
    // 0 or anything above 8 goes to the start of the list.
    const float position = progress >= 1 && progress <= 8 ? kPositions[progress] : 0.0f;
    if (ScrollView* list = levelSelectionMultiScroll.get()) list->setHorizontalNormalizedPosition(position);
}

// Opens the race list when the MultiPlayer key is set, and the pop-up otherwise.
void MenuManager::RaceModeButton() {
    if (state::get(keys::MultiPlayer) != 0)
        show(multiLevelSelectionPanel, true);
    else
        show(multiplayerPopup, true);
}

// Each call flips the "Show" flag on the first child of both choosers, so two calls bring it back.
void MenuManager::AdsAnimated() {
    for (const Ref<GameObject>* chooser : {&freeModeSelection, &challengeModeSelection})
        if (GameObject* first = menu::child(chooser->get(), 0))
            if (auto* animator = first->getComponent<Animator>())
                animator->setBool("Show", !animator->getBool("Show"));
}

}  // namespace rf

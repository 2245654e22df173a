// MenuManager: the level page, its markers and where its list rests.
#include "menu/LevelPageScroll.h"
#include "menu/MenuManager.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/services/Analytics.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "state/Keys.h"

namespace rf {

namespace {
void show(const std::vector<Ref<GameObject>>& list, int slot, bool visible) {
    list.at(static_cast<size_t>(slot))->setActive(visible);
}
}  // namespace

void MenuManager::ModeNumberDefination(int mode) {
    modeNumber = mode;
}

void MenuManager::ModeSelectionnn() {
    FreeRideHighlighted();
    menuPanel->setActive(false);
    combinedModeSelection->setActive(true);
}

// Opens the page buttons progress has earned; a locked page keeps its designed disabled button.
void MenuManager::FreeRideHighlighted() {
    const int levels = state::get(keys::Levels);
    const int second = state::get(keys::LevelsSecondMode);
    const std::pair<const Ref<Button>*, bool> pages[] = {{&isLand, levels > 9},
                                                         {&stoneHenge, levels >= 20},
                                                         {&imPossible, levels >= 30},
                                                         {&extreme, second > 9}};
    for (auto [button, open] : pages)
        if (open) (*button)->setEnabled(true);
}

void MenuManager::MooddeeChecker(int modeeee) {
    checkMode = modeeee;
    const std::string name = text::concat(modeeee == 1 ? "free_mode_V" : "challenging_mode_V", VersionCode);
    Analytics::current().customEvent(name, {{"level_index", CurrentLevel}});
}

void MenuManager::showSlot(int slot, int progress, int base) {
    const int level = base + slot;
    if (level < progress) {
        show(lockButtons, slot, false);
        show(completeButtons, slot, true);
        show(openButtons, slot, false);
    } else if (progress < level) {
        show(openButtons, slot, false);
        show(completeButtons, slot, false);
        show(lockButtons, slot, true);
    } else {
        show(completeButtons, slot, false);
        show(lockButtons, slot, false);
        for (auto& open : openButtons) open->setActive(false);
        GameObject& next = *openButtons.at(static_cast<size_t>(progress % 10));
        next.setActive(true);
        if (GameObject* slotObject = next.parentObject())
            if (auto* button = slotObject->getComponent<Button>()) button->interactable = true;
        if (auto* animation = next.getComponent<Animation>()) animation->play();
        if (auto* animator = next.getComponent<Animator>()) animator->setEnabled(true);
    }
}

void MenuManager::LevelUnlockingWithMode() {
    if (modeNumber == 40) secondModeNumber = 0;
    if (modeNumber == 50) secondModeNumber = 10;
    const bool freeRide = checkMode == 1;
    const int progress = freeRide ? state::get(keys::Levels) : state::get(keys::LevelsSecondMode);
    const int base = freeRide ? modeNumber : secondModeNumber;
    for (int slot = 0; slot < 10; ++slot) {
        showSlot(slot, progress, base);
        ScrollView* list = levelSelectionScroll.get();
        if (!list) continue;
        if (freeRide)
            list->setHorizontalNormalizedPosition(levelpage::freeRideScroll(progress, modeNumber));
        else if (auto position = levelpage::challengeScroll(progress))
            list->setHorizontalNormalizedPosition(*position);
    }
}

}  // namespace rf

// MenuManager: the level page, its markers and where its list rests.
#include "menu/LevelPageBests.h"
#include "menu/LevelPageScroll.h"
#include "menu/MenuManager.h"
#include "menu/MenuObjects.h"
#include "menu/SlotMarkers.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"

namespace rf {

using menu::show;

// The number is a page offset: 0, 10, 20 and 30 are free-ride pages, 40 and 50 challenge pages.
// Markers, stars, scroll position and locks are all worked out from it, so it has to be set before
// the page is filled.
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

// Value 1 means free ride and anything else challenge. LevelUnlockingWithMode reads checkMode to
// pick the progress counter, so this has to run before it.
void MenuManager::MooddeeChecker(int modeeee) {
    checkMode = modeeee;
    const std::string name = text::concat(modeeee == 1 ? "free_mode_V" : "challenging_mode_V", VersionCode);
    Analytics::current().customEvent(name, {{"level_index", CurrentLevel}});
}

// Slots count from 0 within the page: slot 3 on the page at 20 is passed on as 23, next to the
// overall progress.
void MenuManager::showSlot(int slot, int progress, int base) {
    menu::showSlotMarkers({lockButtons, openButtons, completeButtons}, slot, base + slot, progress);
}

// Relies on modeNumber and checkMode. Free ride measures Levels from modeNumber; challenge
// measures LevelsSecondMode from secondModeNumber, derived here as 40 to 0 and 50 to 10. Other
// page numbers leave secondModeNumber as it was.
void MenuManager::LevelUnlockingWithMode() {
    if (modeNumber == 40) secondModeNumber = 0;
    if (modeNumber == 50) secondModeNumber = 10;
    const bool freeRide = checkMode == 1;
    const int progress = freeRide ? state::get(keys::Levels) : state::get(keys::LevelsSecondMode);
    const int base = freeRide ? modeNumber : secondModeNumber;
    for (int slot = 0; slot < 10; ++slot) {
        showSlot(slot, progress, base);
        // The position does not depend on the slot, so each pass sets the same one. Markers come
        // first in the pass, so a menu without a scroll view still gets them.
        ScrollView* list = levelSelectionScroll.get();
        if (!list) continue;
        if (freeRide)
            list->setHorizontalNormalizedPosition(levelpage::freeRideScroll(progress, modeNumber));
        else if (auto position = levelpage::challengeScroll(progress))
            list->setHorizontalNormalizedPosition(*position);
    }
    setModePageLocks();
    // A player on the keyboard or a gamepad lands on the next level to play once the page shows.
    if (UiSystem* ui = UiSystem::current(); ui && ui->focusedButton()) invoke("FocusNextLevel", 0.0f);
}

// The open marker is a child of the slot's button, so the focus goes to the marker's parent. The
// loop does not stop at the first hit: with several active markers, the last in the list is set
// last.
void MenuManager::FocusNextLevel() {
    UiSystem* ui = UiSystem::current();
    if (!ui) return;
    for (auto& open : openButtons)
        if (GameObject* marker = open.get(); marker && marker->activeSelf())
            if (GameObject* slotButton = marker->parentObject()) ui->setFocus("/" + slotButton->path());
}

}  // namespace rf

namespace rf {

namespace {
// The mode-page lock objects each progress threshold switches: entries hidden, entries shown.
struct PageLockRule {
    // Captureless lambdas convert to this plain function pointer, so a rule can depend on the two
    // counters alone.
    bool (*holds)(int levels, int second);
    std::vector<int> hidden;
    std::vector<int> shown;
};
// Every rule that holds is applied, from top to bottom, and later ones override earlier ones. With
// levels 30 the first two rules show entry 9 and the third hides it again, so the order must stay.
const PageLockRule kPageLockRules[] = {
    {[](int l, int) { return l > 9; }, {0, 1}, {2, 9}},
    {[](int l, int) { return l >= 20; }, {3, 4}, {5, 9}},
    {[](int l, int) { return l >= 30; }, {6, 7, 9}, {8}},
    {[](int l, int) { return l >= 40; }, {10}, {}},
    {[](int, int s) { return s > 9; }, {11, 12, 13}, {14}},
    {[](int, int s) { return s >= 20; }, {15}, {}},
};

// Touches the first count entries at most and stops early on a shorter list. A chosen index
// outside that range hides them all.
void showOnly(const std::vector<Ref<GameObject>>& list, int chosen, int count) {
    for (int i = 0; i < count && static_cast<size_t>(i) < list.size(); ++i) show(list, i, i == chosen);
}

// A completed level's six star images: first filled star, second and third filled, the first
// empty (never shown), second and third empty.
void showStars(GameObject& holder, int stars) {
    if (stars < 1 || stars > 3) return;
    // Three images are on for each valid count: 1 star lights 0, 4 and 5; 2 stars 0, 1 and 5; 3
    // stars 0, 1 and 2.
    const bool visible[6] = {true, stars >= 2, stars == 3, false, stars == 1, stars <= 2};
    for (int i = 0; i < 6; ++i)
        if (GameObject* image = menu::child(&holder, i)) image->setActive(visible[i]);
}
}  // namespace

// Entries that no holding rule names keep their current state; nothing is reset first.
void MenuManager::setModePageLocks() {
    if (lockButtonsModes.empty()) return;  // a menu without page locks
    const int levels = state::get(keys::Levels);
    const int second = state::get(keys::LevelsSecondMode);
    for (const PageLockRule& rule : kPageLockRules) {
        if (!rule.holds(levels, second)) continue;
        for (int i : rule.hidden) show(lockButtonsModes, i, false);
        for (int i : rule.shown) show(lockButtonsModes, i, true);
    }
}

// Hides six lock entries, then shows again at most one, as the page numbers in the table are
// distinct. Page 20 with levels 25 brings back entry 6; with levels 30 none returns.
void MenuManager::LevelUnLockButton() {
    if (lockButtonsModes.empty()) return;
    for (int i : {0, 3, 6, 10, 11, 15}) show(lockButtonsModes, i, false);
    const int levels = state::get(keys::Levels);
    const int second = state::get(keys::LevelsSecondMode);
    struct PageLock {
        int page, entry;
        bool locked;
    };
    const PageLock locks[] = {{0, 0, levels < 10},   {10, 3, levels < 20},  {20, 6, levels < 30},
                              {30, 10, levels < 40}, {40, 11, second < 10}, {50, 15, second < 20}};
    for (const PageLock& lock : locks)
        if (modeNumber == lock.page && lock.locked) show(lockButtonsModes, lock.entry, true);
}

void MenuManager::FreeRideSelection() {
    const int levels = state::get(keys::Levels);
    if (levels >= 40) return;
    // Integer division picks the page: levels 25 gives 2. From 40 on the early return leaves the
    // display unchanged.
    const int page = levels / 10;
    showOnly(freeModesHighlighted, page, 4);
    showOnly(freeModesInfo, page, 4);
    showOnly(freeStartsBtn, page, 4);
}

void MenuManager::ChallengeRideSelection() {
    const int second = state::get(keys::LevelsSecondMode);
    if (second >= 20) return;
    // Below 20 this is 0 or 1, so the last two of the four highlight and info entries are always
    // hidden here.
    const int page = second / 10;
    showOnly(challengeModesHighlighted, page, 4);
    showOnly(challengeModesInfo, page, 4);
    showOnly(challStartsBtn, page, 2);
}

// Stars of the completed levels on the shown page, each on its own slot; slots not completed
// (or without stars stored) show none.
void MenuManager::showPageStars(int progress, int base, int lastLevel, std::string (*starsKey)(int),
                                GameMode mode) {
    for (size_t slot = 0; slot < 10 && slot < levelStars.size(); ++slot) {
        GameObject* holder = levelStars[slot].get();
        if (!holder) continue;
        // Levels count from 1, slots from 0: base 20 and slot 3 make level 24.
        const int level = base + static_cast<int>(slot) + 1;
        // The lastLevel test matters on its own: with base 40 in free ride the slots would stand
        // for levels 41 to 50, past the 40 there are, so they read no stars.
        const int stars =
            level <= progress && level <= lastLevel ? Store::getInt(starsKey(level), keys::StarsDefault) : 0;
        holder->setActive(stars >= 1 && stars <= 3);
        showStars(*holder, stars);
        // The best goes under the holder's parent and is refreshed even without stars, so an
        // uncompleted slot also drops a line left by another page.
        if (GameObject* marker = holder->parentObject())
            menu::showPersonalBest(*marker, mode, level, level <= progress && level <= lastLevel);
    }
}

void MenuManager::FreeLevelsStarsScenario() {
    showPageStars(state::get(keys::Levels), modeNumber, 40, &keys::freeStars, GameMode::FreeRide);
}

// Takes its base from secondModeNumber, which LevelUnlockingWithMode derives, so that method has
// to run first after a page change.
void MenuManager::ChallengeLevelsStarsScenario() {
    showPageStars(state::get(keys::LevelsSecondMode), secondModeNumber, 20, &keys::challengeStars,
                  GameMode::Challenge);
}

}  // namespace rf

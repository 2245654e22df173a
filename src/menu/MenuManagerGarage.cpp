// MenuManager: the garage shop. Browse the eight bikes, buy one with coins, ride the shown one.
#include <algorithm>

#include "menu/MenuManager.h"
#include "menu/MenuObjects.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "state/Keys.h"

namespace rf {

using menu::show;

namespace {
constexpr float kAutoTurnSeconds = 4.0f;
constexpr float kArrowGuardSeconds = 0.5f;
constexpr float kNoticeSeconds = 2.0f;

// The range test comes first, so a bad index never builds a store key. A bike without a record
// counts as BikeOwnedDefault says.
bool owned(int bike) {
    return bike >= 0 && bike < keys::kBikeCount &&
           Store::getInt(keys::bike(bike), keys::BikeOwnedDefault) == 1;
}
}  // namespace

// Everything is switched off before the chosen model goes on, so a stand shared by several models
// ends up visible. An index outside the list, such as -1, hides them all.
void MenuManager::showOnlyModel(int index) {
    for (auto& model : bikemodels) {
        if (GameObject* m = model.get()) {
            m->setActive(false);
            if (GameObject* stand = m->parentObject()) stand->setActive(false);
        }
    }
    if (index < 0 || static_cast<size_t>(index) >= bikemodels.size()) return;
    if (GameObject* m = bikemodels[static_cast<size_t>(index)].get()) {
        m->setActive(true);
        if (GameObject* stand = m->parentObject()) stand->setActive(true);
    }
}

// The children of `imgdetail` are matched to bikes by position; an index with no card leaves every
// card hidden.
void MenuManager::showOnlyDetailCard(int index) {
    GameObject* cards = imgdetail.get();
    if (!cards) return;
    const int count = static_cast<int>(cards->transform().childCount());
    for (int i = 0; i < count; ++i) menu::child(cards, i)->setActive(i == index);
}

// Fills the whole garage card for one bike. A negative index becomes a huge size_t, so the two
// list checks reject it as well. Looking at an owned bike also equips it, because its index is
// stored at the end; looking at an unowned one leaves the stored bike alone.
void MenuManager::showBike(int index) {
    showOnlyModel(index);
    if (static_cast<size_t>(index) < bikePrices.size())
        menu::setText(Pricecoinstxt, std::to_string(bikePrices[static_cast<size_t>(index)]));
    if (static_cast<size_t>(index) < bikeNames.size())
        menu::setText(bikeNameText, bikeNames[static_cast<size_t>(index)]);
    const bool isOwned = owned(index);
    show(Buybtn, !isOwned);
    show(Ridebtn, isOwned);
    showOnlyDetailCard(index);
    if (isOwned) state::set(keys::BikeModels, index);
}

void MenuManager::openGarage() {
    turnShowroomCamera(-2.5f);
    invoke("OffAutoRotate", kAutoTurnSeconds);
    showOnlyModel(-1);
    show(menuPanel, false);
    show(bikeSelectionPanel, true);
    bikeindex = state::get(keys::BikeModels);
    // The whole card follows the equipped bike, not only its model and name: price, buttons and
    // detail card would otherwise still show the last bike looked at.
    showBike(bikeindex);
}

// The arrows are children 1 and 2 of the panel's child 1, so reordering the panel breaks this
// lookup. menu::child passes null through, and a missing level of the tree is skipped.
void MenuManager::setArrowsClickable(bool clickable) {
    GameObject* arrows = menu::child(bikeSelectionPanel.get(), 1);
    for (int i : {1, 2})
        if (GameObject* arrow = menu::child(arrows, i))
            if (auto* button = arrow->getComponent<Button>()) button->interactable = clickable;
}

// Moves one bike on or back and turns the camera the matching way. The arrows stay blocked until
// shopButtons runs half a second later, which keeps fast presses from piling up.
void MenuManager::browse(int step) {
    turnShowroomCamera(step > 0 ? -2.5f : 2.5f);
    // Drops the stop still waiting from the previous step; otherwise it would cut this turn short.
    cancelInvoke("OffAutoRotate");
    invoke("OffAutoRotate", kAutoTurnSeconds);
    setArrowsClickable(false);
    const int count = static_cast<int>(bikemodels.empty() ? keys::kBikeCount : bikemodels.size());
    // Wraps at both ends; the added count is needed because % keeps the sign in C++. With 8
    // models, 0 - 1 gives -1, then 7, and 7 + 1 gives 0.
    bikeindex = ((bikeindex + step) % count + count) % count;
    showBike(bikeindex);
    invoke("shopButtons", kArrowGuardSeconds);
}

void MenuManager::shopButtons() {
    setArrowsClickable(true);
}

// Every test is made before the first write, so a refused purchase leaves coins and ownership
// unchanged. Coins equal to the price are enough.
void MenuManager::buyShownBike() {
    const int i = bikeindex;
    // The 0 merely avoids reading past the list; the condition below refuses such an index
    // whatever the coins are.
    const int price = static_cast<size_t>(i) < bikePrices.size() ? bikePrices[static_cast<size_t>(i)] : 0;
    if (i < 0 || i >= keys::kBikeCount || static_cast<size_t>(i) >= bikePrices.size() ||
        state::get(keys::Coins) < price) {
        refuseBuy();
        return;
    }
    // Has to be read before the proposal panel is hidden further down, or it would be false every
    // time.
    const bool fromProposal = menu::showing(purchaseForcefullyPanl);
    Store::setInt(keys::bike(i), 1);
    state::set(keys::Coins, state::get(keys::Coins) - price);
    show(Buybtn, false);
    show(Ridebtn, true);
    state::set(keys::BikeModels, i);
    SetText();
    show(purchaseForcefullyPanl, false);
    // A bike bought from the race-bike proposal opens on the garage card, ready to ride: the
    // proposal had hidden every other panel.
    if (fromProposal) {
        showBike(i);
        show(bikeSelectionPanel, true);
    }
}

// Shows the notice and, when a proposal is on the screen, puts the selection back to what it was
// before the offer.
void MenuManager::refuseBuy() {
    shared::GameManager::fromGameManager = false;
    show(notEnoughCoins, true);
    // Restarts the two seconds, so a second refusal keeps the notice up for its full time.
    cancelInvoke("HideNotEnoughCoins");
    invoke("HideNotEnoughCoins", kNoticeSeconds);
    // Only a proposal on the screen is reverted; a plain garage visit after a race keeps its bike.
    if (!menu::showing(purchaseForcefullyPanl)) return;
    // Race 5 takes back the single step PurchaseBikeForcefully added: 3 became 4 and returns to 3.
    // Race 7 jumped straight to 6, so its earlier index comes from tempIndex.
    if (!state::has(keys::PurchaseForcefully) && CurrentLevelThirdMode == 5) {
        bikeindex = bikeindex - 1;
        CurrentBike = bikeindex;
        showOnlyModel(state::get(keys::BikeModels));
    } else if (!state::has(keys::PurchaseForcefullyAgain) && CurrentLevelThirdMode == 7) {
        bikeindex = tempIndex;
        CurrentBike = bikeindex;
        showOnlyModel(state::get(keys::BikeModels));
    }
}

// CurrentBike has to be set before recordRaceBikeRequirement, which stores it as the bike for the
// race.
void MenuManager::rideShownBike() {
    rideOnToModes();
    CurrentBike = bikeindex;
    show(bikeSelectionPanel, false);
    state::set(keys::BikeModels, bikeindex);
    Analytics::current().customEvent(text::concat("bike_selection_V", VersionCode),
                                     {{"level_index", CurrentLevel}});
    recordRaceBikeRequirement();
}

void MenuManager::rideOnToModes() {
    // Any one of these opens race mode: more than 39 levels over both modes (25 + 14 is still
    // short, 25 + 15 is enough), the MultiPlayer key, or the pop-up having been scheduled before.
    // Marking the key at the end therefore limits the pop-up to one time.
    const bool raceModeOpen = state::get(keys::Levels) + state::get(keys::LevelsSecondMode) > 39 ||
                              state::get(keys::MultiPlayer) != 0 || state::has(keys::MultiPopUpOneTime);
    if (!raceModeOpen) invoke("MultiPopUp", 1.0f);
    show(combinedModeSelection, true);
    if (!raceModeOpen) state::mark(keys::MultiPopUpOneTime);
}

// Acts when the menu was entered with fromGameManager set. Clearing that flag and marking the
// race's key make each requirement a one-time record, which also closes the matching branch in
// refuseBuy.
void MenuManager::recordRaceBikeRequirement() {
    if (!shared::GameManager::fromGameManager) return;
    if (!state::has(keys::PurchaseForcefully) && CurrentLevelThirdMode == 5) {
        shared::GameManager::fromGameManager = false;
        state::mark(keys::PurchaseForcefully);
        state::set(keys::BikeForAILevel5, CurrentBike);
    } else if (!state::has(keys::PurchaseForcefullyAgain) && CurrentLevelThirdMode == 7) {
        shared::GameManager::fromGameManager = false;
        state::mark(keys::PurchaseForcefullyAgain);
        state::set(keys::BikeForAILevel7, CurrentBike);
    }
}

// A bike that was looked at but not owned is dropped here, since bikeindex goes back to the stored
// one. The buttons are reset to the riding state for the next visit.
void MenuManager::leaveGarage() {
    show(Ridebtn, true);
    show(Buybtn, false);
    show(bikeSelectionPanel, false);
    show(menuPanel, true);
    bikeindex = state::get(keys::BikeModels);
    showOnlyModel(kShowroomBike);
    resetShowroomCamera();
}

// Opens the same card as openGarage, without starting the camera turn.
void MenuManager::Upgrade() {
    show(menuPanel, false);
    show(bikeSelectionPanel, true);
    bikeindex = state::get(keys::BikeModels);
    showBike(bikeindex);
}

// ---- the race-bike proposal after a first lost race 5 or 7 ----

void MenuManager::openProposal(int bike) {
    show(menuPanel, false);
    showOnlyModel(bike);
    show(purchaseForcefullyPanl, true);
    // An owned bike gets the select button and an unowned one the buy button, whose child 1
    // carries the price label.
    const bool haveIt = owned(bike);
    show(selectForcefully, haveIt);
    show(buyForcefully, !haveIt);
    if (!haveIt && static_cast<size_t>(bike) < bikePrices.size())
        if (GameObject* price = menu::child(buyForcefully.get(), 1))
            if (auto* label = price->getComponent<Label>())
                label->text = std::to_string(bikePrices[static_cast<size_t>(bike)]);
}

void MenuManager::PurchaseBikeForcefully() {
    // With the last bike equipped there is no better one: the proposal offers the last bike.
    const int last = keys::kBikeCount - 1;
    bikeindex = std::min(bikeindex + 1, last);
    CurrentBike = bikeindex;
    // Counted from the stored bike, not from bikeindex. With eight bikes, a stored 3 offers 4 and
    // a stored 7 stays at 7.
    const int offered = std::min(state::get(keys::BikeModels) + 1, last);
    // An offered bike that is owned already is ridden, never sold a second time.
    openProposal(offered);
}

void MenuManager::PurchaseSecondLastBikeForcefully() {
    // Saved before the jump to 6, because refuseBuy restores it after a refusal.
    tempIndex = bikeindex;
    bikeindex = 6;
    CurrentBike = 6;
    openProposal(6);
}

}  // namespace rf

// MenuManager: the seven-day reward track and its panel, the menu's side of the 24-hour wait,
// and the repeating 24-hour countdown.
#include <algorithm>

#include "ads/ShareCooldown.h"
#include "menu/DailyRewardNew.h"
#include "menu/DailyTrack.h"
#include "menu/MenuManager.h"
#include "menu/MenuObjects.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/DeviceClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "state/Keys.h"

namespace rf {

using daily::kTrack;
using daily::kTrackDays;

namespace {
GameObject* entry(const std::vector<Ref<GameObject>>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
}
void showEntry(const std::vector<Ref<GameObject>>& list, int i, bool visible) {
    if (GameObject* o = entry(list, i)) o->setActive(visible);
}
void setClickable(GameObject* object, bool clickable) {
    if (!object) return;
    if (auto* button = object->getComponent<Button>()) button->interactable = clickable;
}
GameObject* cardOf(GameObject* item) {
    return item ? item->parentObject() : nullptr;
}
Animator* animatorOf(GameObject* object) {
    return object ? object->getComponent<Animator>() : nullptr;
}
// The track's item for "Day"; once all seven are claimed the last one stands for the track.
int itemIndex(int day) {
    return std::clamp(day, 0, kTrackDays - 1);
}
int currentDay() {
    return state::get(keys::Day);
}
bool claimed() {
    return state::get(keys::Claimed) != 0;
}
}  // namespace

// ---- start and every frame -------------------------------------------------------------------

void MenuManager::dailySetUp() {
    if (state::get(keys::weeklyReward) != 0) {
        startNewWeekIfDone();
        SeeRewardAvailableOrNot();
        InitializeDailyRewardItems();
        const int claimedFlag = state::get(keys::Claimed);
        if (claimedFlag == 1)
            if (DailyRewardNew* wait = DailyRewardNew::inst.get()) wait->timeNow = true;
        if (claimedFlag == 0) invoke("OfferDailyReward", 1.0f);
    } else {
        DailyRewardScrollSettings();
        invoke("OfferDailyReward", 1.0f);
        state::set(keys::weeklyReward, 1);
        state::set(keys::Claimed, 0);
    }
    showDayStates();
}

void MenuManager::dailyFrame() {
    christmasCountdownStep();
    // The share button's cooldown belongs to the ad manager, which outlives the menu; it only
    // runs while the menu is the active scene, so the menu ticks it.
    ShareCooldown::running().frame(Engine::current().activeSceneIndex(), Sharebutton.get());
    DailyRewardNew* wait = DailyRewardNew::inst.get();
    if (wait && wait->timeNow && state::get(keys::Claimed) == 1) menu::setText(timer, wait->t);
    if (GameObject* badge = dailyReadyBadge.get(); badge && badge->activeSelf() == claimed())
        badge->setActive(!claimed());
    // The wait can end while the panel is open: the panel then offers the claim at once.
    if (GameObject* row = nextRewardRow.get(); row && row->activeSelf() != claimed()) {
        if (menu::showing(dailyPanel))
            RewardButton();
        else
            showDayStates();
    }
}

void MenuManager::christmasCountdownStep() {
    if (christmasTime >= 0.0f) {
        christmasTime -= Time::deltaTime();
        state::set(keys::ChristmasTimeRunning, christmasTime);
    } else {
        christmasTime = keys::kChristmasCountdownSeconds;
    }
}

// ---- the panel -------------------------------------------------------------------------------

// A second after the menu starts with a day to claim, the panel opens by itself, but only over
// the title screen: a player who has already gone on into the garage is not stopped by it (the
// DAILY button still opens it).
void MenuManager::OfferDailyReward() {
    if (menu::showing(menuPanel)) RewardButton();
}

void MenuManager::RewardButton() {
    startNewWeekIfDone();
    const int day = itemIndex(currentDay());
    if (Animator* card = animatorOf(cardOf(entry(rewards, day)))) card->setEnabled(true);
    menu::show(dailyPanel, true);
    if (claimed()) {
        setClickable(claimRewardBtn.get(), false);
        if (GameObject* highlight = menu::child(claimRewardBtn.get(), 1)) highlight->setActive(false);
        stopAvailableAnimations();
    } else {
        setClickable(entry(rewards, day), true);
        setClickable(claimRewardBtn.get(), true);
        if (GameObject* highlight = menu::child(claimRewardBtn.get(), 1)) highlight->setActive(true);
        invoke("PlayAvailAnimation", 0.4f);
    }
    if (!state::has(keys::Day.name)) state::set(keys::Day, 0);
    ScrolllingSettings();
    DailyRewardScrollSettings();
    showDayStates();
}

void MenuManager::PlayAvailAnimation() {
    if (Animator* card = animatorOf(cardOf(entry(rewards, itemIndex(currentDay())))))
        card->setLayerWeight(1, 1.0f);
}

void MenuManager::stopAvailableAnimations() {
    for (int i = 0; i < kTrackDays; ++i)
        if (Animator* card = animatorOf(cardOf(entry(rewards, i)))) card->setLayerWeight(1, 0.0f);
}

void MenuManager::DailyRewardScrollSettings() {
    const int day = currentDay();
    if (day < 0 || day >= kTrackDays) return;
    const daily::TrackDay& row = kTrack[static_cast<size_t>(day)];
    menu::setText(dailyRewardDayText, row.title);
    menu::setText(rewardText, row.prizeText);
    if (ScrollView* list = dailyRewrad.get()) list->setHorizontalNormalizedPosition(row.scrollPosition);
    for (int i = 0; i < kTrackDays; ++i) showEntry(dayImgs, i, i == day);
}

void MenuManager::ScrolllingSettings() {
    ScrollView* list = dailyRewrad.get();
    if (!list) return;
    const int d = daily::dayUnderScroll(list->horizontalNormalizedPosition());
    if (d >= 0) FeatureDay(d);
}

void MenuManager::FeatureDay(int d) {
    if (d < 0 || d >= kTrackDays) return;
    AnimationReverse(d);
    menu::setText(dailyRewardDayText, kTrack[static_cast<size_t>(d)].title);
    // The surprise is kept only for a day still to come.
    menu::setText(rewardText,
                  d == currentDay() ? kTrack[static_cast<size_t>(d)].prizeText : daily::scrolledPrizeText(d));
    for (int i = 0; i < kTrackDays; ++i) showEntry(dayImgs, i, i == d);
}

void MenuManager::AnimationReverse(int index) {
    // Every other card settles, not only the neighbours: the list also jumps (when the panel
    // opens on the current day), and a card left behind would stay lifted.
    for (int i = 0; i < kTrackDays; ++i)
        if (i != index)
            if (Animator* card = animatorOf(cardOf(entry(rewards, i)))) card->setBool("Popup", false);
    if (Animator* card = animatorOf(cardOf(entry(rewards, index)))) {
        card->setEnabled(true);
        card->setBool("Popup", true);
    }
}

void MenuManager::SeeRewardAvailableOrNot() {
    if (claimed()) return;
    const int day = currentDay();
    for (int i = 0; i < kTrackDays && i < day; ++i) {
        showEntry(rewards, i, false);
        showEntry(rewards, i + 1, true);
        setClickable(entry(rewards, i + 1), true);
    }
}

void MenuManager::InitializeDailyRewardItems() {
    const int day = currentDay();
    for (int i = 0; i < kTrackDays && i < day; ++i) {
        GameObject* item = entry(rewards, i);
        showEntry(rewards, i, false);
        setClickable(item, false);
        setClickable(cardOf(item), false);
        showEntry(ticks, i, true);
    }
}

// The state of each day card beyond what the claim steps switch: the lock over days not yet
// open, the mark on today's or tomorrow's card, and the countdown row while the wait runs.
void MenuManager::showDayStates() {
    const int day = currentDay();
    const bool waiting = claimed();
    for (int i = 0; i < kTrackDays; ++i) {
        showEntry(dayLocks, i, i > day || (i == day && waiting));
        showEntry(todayMarks, i, i == day && !waiting);
        showEntry(nextMarks, i, i == day && waiting);
    }
    menu::show(nextRewardRow, waiting);
}

// All seven days claimed and the last wait over: the track starts again at day 1.
void MenuManager::startNewWeekIfDone() {
    if (currentDay() < kTrackDays || claimed()) return;
    state::set(keys::Day, 0);
    for (int i = 0; i < kTrackDays; ++i) {
        GameObject* item = entry(rewards, i);
        showEntry(rewards, i, true);
        setClickable(item, true);
        setClickable(cardOf(item), true);
        showEntry(ticks, i, false);
    }
}

// ---- claiming --------------------------------------------------------------------------------

void MenuManager::ClaimYourReward() {
    // One claim per wait: the claim button stays on screen after a claim, and a second press
    // must not pay the next day at once.
    if (claimed() || currentDay() >= kTrackDays) return;
    GiveRewardHere(currentDay());
    const int next = currentDay() + 1;
    state::set(keys::Day, next);
    for (int i = 0; i < kTrackDays; ++i) {
        GameObject* item = entry(rewards, i);
        const bool open = i >= next;
        showEntry(rewards, i, open);
        setClickable(item, open);
        setClickable(cardOf(item), open);
        showEntry(ticks, i, i < next);
    }
    const DateTime now = DeviceClock::localNow();
    if (DailyRewardNew* wait = DailyRewardNew::inst.get()) {
        wait->timeNow = true;
        wait->cTime = daily::kRewardWaitSeconds;
        wait->startTimeDailyReward = now;
    }
    state::set(keys::TimeAtLeave, now.toString());
    // Stored with the time of the claim, so a game closed before it next loses focus restores
    // this wait and not the rest of an older one.
    state::set(keys::Ctime, daily::kRewardWaitSeconds);
    state::set(keys::Claimed, 1);

    setClickable(claimRewardBtn.get(), false);
    if (GameObject* highlight = menu::child(claimRewardBtn.get(), 1)) highlight->setActive(false);
    cancelInvoke("PlayAvailAnimation");
    stopAvailableAnimations();
    showDayStates();
}

void MenuManager::GiveRewardHere(int day) {
    if (day < 0 || day >= kTrackDays) return;
    const daily::TrackDay& row = kTrack[static_cast<size_t>(day)];
    if (row.coins > 0) {
        state::set(keys::Coins, state::get(keys::Coins) + row.coins);
        SetText();
    }
    if (row.bike >= 0) Store::setInt(keys::bike(row.bike), 1);
}

void MenuManager::describeDaily(TypeBuilder<MenuManager>& t) {
    t.field("rewards", &MenuManager::rewards)
        .field("ticks", &MenuManager::ticks)
        .field("dayImgs", &MenuManager::dayImgs)
        .field("dayLocks", &MenuManager::dayLocks)
        .field("todayMarks", &MenuManager::todayMarks)
        .field("nextMarks", &MenuManager::nextMarks)
        .field("dailyRewrad", &MenuManager::dailyRewrad)
        .field("dailyRewardDayText", &MenuManager::dailyRewardDayText)
        .field("rewardText", &MenuManager::rewardText)
        .field("claimRewardBtn", &MenuManager::claimRewardBtn)
        .field("nextRewardRow", &MenuManager::nextRewardRow)
        .field("dailyReadyBadge", &MenuManager::dailyReadyBadge)
        .field("youtubeButton", &MenuManager::youtubeButton)
        .field("FacebookButton", &MenuManager::FacebookButton)
        .field("twitterButton", &MenuManager::twitterButton)
        .field("claimedTxt", &MenuManager::claimedTxt)
        .field("notAvailableRew", &MenuManager::notAvailableRew)
        .field("Sharebutton", &MenuManager::Sharebutton)
        .field("facebookLink", &MenuManager::facebookLink)
        .field("twitterLink", &MenuManager::twitterLink)
        .method("RewardButton", &MenuManager::RewardButton)
        .method("OfferDailyReward", &MenuManager::OfferDailyReward)
        .method("ClaimYourReward", &MenuManager::ClaimYourReward)
        .method("GiveRewardHere", &MenuManager::GiveRewardHere)
        .method("SeeRewardAvailableOrNot", &MenuManager::SeeRewardAvailableOrNot)
        .method("InitializeDailyRewardItems", &MenuManager::InitializeDailyRewardItems)
        .method("DailyRewardScrollSettings", &MenuManager::DailyRewardScrollSettings)
        .method("ScrolllingSettings", &MenuManager::ScrolllingSettings)
        .method("FeatureDay", &MenuManager::FeatureDay)
        .method("AnimationReverse", &MenuManager::AnimationReverse)
        .method("PlayAvailAnimation", &MenuManager::PlayAvailAnimation)
        .method("Like", &MenuManager::Like)
        .method("Follow", &MenuManager::Follow)
        .method("InitilizeTwitterTimer", &MenuManager::InitilizeTwitterTimer)
        .method("FinalTwitterTimer", &MenuManager::FinalTwitterTimer)
        .method("ShareReward", &MenuManager::ShareReward)
        .method("WatchVideoReward", &MenuManager::WatchVideoReward)
        .method("NoVideoAvailable", &MenuManager::NoVideoAvailable)
        .method("NoVideoAvailbeHide", &MenuManager::NoVideoAvailbeHide)
        .method("checkTotalTimeForShare", &MenuManager::checkTotalTimeForShare);
}

}  // namespace rf

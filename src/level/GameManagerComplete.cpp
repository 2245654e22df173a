// GameManager: completing a level. Progress and stars are stored, the rating prompt, the bike-1
// gift or the challenge-mode congratulation may come first, then the completion panel shows the
// stars, the coins of the run and the offer to double them.
#include <optional>

#include "level/GameManager.h"
#include "level/LevelAds.h"
#include "level/LevelLinks.h"
#include "level/LevelManager.h"
#include "level/LevelNumbers.h"
#include "level/StarFxController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/services/DeviceServices.h"
#include "platform/text/Format.h"
#include "platform/ui/Label.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Keys.h"

namespace rf {

namespace {
// Turns a finished run into stored progress, stars and coins, then picks the screen that follows.
// Control enters at levelComplete or CloseCongratzzMultiplayer, and completionDecision chooses
// between the rating prompt, the bike gift, the congratulation and the completion panel. The
// prompt and the gift lead back to the panel through rateUsComplete and
// showCompletePanelAfterGift. Several routes reach complete_panel_coins_scenerio, so
// completionRewardStored_ keeps the reward from being paid twice. Later steps such as the star
// display, Completedelay and Cameraget run as timed calls by method name.
constexpr int kBikeGiftPrice = 90000;

bool isRatingLevel() {
    const int L = level::currentLevel();
    return L == 6 || L == 16 || L == 39 || level::challengeLevel() == 6;
}
bool raceModeOpen() {
    return state::get(keys::MultiPlayer) != 0;
}
int bikeOneOwned() {
    return Store::getInt(keys::bike(1), 0);
}

void setText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}
}  // namespace

void GameManager::recordProgress() {
    levels::recordProgress(levels::runningMode(), level::levelInMode());
}

void GameManager::levelComplete() {
    if (LevelManager* lm = LevelManager::inst.get()) lm->CompleteAnalytics();
    if (Motorcycle_Controller* bike = motorcycle.get()) bike->is_OverrideControls = false;

    // A level that already failed cannot complete, and a second call changes nothing.
    if (isShowing(LevelCompletepanel) || isShowing(LevelFailedPanel)) return;

    invoke("PlayS", 0.1f);
    skipcount = 0;
    isFail = 0;
    recordProgress();

    // Read after recordProgress, so that whatever it has just opened is counted. With 39 in one
    // counter and 1 in the other the sum is 40, which passes the test below.
    const int opened = state::get(keys::Levels) + state::get(keys::LevelsSecondMode);
    if (opened > 39 && !raceModeOpen()) {
        // The balance tested here does not yet hold this run's reward;
        // complete_panel_coins_scenerio adds it later.
        if (state::get(keys::Coins) < kBikeGiftPrice || bikeOneOwned() != 0) {
            complete_panel_coins_scenerio();
            show(LevelCompletepanel, true);
            setCompletePanelMode(true);
            panelFollowUp();
            // Set last on purpose: the star display and Completedelay were scheduled above while
            // raceModeOpen() was still false, so they got the long delays of 4.0 and 2.8 seconds.
            // Setting it earlier would shorten both.
            state::set(keys::MultiPlayer, 1);
        } else {
            bikeOneGift();
        }
        invoke("Cameraget", 0.1f);
        return;
    }
    completionDecision(false);
}

// What follows once progress is recorded: the rating prompt, or the panel.
void GameManager::completionDecision(bool direct) {
    if (state::get(keys::RateusDone) == 1) {
        rateUsComplete();
        return;
    }
    if (isRatingLevel()) {
        // The reward is stored before the question, so leaving the game at the prompt keeps it.
        storeCompletionReward();
        show(rateUsPanelShow, true);
        return;
    }
    stopEngineSound();
    stopLevelMusic();
    if (state::get(keys::Coins) >= kBikeGiftPrice && bikeOneOwned() == 0) {
        // No follow-up is scheduled on this path; showCompletePanelAfterGift does it once the
        // player has answered the pop-up.
        bikeOneGift();
        return;
    }
    if (level::challengeLevel() == levels::kChallengeLevels && state::get(keys::ChallengeModeFinished) == 0) {
        // Stored before the panel shows, so the congratulation comes up once and later completions
        // of the last challenge level go to the completion panel.
        state::set(keys::ChallengeModeFinished, 1);
        show(congoPanel, true);
        invoke("CloseCongratzzPanel", 6.0f);
    } else {
        complete_panel_coins_scenerio();
        show(LevelCompletepanel, true);
        setCompletePanelMode(!raceModeOpen());
        completeBannerCalls();
    }
    if (direct) {
        scheduleCompletedelay();
        Cameraget();
    } else {
        panelFollowUp();
        invoke("Cameraget", 0.1f);
    }
}

// The flag drives the panel's animator. Callers other than levelComplete pass the negation of
// raceModeOpen(), so it is true while race mode is still closed.
void GameManager::setCompletePanelMode(bool multiplayer) {
    if (GameObject* panel = LevelCompletepanel.get())
        if (Animator* anim = panel->getComponent<Animator>()) anim->setBool("Multiplayer", multiplayer);
}

void GameManager::completeBannerCalls() {
    levelads::CheckBanneerAvailablity();
    levelads::hideBannerRelatedToSize();
    levelads::showBannerTopRight(ads::AdPlacement::LevelComplete);
}

void GameManager::panelFollowUp() {
    // Completedelay leads to the ads and banners of the completion panel, so it is not scheduled
    // while one of these two pop-ups is in front.
    if (isShowing(EquipBikePopUp) || isShowing(congoPanel)) return;
    scheduleCompletedelay();
}

void GameManager::scheduleCompletedelay() {
    invoke("Completedelay", raceModeOpen() ? 0.1f : 2.8f);
}

// Sells bike 1 for kBikeGiftPrice without checking anything itself: callers must have made sure
// that the balance covers the price and that the bike is not owned. A balance of 95000 becomes
// 5000.
void GameManager::bikeOneGift() {
    // A completion follow-up that is already pending must not fire behind the pop-up.
    cancelInvoke("Completedelay");
    if (isShowing(LevelCompletepanel)) {
        if (Animator* anim = LevelCompletepanel->getComponent<Animator>()) anim->setEnabled(false);
        show(LevelCompletepanel, false);
    }
    state::set(keys::Coins, state::get(keys::Coins) - kBikeGiftPrice);
    Store::setInt(keys::bike(1), 1);
    show(EquipBikePopUp, true);
}

// Both answers to the gift pop-up end here. The bike is already owned by then, so equip decides
// just whether it also becomes the current one, in the shared static and in the stored state.
void GameManager::showCompletePanelAfterGift(bool equip) {
    if (equip) {
        shared::MenuManager::CurrentBike = 1;
        state::set(keys::BikeModels, 1);
    }
    show(EquipBikePopUp, false);
    // This run's reward is paid here, after the price of the bike was taken, so the total on the
    // panel reflects both.
    complete_panel_coins_scenerio();
    show(LevelCompletepanel, true);
    setCompletePanelMode(!raceModeOpen());
    completeBannerCalls();
    scheduleCompletedelay();
    invoke("Cameraget", 0.1f);
}

void GameManager::EquipBike() {
    showCompletePanelAfterGift(true);
}
void GameManager::EquipLater() {
    showCompletePanelAfterGift(false);
}

// Reached from the three answers to the rating prompt, or straight from completionDecision once
// RateusDone is 1. It repeats the resets of levelComplete and opens the panel without looking at
// the gift or the congratulation.
void GameManager::rateUsComplete() {
    show(rateUsPanelShow, false);
    invoke("PlayS", 0.1f);
    skipcount = 0;
    isFail = 0;
    stopEngineSound();
    show(LevelCompletepanel, true);
    setCompletePanelMode(!raceModeOpen());
    stopLevelMusic();
    recordProgress();
    scheduleCompletedelay();
    // The panel is already visible when its texts are filled. If the reward was stored before the
    // prompt, this call fills the labels without paying again.
    invoke("complete_panel_coins_scenerio", 0.1f);
    invoke("Cameraget", 0.1f);
    completeBannerCalls();
}

void GameManager::RateUsFunction() {
    show(rateUsPanelShow, false);
    state::set(keys::RateusDone, 1);
    guarded("open store page", [] { DeviceServices::current().openUrl(levellinks::kGameStorePage); });
    invoke("rateUsComplete", 0.1f);
}

void GameManager::YesEmailFunction() {
    show(rateUsPanelShow, false);
    state::set(keys::RateusDone, 1);
    invoke("rateUsComplete", 0.1f);
}

// Writing 0 keeps the question open, so the next rating level asks again, whereas the other two
// answers write 1.
void GameManager::RateUsLaterFunction() {
    show(rateUsPanelShow, false);
    state::set(keys::RateusDone, 0);
    invoke("rateUsComplete", 0.1f);
}

void GameManager::CloseCongratzzPanel() {
    show(congoPanel, false);
    show(LevelCompletepanel, true);
    complete_panel_coins_scenerio();
    setCompletePanelMode(!raceModeOpen());
    // If the panel is closed before its 6 seconds are up, the pending timed call would otherwise
    // run this a second time.
    cancelInvoke("CloseCongratzzPanel");
}

// Completes the level from the multiplayer congratulation, under the same guard as levelComplete,
// and hides that congratulation even when the guard blocks the rest.
void GameManager::CloseCongratzzMultiplayer() {
    if (!isShowing(LevelCompletepanel) && !isShowing(LevelFailedPanel)) {
        invoke("PlayS", 0.1f);
        skipcount = 0;
        isFail = 0;
        recordProgress();
        completionDecision(true);
    }
    show(congoPanelForMultiplayer, false);
}

void GameManager::Completedelay() {
    RandomGameIcon();
    // The first level is spared the completion ad.
    if (level::currentLevel() != 1) invoke("CallCompleteAd", 1.25f);
    RandomGameIcon();
    levelads::CheckBanneerAvailablity();
    invoke("InvokeRewAdChecker", 2.2f);
    if (Motorcycle_Controller* bike = motorcycle.get()) bike->OnFailAndCompleteHideExaust();
}

void GameManager::CallCompleteAd() {
    videoAd = true;
    levelads::_level_complete_ads();
}

void GameManager::Cameraget() {
    if (LevelManager* lm = LevelManager::inst.get())
        if (Camera* cam = lm->cam.get()) cam->farClipPlane = 25.0f;
}

void GameManager::PlayS() {
    if (LevelManager* lm = LevelManager::inst.get())
        if (AudioSource* praise = lm->GoodJobSound.get()) praise->play();
}

// The 2-star target sits a tenth below the 3-star one, so taken as a limit it could never be
// reached by a run that missed 3 stars. Two stars go to runs within the same margin above it.
float GameManager::twoStarLimit() const {
    // With targets of 60 and 54 seconds the margin is 6, so the limit is 66.
    return target_time_for_3_stars + (target_time_for_3_stars - target_time_for_2_stars);
}

int GameManager::starsOfRun() const {
    // Fractions of a second are dropped on both sides. With limits of 60 and 66, a run of 60.9
    // still earns 3 stars, 66.9 earns 2 and 67.0 earns 1. No run gets 0.
    const int whole = static_cast<int>(currentTimer);
    if (whole <= static_cast<int>(target_time_for_3_stars)) return 3;
    if (whole <= static_cast<int>(twoStarLimit())) return 2;
    return 1;
}

int GameManager::baseRewardOfRun() const {
    // Free-ride and challenge levels both count from entry 0, while race level 1 starts at entry
    // 40. An index outside LeveL_Reward pays 0 instead of reading past the list.
    const int rewardIndex = level::isFreeRide()    ? level::currentLevel() - 1
                            : level::isChallenge() ? level::challengeLevel() - 1
                                                   : level::raceLevel() + 39;
    return rewardIndex >= 0 && rewardIndex < static_cast<int>(LeveL_Reward.size()) ? LeveL_Reward[rewardIndex]
                                                                                   : 0;
}

int GameManager::coinsOfRun(int stars) const {
    // A base of 500 with 2 front flips, 1 back flip and 3 stars gives 500 + 200 + 100 + 450 =
    // 1250.
    return baseRewardOfRun() + 100 * front_flips + 100 * back_flips + 150 * stars;
}

void GameManager::storeCompletionReward() {
    if (completionRewardStored_) return;
    // Raised before anything is paid, so later calls from the prompt, gift or panel routes return
    // above without adding stars or coins.
    completionRewardStored_ = true;
    star = starsOfRun();
    levels::recordStars(levels::runningMode(), level::levelInMode(), star);
    state::set(keys::Coins, state::get(keys::Coins) + coinsOfRun(star));
}

// Fills the panel from the run's timer and flip counts, schedules the matching star display and
// makes sure the reward is stored. It may run after the reward was paid, because the labels are
// computed afresh and not taken from what was stored.
void GameManager::complete_panel_coins_scenerio() {
    const float t = currentTimer;
    const char* display = nullptr;
    star = starsOfRun();
    if (star == 3) {
        setText(starTextNeededText, " You Have Earned 3 Stars ");
        display = "Stars3AnimationAndTime";
    } else if (star == 2) {
        setText(starTextNeededText,
                text::concat("Time for 3 Stars: ", clockText(target_time_for_3_stars, ":")));
        display = "Stars2AnimationAndTime";
    } else {
        // Shows the limit that starsOfRun applies, not target_time_for_2_stars, which is a faster
        // time.
        setText(starTextNeededText, text::concat("Time for 2 Stars: ", clockText(twoStarLimit(), ":")));
        display = "Stars1Animation";
    }
    // display holds a method name, so renaming one of the three star methods means changing its
    // string here too.
    invoke(display, raceModeOpen() ? 1.0f : 4.0f);

    const int inMode = level::levelInMode();
    setText(completeNumberText, text::toString(inMode));

    setText(frontFlipText, text::toString(front_flips));
    setText(backFlipText, text::toString(back_flips));
    setText(totalTimeText, clockText(t, ":"));

    const int base = baseRewardOfRun();
    AudioSource* coinSound = LevelManager::inst ? LevelManager::inst->CoinSound.get() : nullptr;
    setText(completeCoinsText, text::toString(base));
    if (coinSound) coinSound->play();
    setText(backFlipCoinsText, text::toString(100 * back_flips));
    setText(frontFlipCoinsText, text::toString(100 * front_flips));
    setText(totalTimeCoinsText, text::toString(150 * star));
    if (doubleCoinText.size() > 2) setText(doubleCoinText[2], text::toString(star));
    const int total = coinsOfRun(star);
    setText(totalText, text::toString(total));

    // Must come before the balance is read for TotalCoinsText, or the label would lack this run's
    // coins.
    storeCompletionReward();
    if (coinSound) coinSound->stop();
    setText(TotalCoinsText, text::toString(state::get(keys::Coins)));

    if (Label* totalLabel = totalText.get())
        if (GameObject* row = totalLabel->gameObject().parentObject();
            row && row->transform().childCount() > 0)
            row->transform().child(0).gameObject().setActive(true);
    // The first two labels advertise the doubled total; the third, filled above, holds the star
    // count.
    for (size_t i = 0; i < 2 && i < doubleCoinText.size(); ++i)
        setText(doubleCoinText[i], text::toString(2 * total));
}

namespace {
// One row of the star display: the counts handed to the lit and blank effects, and the positions
// in offStar to show and to hide.
struct StarDisplay {
    int lit;
    bool blankShown;
    int blank;
    std::vector<int> offShown;
    std::vector<int> offHidden;
};

void setStarFx(const Ref<GameObject>& holder, bool shown, int count) {
    GameObject* o = holder.get();
    if (!o) return;
    // The count is handed over even when the holder is being hidden.
    o->setActive(shown);
    if (auto* fx = o->getComponent<starFxController>()) {
        fx->ea = count;
        fx->isEnd = false;
    }
}
}  // namespace

void GameManager::showStars(int lit) {
    static const StarDisplay displays[3] = {
        {1, true, 2, {3, 1, 2}, {0}},
        {2, true, 1, {4, 2}, {0, 1}},
        {3, false, 0, {5}, {0, 1, 2}},
    };
    // lit must be 1 to 3, as it picks the row without a check; starsOfRun keeps to that range.
    const StarDisplay& d = displays[lit - 1];
    setStarFx(starfx, true, d.lit);
    setStarFx(blankStarFX, d.blankShown, d.blank);
    for (int i : d.offShown)
        if (i < static_cast<int>(offStar.size())) show(offStar[i], true);
    for (int i : d.offHidden)
        if (i < static_cast<int>(offStar.size())) show(offStar[i], false);
}

void GameManager::Stars3AnimationAndTime() {
    showStars(3);
}
void GameManager::Stars2AnimationAndTime() {
    showStars(2);
}
void GameManager::Stars1Animation() {
    showStars(1);
}

void GameManager::CashDoublerPaanaal() {
    doubleCashAd = false;
    const std::optional<int32_t> shown = totalText ? text::parseInt(totalText->text) : std::nullopt;
    if (!shown) return;  // the panel shows a number; anything else pays nothing
    // The run's total was paid when the panel was filled, so adding it once more doubles it. A
    // shown 1250 adds 1250 and the label changes to 2500.
    state::set(keys::Coins, state::get(keys::Coins) + *shown);
    setText(totalText, text::toString(2 * *shown));
    show(cashDoubler, false);
}

void GameManager::AnimateCoins() {
    if (LevelManager* lm = LevelManager::inst.get()) show(lm->Physics_Coins, true);
}
void GameManager::AnimateCoins1() {
    if (LevelManager* lm = LevelManager::inst.get()) show(lm->Physics_Coins1, true);
}
void GameManager::AnimateCoins2() {
    if (LevelManager* lm = LevelManager::inst.get()) show(lm->Physics_Coins2, true);
}

// Restores full light and the main camera before completing, so the panel does not open over a
// darkened or switched-off view.
void GameManager::Load_Complete() {
    if (GameObject* sun = GameObject::find("Directional Light"))
        if (Light* light = sun->getComponent<Light>()) light->intensity = 1.0f;
    if (LevelManager* lm = LevelManager::inst.get()) show(lm->mainCamera, true);
    levelComplete();
}

void GameManager::MissOutCashDoubler() {}
void GameManager::InvokeRewAdChecker() {}

}  // namespace rf

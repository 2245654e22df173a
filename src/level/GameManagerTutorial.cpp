// GameManager: the step tutorial of the first level. A tutorial trigger freezes the game and
// shows the card for the first control not yet taught (throttle, brake, balance, jump); the game
// goes on once the player uses that control. While a step waits, only its control works among the
// driving buttons, but the back key and the pause button always do: pausing hides the card and
// resuming brings it back, still frozen.
#include "level/GameManagerTutorial.h"

#include <cmath>

#include "level/GameManager.h"
#include "level/LevelNumbers.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Keys.h"

namespace rf {

namespace {

using MC = Motorcycle_Controller;

// How far the device (or the lean keys standing in for it) must tip to count as balancing.
constexpr float kTaughtTilt = 0.5f;

GameObject* childOf(GameObject* o, size_t index) {
    if (!o || o->transform().children().size() <= index) return nullptr;
    return o->transform().children()[index].get();
}

}  // namespace

namespace tutorial {

Step firstUntaught() {
    if (!MC::isAccelerateTurorial) return Step::Throttle;
    if (!MC::isBrakeTurorial) return Step::Brake;
    if (!MC::isLeftRightTurorial) return Step::Balance;
    if (!MC::isJumpTurorial) return Step::Jump;
    return Step::None;
}

void markTaught(Step step) {
    switch (step) {
        case Step::Throttle:
            MC::isAccelerateTurorial = true;
            break;
        case Step::Brake:
            MC::isBrakeTurorial = true;
            break;
        case Step::Balance:
            MC::isLeftRightTurorial = true;
            break;
        case Step::Jump:
            MC::isJumpTurorial = true;
            break;
        case Step::None:
            break;
    }
}

const char* instruction(Step step, bool tiltControl) {
    switch (step) {
        case Step::Throttle:
            return "Press Throttle";
        case Step::Brake:
            return "Press Brake";
        case Step::Balance:
            return tiltControl ? "Tilt to Balance" : "Press Left / Right to Balance";
        case Step::Jump:
            return "Press Jump";
        case Step::None:
            break;
    }
    return "";
}

const char* badgeName(Step step) {
    switch (step) {
        case Step::Throttle:
            return "ThrottleIcon";
        case Step::Brake:
            return "BrakeIcon";
        case Step::Balance:
            return "BalanceIcon";
        case Step::Jump:
            return "JumpIcon";
        case Step::None:
            break;
    }
    return "";
}

const char* handBool(Step step) {
    switch (step) {
        case Step::Throttle:
            return "throttle";
        case Step::Brake:
            return "brake";
        case Step::Balance:
            return "tilt";
        case Step::Jump:
            return "jump";
        case Step::None:
            break;
    }
    return "";
}

}  // namespace tutorial

using tutorial::Step;

void GameManager::tutorialFunction(bool isTutorial) {
    if (!isTutorialInProgress) return;
    if (isTutorial)
        openTutorialStep();
    else
        closeTutorialStep();
}

void GameManager::openTutorialStep() {
    // A player who has been through every step once is not stopped again.
    if (state::get(keys::TutorialRace_level1) == 1) {
        isTutorialInProgress = false;
        return;
    }
    const Step step = tutorial::firstUntaught();
    if (step == Step::None) {
        // Nothing left to teach: freezing now would leave the player with no way on.
        isTutorialInProgress = false;
        return;
    }
    const bool tilt = state::get(keys::control) == 1;
    show(tutorialScreen, true);
    GameObject* card = childOf(tutorialScreen.get(), 0);
    if (GameObject* text = childOf(card, 0))
        if (Label* label = text->getComponent<Label>()) label->text = tutorial::instruction(step, tilt);
    // The card shows the taught button's badge beside its line.
    if (card)
        for (Step s : {Step::Throttle, Step::Brake, Step::Balance, Step::Jump})
            if (Transform* badge = card->transform().find(tutorial::badgeName(s)))
                badge->gameObject().setActive(s == step);
    GameObject* hand = childOf(tutorialScreen.get(), 1);
    GameObject* tiltHint = childOf(tutorialScreen.get(), 2);
    const bool showHand = !(step == Step::Balance && tilt);
    if (hand) {
        hand->setActive(showHand);
        if (Animator* anim = hand->getComponent<Animator>())
            for (Step s : {Step::Throttle, Step::Brake, Step::Balance, Step::Jump})
                anim->setBool(tutorial::handBool(s), s == step && showHand);
    }
    if (tiltHint) tiltHint->setActive(!showHand);

    switch (step) {
        case Step::Throttle:
            show(throttleButton, true);
            break;
        case Step::Brake:
            show(brakeButton, true);
            throttleTakesTouches_ = false;
            break;
        case Step::Balance:
            if (!tilt) show(leftRightButton, true);
            throttleTakesTouches_ = brakeTakesTouches_ = false;
            break;
        case Step::Jump:
            show(jumpButton, true);
            throttleTakesTouches_ = brakeTakesTouches_ = leanTakesTouches_ = false;
            break;
        case Step::None:
            break;
    }
    openStep_ = step;
    freezeForTutorial();
}

void GameManager::closeTutorialStep() {
    const Step step = tutorial::firstUntaught();
    tutorial::markTaught(step);
    switch (step) {
        case Step::Brake:
            throttleTakesTouches_ = true;
            break;
        case Step::Balance:
            throttleTakesTouches_ = brakeTakesTouches_ = true;
            break;
        case Step::Jump:
            throttleTakesTouches_ = brakeTakesTouches_ = leanTakesTouches_ = true;
            if (level::currentLevel() == 1) state::set(keys::TutorialRace_level1, 1);
            break;
        default:
            break;
    }
    openStep_ = Step::None;
    unfreezeForTutorial();
    show(tutorialScreen, false);
    isTutorialInProgress = false;
}

void GameManager::tutorialControlUsed(Step control) {
    if (isTutorialInProgress && openStep_ != Step::None && openStep_ == control) tutorialFunction(false);
}

void GameManager::watchTutorialStep() {
    if (!isTutorialInProgress || openStep_ != Step::Balance) return;
    if (state::get(keys::control) != 1) return;
    if (std::abs(Input::current().tiltX()) >= kTaughtTilt) tutorialControlUsed(Step::Balance);
}

bool GameManager::takesPress(Step control) const {
    switch (control) {
        case Step::Throttle:
            return throttleTakesTouches_;
        case Step::Brake:
            return brakeTakesTouches_;
        case Step::Balance:
            return leanTakesTouches_;
        default:
            return true;
    }
}

void GameManager::freezeForTutorial() {
    tutorialFreeze_ = true;
    Time::setTimeScale(0.0f);
}

void GameManager::unfreezeForTutorial() {
    tutorialFreeze_ = false;
    Time::setTimeScale(1.0f);
}

void GameManager::tutorialPaused() {
    // The pause panel sits under the tutorial cards: they step aside while it shows.
    if (!tutorialFreeze_) return;
    for (const Ref<GameObject>* card : {&tutorialScreen, &trainingLevelThreee, &brakeTrainingLevelSeven})
        if (isShowing(*card)) {
            show(*card, false);
            hiddenByPause_.push_back(*card);
        }
}

void GameManager::tutorialResumed() {
    for (const Ref<GameObject>& card : hiddenByPause_) show(card, true);
    hiddenByPause_.clear();
    if (tutorialFreeze_) Time::setTimeScale(0.0f);
}

void GameManager::DisableTutoraialObjects_Level_1() {
    setInteractable({&jumpButton, &rightButton, &leftButton, &brakeButton, &pauseButton, &throttleButton},
                    true);
}

void GameManager::GameManagerTutorialEnable() {
    if (objects.empty()) return;
    if (GameObject* first = objects.front().get())
        if (GameObject* parent = first->parentObject())
            if (Animator* anim = parent->getComponent<Animator>()) anim->setEnabled(true);
    for (const Ref<GameObject>& o : objects) show(o, true);
}

}  // namespace rf

// GameManager: the held-button trainings. In level 2 the game freezes whenever the player lets
// go of the throttle inside the training stretch, and goes on when it is pressed again; the
// first ride through the stretch to its end stores "TutorialRace" and the training never shows
// again. In level 7 the brake training freezes the game whenever the brake is let go on the steep
// quay. While a training card shows, only its button works among the driving buttons.
#include "level/GameManager.h"
#include "level/LevelNumbers.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "state/Keys.h"

namespace rf {

void GameManager::setInteractable(std::initializer_list<const Ref<GameObject>*> buttons, bool interactable) {
    for (const Ref<GameObject>* b : buttons)
        if (GameObject* o = b->get())
            if (Button* button = o->getComponent<Button>()) button->interactable = interactable;
}

void GameManager::EnableTutoraialObjects() {
    show(trainingLevelThreee, true);
    setInteractable({&jumpButton, &rightButton, &leftButton, &brakeButton, &pauseButton}, false);
    // The card's animation plays its second look once the first freeze is over.
    if (GameObject* card = trainingLevelThreee.get())
        if (!card->transform().children().empty())
            if (Animator* anim = card->transform().children()[0]->getComponent<Animator>())
                anim->setEnabled(true);
}

void GameManager::DisableTutoraialObjects() {
    state::set(keys::TutorialRace, 1);
    setThrottleTrainingDone(true);
    setInteractable({&jumpButton, &rightButton, &leftButton, &brakeButton, &pauseButton}, true);
    show(trainingLevelThreee, false);
    // The end of the stretch may come while the card holds the game.
    if (tutorialFreeze_) unfreezeForTutorial();
}

void GameManager::EnableBrakeTutorialControls() {
    if (!isShowing(brakeTrainingLevelSeven)) show(brakeTrainingLevelSeven, true);
    setInteractable({&jumpButton, &rightButton, &leftButton, &throttleButton, &pauseButton}, false);
    setInteractable({&brakeButton}, true);
}

void GameManager::DisableBrakeTutorialControls() {
    show(brakeTrainingLevelSeven, false);
    setInteractable({&jumpButton, &rightButton, &leftButton, &brakeButton, &pauseButton, &throttleButton},
                    true);
    tutorialFreeze_ = false;
}

void GameManager::evaluateThrottleTraining(bool forward) {
    if (level::currentLevel() != 2 || shared::disableTutorial::is3rdLevelTut ||
        state::get(keys::TutorialRace) == 1)
        return;
    if (forward) {
        show(trainingLevelThreee, false);
        unfreezeForTutorial();
        shared::HideGameObjectAnimation::isTutorialSecond = true;
    } else if (shared::hideGameObject::isTutorialTrigger) {
        show(trainingLevelThreee, true);
        freezeForTutorial();
        shared::HideGameObjectAnimation::isTutorialSecond = true;
    }
}

void GameManager::evaluateBrakeTraining(bool brake) {
    if (shared::BrakeTutorialEnable::isBrakeTutorialEnable) {
        shared::HideGameObjectAnimation::isTutorialSecond = true;
        if (brake) {
            show(brakeTrainingLevelSeven, false);
        } else {
            EnableBrakeTutorialControls();
            freezeForTutorial();
            return;
        }
    }
    // Pressing the brake is what lets the frozen training go on.
    unfreezeForTutorial();
}

void GameManager::setThrottleTrainingDone(bool done) {
    shared::disableTutorial::is3rdLevelTut = done;
}

void GameManager::setInThrottleTrainingStretch(bool inside) {
    shared::hideGameObject::isTutorialTrigger = inside;
}

void GameManager::clearInAirTutorial() {
    shared::TutorialInAirLevel3Enabled::isInAir = false;
}

}  // namespace rf

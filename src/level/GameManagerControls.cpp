// GameManager: the held on-screen driving buttons and the control scheme.
#include "level/GameManager.h"
#include "level/LevelNumbers.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Keys.h"

namespace rf {

// Turns presses and releases of the on-screen buttons into held flags, and stores the chosen
// control scheme. A press passes takesPress first and is then reported to the tutorial, while a
// release skips both, so no control can stay stuck behind a tutorial card. Throttle and brake also
// feed the training checks.
void GameManager::isThrottledefine(bool forward) {
    // A tutorial card waiting for another control lets go but takes no new press.
    if (forward && !takesPress(tutorial::Step::Throttle)) return;
    if (forward) tutorialControlUsed(tutorial::Step::Throttle);
    // The free-ride clock starts with the first throttle press.
    if (forward) isCompleted = false;
    isThrottleforward = forward;
    if (Animator* race = RaceAnimator.get()) race->setBool("forward", forward);
    evaluateThrottleTraining(forward);
}

void GameManager::isbrakedefine(bool brake) {
    if (brake && !takesPress(tutorial::Step::Brake)) return;
    if (brake) tutorialControlUsed(tutorial::Step::Brake);
    isBrakebackward = brake;
    // Brake training belongs to level 7, and it hears of releases as well as presses.
    if (level::currentLevel() == 7) evaluateBrakeTraining(brake);
}

// Left and right share the Balance step, so either one satisfies it. Neither clears the other, so
// both flags can be held together.
void GameManager::isLeftdefine(bool left) {
    if (left && !takesPress(tutorial::Step::Balance)) return;
    if (left) tutorialControlUsed(tutorial::Step::Balance);
    isleftside = left;
}
void GameManager::isrightdefine(bool right) {
    if (right && !takesPress(tutorial::Step::Balance)) return;
    if (right) tutorialControlUsed(tutorial::Step::Balance);
    isRightside = right;
}

// Kept apart from the player's flag, and free of tutorial and training checks.
void GameManager::isThrottledefineForAI(bool forward) {
    isThrottleforwardAI = forward;
}

void GameManager::ClickButtonLeft() {
    if (GameObject* b = leftButton.get())
        if (Button* button = b->getComponent<Button>()) button->onClick.invoke(button->Component::describe());
}

void GameManager::select_a_control(int control) {
    // Stored first, because currentControl() is given no value. The time scale returns to 1 last,
    // once the panel is gone.
    state::set(keys::control, control);
    if (Motorcycle_Controller* bike = motorcycle.get()) bike->currentControl();
    show(controlPanel, false);
    Time::setTimeScale(1.0f);
}

void GameManager::toggleControlScheme() {
    // Swaps 0 and 1, and relies on the stored value being one of them; a 2 would become -1.
    state::set(keys::control, 1 - state::get(keys::control));
    if (Motorcycle_Controller* bike = motorcycle.get()) bike->currentControl();
}

}  // namespace rf

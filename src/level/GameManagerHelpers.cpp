// GameManager: small helpers shared by the level's operations.
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Label.h"
#include "riding/Motorcycle_Controller.h"

namespace rf {

// Small building blocks for the other operations, which let callers skip their own null checks. A
// reference that resolves to nothing makes a query answer false or null and an action do nothing.
// The panel queries build on isShowing, and the fail panel is reached by child position through
// failSection.
bool GameManager::isShowing(const Ref<GameObject>& object) const {
    GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

void GameManager::show(const Ref<GameObject>& object, bool on) {
    // Sets the object's own switch, whereas isShowing looks at the whole parent chain. An object
    // switched on under a hidden parent still counts as not showing.
    if (GameObject* o = object.get()) o->setActive(on);
}

void GameManager::playButtonSound() {
    if (LevelManager* lm = LevelManager::inst.get())
        if (AudioSource* click = lm->buttonsound.get()) click->play();
}

void GameManager::stopEngineSound() {
    if (Motorcycle_Controller* bike = motorcycle.get())
        if (AudioSource* engine = bike->audioSource.get()) engine->stop();
}

void GameManager::stopLevelMusic() {
    if (LevelManager* lm = LevelManager::inst.get())
        if (AudioSource* music = lm->gamePlayeAudio.get()) music->stop();
}

// Writes the four held flags directly, past the tutorial and training checks of the button
// handlers.
void GameManager::setControlFlags(bool on) {
    isThrottleforward = on;
    isBrakebackward = on;
    isleftside = on;
    isRightside = on;
}

AudioSource* GameManager::clockSound() const {
    Label* clock = currentTimeText.get();
    // The sound sits on the clock label's own object, while the animator below sits on its parent.
    return clock ? clock->gameObject().getComponent<AudioSource>() : nullptr;
}

Animator* GameManager::clockAnimator() const {
    Label* clock = currentTimeText.get();
    GameObject* frame = clock ? clock->gameObject().parentObject() : nullptr;
    return frame ? frame->getComponent<Animator>() : nullptr;
}

// The clock's resting look: a white label on its frame as designed. The frame is a shape tinted
// by its colour, so painting it white as well would hide the white label behind it.
void GameManager::paintClockWhite() {
    constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    if (Label* clock = currentTimeText.get()) clock->color = kWhite;
}

bool GameManager::pauseCompleteOrFailShowing() const {
    return isShowing(LevelPausePanel) || isShowing(LevelCompletepanel) || isShowing(LevelFailedPanel);
}

// index is the position among the panel's children, so reordering them changes which section every
// caller gets.
GameObject* GameManager::failSection(int index) const {
    GameObject* panel = LevelFailedPanel.get();
    // The negative test must come before the cast, which would turn -1 into a huge unsigned
    // number.
    if (!panel || index < 0 || static_cast<size_t>(index) >= panel->transform().childCount()) return nullptr;
    return &panel->transform().child(index).gameObject();
}

void GameManager::showFailSection(int index, bool on) const {
    if (GameObject* section = failSection(index)) section->setActive(on);
}

}  // namespace rf

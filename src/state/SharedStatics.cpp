// The shared statics, their program-start values and their resets.
#include "state/SharedStatics.h"

#include "platform/core/Component.h"
#include "state/Statics.h"

namespace rf::shared {

// Each starting value stands twice, here and in the owner's resetStatics. Change both together, or
// a run after a reset starts differently from a fresh process.
Ref<rf::MenuManager> MenuManager::instance;
int MenuManager::CurrentLevel = 0;
int MenuManager::CurrentLevelSecondMode = 0;
int MenuManager::CurrentLevelThirdMode = 0;
int MenuManager::bikeindex = 0;
int MenuManager::CurrentBike = 0;
bool MenuManager::musiconoff = true;
bool MenuManager::soundonoff = true;
bool MenuManager::idDontComeAgain = false;

void MenuManager::resetStatics() {
    instance.reset();
    CurrentLevel = 0;
    CurrentLevelSecondMode = 0;
    CurrentLevelThirdMode = 0;
    bikeindex = 0;
    CurrentBike = 0;
    musiconoff = true;
    soundonoff = true;
    idDontComeAgain = false;
}

Ref<rf::GameManager> GameManager::instance;
float GameManager::currentTimer = 0.0f;
bool GameManager::isRespawn = false;
Vec3 GameManager::lastPointPosition = Vec3(0.0f, 0.0f, 0.0f);
// Not every start value is zero: this one is 2 and star is 3, so clearing the struct to zeros
// would not be a reset.
int GameManager::ischance = 2;
int GameManager::jungleFreeRevive = 0;
int GameManager::isFail = 0;
int GameManager::skipcount = 0;
int GameManager::star = 3;
bool GameManager::fromGameManager = false;
bool GameManager::upgrade = false;
bool GameManager::isMoodSelection = false;

void GameManager::resetStatics() {
    instance.reset();
    currentTimer = 0.0f;
    isRespawn = false;
    lastPointPosition = Vec3(0.0f, 0.0f, 0.0f);
    ischance = 2;
    jungleFreeRevive = 0;
    isFail = 0;
    skipcount = 0;
    star = 3;
    fromGameManager = false;
    // Covers upgrade and isMoodSelection, which is why they are not listed above.
    resetLevelFlags();
}

// Leaves the respawn state, revive chances and counters alone, so it can run at the start of a
// level without losing what a reload must keep. A flag added here is also cleared by the full
// reset.
void GameManager::resetLevelFlags() {
    upgrade = false;
    isMoodSelection = false;
}

Ref<rf::Motorcycle_Controller> Motorcycle_Controller::instance;
bool Motorcycle_Controller::crash = false;
bool Motorcycle_Controller::crashed = false;
bool Motorcycle_Controller::isControllable = true;
bool Motorcycle_Controller::isAccelerateTurorial = false;
bool Motorcycle_Controller::isBrakeTurorial = false;
bool Motorcycle_Controller::isLeftRightTurorial = false;
bool Motorcycle_Controller::isJumpTurorial = false;

void Motorcycle_Controller::resetStatics() {
    instance.reset();
    crash = false;
    crashed = false;
    // The one flag of this struct that goes back to true; with false the controls would not act on
    // the bike.
    isControllable = true;
    isAccelerateTurorial = false;
    isBrakeTurorial = false;
    isLeftRightTurorial = false;
    isJumpTurorial = false;
}

bool BodyTrigger::finish = false;
Ref<rf::BodyTrigger> BodyTrigger::ins;

void BodyTrigger::resetStatics() {
    finish = false;
    ins.reset();
}

Ref<rf::Checkpoint> Checkpoint::inst;
int Checkpoint::lastCheckPoint = 0;

void Checkpoint::resetStatics() {
    inst.reset();
    lastCheckPoint = 0;
}

// Both wheels start as touching, so code that reads these before a contact handler has written
// them sees a bike on the ground.
bool collide::isFrontWheel = true;
bool collide::isrearWheel = true;

void collide::resetStatics() {
    isFrontWheel = true;
    isrearWheel = true;
}

bool AnimationSpeedUp::isSpeedUp = false;

void AnimationSpeedUp::resetStatics() {
    isSpeedUp = false;
}

bool Motorcycle_Controller_AI::isControllable = true;
// A negative start value cannot be mistaken for a game time, whereas 0.0 could be one.
double Motorcycle_Controller_AI::finishedAt = -1.0;

void Motorcycle_Controller_AI::resetStatics() {
    isControllable = true;
    finishedAt = -1.0;
}

// Held as the base class Behaviour, so the see-saw's own type need not be known here.
Ref<Behaviour> EnableSeeSaw::ins;

void EnableSeeSaw::resetStatics() {
    ins.reset();
}

bool disableTutorial::is3rdLevelTut = false;
void disableTutorial::resetStatics() {
    is3rdLevelTut = false;
}
bool hideGameObject::isTutorialTrigger = false;
void hideGameObject::resetStatics() {
    isTutorialTrigger = false;
}
bool BrakeTutorialEnable::isBrakeTutorialEnable = false;
void BrakeTutorialEnable::resetStatics() {
    isBrakeTutorialEnable = false;
}
bool HideGameObjectAnimation::isTutorialSecond = false;
void HideGameObjectAnimation::resetStatics() {
    isTutorialSecond = false;
}
bool TutorialInAirLevel3Enabled::isInAir = false;
void TutorialInAirLevel3Enabled::resetStatics() {
    isInAir = false;
}

namespace {
// The null is a constant initialiser, set before any dynamic initialisation, so a source installed
// by another file's static initialiser is not overwritten.
int (*g_versionCodeSource)() = nullptr;
}

// Asks the source on each call and caches nothing, so the result can change while the game runs.
// Without a source it is 67.
int versionCode() {
    return g_versionCodeSource ? g_versionCodeSource() : kDesignedVersionCode;
}

// Replaces the earlier source; null brings back the designed code. The resets in this file leave
// the source in place.
void setVersionCodeSource(int (*source)()) {
    g_versionCodeSource = source;
}

}  // namespace rf::shared

// These lines stand outside the namespaces, so the functions need their full names. The first
// argument is turned into a string and pasted into a constant's name, so it must be a plain
// identifier, without a scope. Within this file the constants are initialised from top to bottom,
// after the statics above, and the resets are registered in that same order.
RF_REGISTER_STATICS_RESET(MenuManager, &rf::shared::MenuManager::resetStatics)
RF_REGISTER_STATICS_RESET(GameManager, &rf::shared::GameManager::resetStatics)
RF_REGISTER_STATICS_RESET(Motorcycle_Controller, &rf::shared::Motorcycle_Controller::resetStatics)
RF_REGISTER_STATICS_RESET(BodyTrigger, &rf::shared::BodyTrigger::resetStatics)
RF_REGISTER_STATICS_RESET(Checkpoint, &rf::shared::Checkpoint::resetStatics)
RF_REGISTER_STATICS_RESET(collide, &rf::shared::collide::resetStatics)
RF_REGISTER_STATICS_RESET(AnimationSpeedUp, &rf::shared::AnimationSpeedUp::resetStatics)
RF_REGISTER_STATICS_RESET(Motorcycle_Controller_AI, &rf::shared::Motorcycle_Controller_AI::resetStatics)
RF_REGISTER_STATICS_RESET(EnableSeeSaw, &rf::shared::EnableSeeSaw::resetStatics)
RF_REGISTER_STATICS_RESET(disableTutorial, &rf::shared::disableTutorial::resetStatics)
RF_REGISTER_STATICS_RESET(hideGameObject, &rf::shared::hideGameObject::resetStatics)
RF_REGISTER_STATICS_RESET(BrakeTutorialEnable, &rf::shared::BrakeTutorialEnable::resetStatics)
RF_REGISTER_STATICS_RESET(HideGameObjectAnimation, &rf::shared::HideGameObjectAnimation::resetStatics)
RF_REGISTER_STATICS_RESET(TutorialInAirLevel3Enabled, &rf::shared::TutorialInAirLevel3Enabled::resetStatics)

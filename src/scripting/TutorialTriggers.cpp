#include "scripting/TutorialTriggers.h"

#include "level/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "riding/BodyTrigger.h"
#include "riding/Motorcycle_Controller.h"
#include "scripting/LevelConditions.h"
#include "state/Keys.h"
#include "state/Statics.h"

namespace rf {

namespace {

void setFeel(Rigidbody* body, BikeFeel feel) {
    if (!body) return;
    body->setDrag(feel.drag);
    body->setAngularDrag(feel.angularDrag);
    body->setMass(feel.mass);
}

Ref<Rigidbody> playerBody() {
    Motorcycle_Controller* bike = Motorcycle_Controller::instance.get();
    return bike ? bike->body : Ref<Rigidbody>();
}

// The bike's root and its body both carry the tag "Player"; the body is the one with physics.
Ref<Rigidbody> bodyTaggedPlayer() {
    for (GameObject* player : GameObject::findGameObjectsWithTag("Player"))
        if (Rigidbody* body = player->getComponent<Rigidbody>()) return body->refAs<Rigidbody>();
    return {};
}

// Opens the step tutorial's next step, which stops the game until its control is used; with
// nothing left to teach the level does not stop.
void openNextStep(GameManager& gm) {
    gm.startTutorialStep();
    gm.tutorialFunction(true);
}

}  // namespace

// The driving buttons let a training's stop go only in its own level (the throttle in level 2,
// the brake in level 7): anywhere else a training would stop the game for good, so it stays off.
constexpr int kThrottleTrainingLevel = 2;
constexpr int kBrakeTrainingLevel = 7;

void EnableTutorials1stLevel::begin() {
    if (state::get(keys::TutorialRace_level1) != 0) retire();
}

void EnableTutorials1stLevel::act(GameObject&, uint8_t) {
    GameManager& gm = level();
    gm.EnableTutoraialObjects();
    openNextStep(gm);
}

void EnableTutorials3rdLevel::begin() {
    if (state::get(keys::TutorialRace) != 0 || !scripting::playingLevel(kThrottleTrainingLevel)) retire();
}

void EnableTutorials3rdLevel::act(GameObject&, uint8_t) {
    GameManager& gm = level();
    gm.EnableTutoraialObjects();
    // The stretch where letting go stops the game starts here.
    if (auto* stretch = gameObject().getComponent<hideGameObject>()) stretch->setTrueeee();
    gm.freezeForTutorial();
}

void disableTutorial::begin() {
    is3rdLevelTut = false;
}

void disableTutorial::act(GameObject&, uint8_t) {
    is3rdLevelTut = true;
    level().DisableTutoraialObjects();
}

void hideGameObject::begin() {
    isTutorialTrigger = false;
}

void hideGameObject::setTrueeee() {
    isTutorialTrigger = true;
}

void hideGameObject::EnableTutorialButtons() {
    isTutorialTrigger = true;
    level().GameManagerTutorialEnable();
}

void hideGameObject::describe(TypeBuilder<hideGameObject>& t) {
    t.method("setTrueeee", &hideGameObject::setTrueeee)
        .method("EnableTutorialButtons", &hideGameObject::EnableTutorialButtons);
}

Ref<HideGameObjectAnimation> HideGameObjectAnimation::ins;

void HideGameObjectAnimation::resetStatics() {
    ins.reset();
}
RF_REGISTER_STATICS_RESET(HideGameObjectAnimation, &HideGameObjectAnimation::resetStatics)

void HideGameObjectAnimation::begin() {
    ins = refAs<HideGameObjectAnimation>();
    Animator* own = gameObject().getComponent<Animator>();
    anim = own ? own->refAs<Animator>() : Ref<Animator>();
}

void HideGameObjectAnimation::Update() {
    if (Animator* a = anim.get()) a->setBool("isSecond", shared::HideGameObjectAnimation::isTutorialSecond);
}

void HideGameObjectAnimation::describe(TypeBuilder<HideGameObjectAnimation>& t) {
    t.field("anim", &HideGameObjectAnimation::anim)
        .field("isRaceTutorial", &HideGameObjectAnimation::isRaceTutorial)
        .field("isBrakeTutorial", &HideGameObjectAnimation::isBrakeTutorial);
}

void TutorialInAirLevel3Enabled::begin() {
    isInAir = false;
    if (state::get(keys::TutorialLeftRight) != 0) retire();
}

void TutorialInAirLevel3Enabled::act(GameObject&, uint8_t) {
    isInAir = true;
    // Stored when the zone is reached, so a crash before it does not use it up. No control is
    // taught in the air that could end a stop here, so the game rides on.
    state::set(keys::TutorialLeftRight, 1);
}

void BrakeTutorialEnable::begin() {
    isBrakeTutorialEnable = false;
    const bool seen = state::get(keys::TutorialBrake) != 0 || !scripting::playingLevel(kBrakeTrainingLevel);
    for (const Ref<GameObject>& h : hurdles)
        if (GameObject* o = h.get()) o->setActive(!seen);
    if (seen) {
        retire();
        return;
    }
    body = bodyTaggedPlayer();
}

void BrakeTutorialEnable::act(GameObject&, uint8_t) {
    GameManager& gm = level();
    // Stored when the training is reached, so a crash before it does not use it up.
    state::set(keys::TutorialBrake, 1);
    gm.EnableBrakeTutorialControls();
    isBrakeTutorialEnable = true;
    if (BodyTrigger* rider = BodyTrigger::ins.get()) rider->Level8DownTraining();
    if (!body) body = playerBody();
    setFeel(body.get(), kBrakeTrainingFeel);
    gm.freezeForTutorial();
}

void BrakeTutorialEnable::describe(TypeBuilder<BrakeTutorialEnable>& t) {
    t.field("hurdles", &BrakeTutorialEnable::hurdles).field("body", &BrakeTutorialEnable::body);
}

void BrakeTutorialDisable::act(GameObject&, uint8_t) {
    body = playerBody();
    shared::BrakeTutorialEnable::isBrakeTutorialEnable = false;
    if (GameManager* gm = GameManager::instance.get()) gm->DisableBrakeTutorialControls();
    Time::setTimeScale(1.0f);
    setFeel(body.get(), kOwnFeel);
}

void BrakeTutorialDisable::describe(TypeBuilder<BrakeTutorialDisable>& t) {
    t.field("body", &BrakeTutorialDisable::body);
}

void Level8BrakeTraining::act(GameObject&, uint8_t) {
    BodyTrigger::ins->Level8DownTraining();
}

void AfterTutorialSetRigidbody::begin() {
    body = bodyTaggedPlayer();
}

void AfterTutorialSetRigidbody::act(GameObject&, uint8_t) {
    // The level spawns the bike after the course's objects start: look again when it rides in.
    if (!body) body = bodyTaggedPlayer();
    setFeel(body.get(), feel_);
}

void AfterTutorialSetRigidbody::describe(TypeBuilder<AfterTutorialSetRigidbody>& t) {
    t.field("body", &AfterTutorialSetRigidbody::body);
}

void AfterTutorialSetRigidbodyDiabale::describe(TypeBuilder<AfterTutorialSetRigidbodyDiabale>& t) {
    t.field<Ref<Rigidbody>>("body", &AfterTutorialSetRigidbodyDiabale::body);
}

void registerTutorialTriggers() {
    registerType<EnableTutorials1stLevel>("EnableTutorials1stLevel");
    registerType<EnableTutorials3rdLevel>("EnableTutorials3rdLevel");
    registerType<disableTutorial>("disableTutorial");
    registerType<hideGameObject>("hideGameObject");
    registerType<HideGameObjectAnimation>("HideGameObjectAnimation");
    registerType<TutorialInAirLevel3Enabled>("TutorialInAirLevel3Enabled");
    registerType<BrakeTutorialEnable>("BrakeTutorialEnable");
    registerType<BrakeTutorialDisable>("BrakeTutorialDisable");
    registerType<Level8BrakeTraining>("Level8BrakeTraining");
    registerType<AfterTutorialSetRigidbody>("AfterTutorialSetRigidbody");
    registerType<AfterTutorialSetRigidbodyDiabale>("AfterTutorialSetRigidbodyDiabale");
}

}  // namespace rf

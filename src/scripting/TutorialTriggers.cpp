#include "scripting/TutorialTriggers.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "riding/BodyTrigger.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Keys.h"

namespace rf {

namespace {

bool isPlayer(Collider& other) {
    return other.gameObject().tag == "Player";
}

GameManager* level() {
    return GameManager::instance.get();
}

void setFeel(Rigidbody* body, float drag, float angularDrag, float mass) {
    if (!body) return;
    body->setDrag(drag);
    body->setAngularDrag(angularDrag);
    body->setMass(mass);
}

Rigidbody* playerBody() {
    Motorcycle_Controller* bike = Motorcycle_Controller::instance.get();
    return bike ? bike->body.get() : nullptr;
}

}  // namespace

// The driving buttons let a training's stop go only in its own level (the throttle in level 2,
// the brake in level 7): anywhere else a training would stop the game for good, so it stays off.
constexpr int kThrottleTrainingLevel = 2;
constexpr int kBrakeTrainingLevel = 7;

void EnableTutorials3rdLevel::Start() {
    if (state::get(keys::TutorialRace) != 0 || shared::MenuManager::CurrentLevel != kThrottleTrainingLevel)
        gameObject().setActive(false);
}

void EnableTutorials3rdLevel::OnTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    GameManager* gm = level();
    if (!gm) return;
    gm->EnableTutoraialObjects();
    // The stretch where letting go stops the game starts here.
    if (auto* stretch = gameObject().getComponent<hideGameObject>()) stretch->setTrueeee();
    gm->freezeForTutorial();
    gameObject().setActive(false);
}

void disableTutorial::Start() {
    is3rdLevelTut = false;
}

void disableTutorial::OnTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    is3rdLevelTut = true;
    if (GameManager* gm = level()) gm->DisableTutoraialObjects();
    gameObject().setActive(false);
}

void hideGameObject::Start() {
    isTutorialTrigger = false;
}

void hideGameObject::setTrueeee() {
    isTutorialTrigger = true;
}

void hideGameObject::EnableTutorialButtons() {
    isTutorialTrigger = true;
    if (GameManager* gm = level()) gm->GameManagerTutorialEnable();
}

void BrakeTutorialEnable::Start() {
    isBrakeTutorialEnable = false;
    const bool seen =
        state::get(keys::TutorialBrake) != 0 || shared::MenuManager::CurrentLevel != kBrakeTrainingLevel;
    for (const Ref<GameObject>& h : hurdles)
        if (GameObject* o = h.get()) o->setActive(!seen);
    if (seen) {
        gameObject().setActive(false);
        return;
    }
    body = playerBody() ? playerBody()->refAs<Rigidbody>() : Ref<Rigidbody>();
}

void BrakeTutorialEnable::OnTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    GameManager* gm = level();
    if (!gm) return;
    // Stored when the training is reached, so a crash before it does not use it up.
    state::set(keys::TutorialBrake, 1);
    gm->EnableBrakeTutorialControls();
    isBrakeTutorialEnable = true;
    if (BodyTrigger* rider = BodyTrigger::ins.get()) rider->Level8DownTraining();
    if (!body) body = playerBody() ? playerBody()->refAs<Rigidbody>() : Ref<Rigidbody>();
    setFeel(body.get(), 2.0f, 2.0f, 15.0f);
    gm->freezeForTutorial();
    gameObject().setActive(false);
}

void BrakeTutorialDisable::OnTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    body = playerBody() ? playerBody()->refAs<Rigidbody>() : Ref<Rigidbody>();
    shared::BrakeTutorialEnable::isBrakeTutorialEnable = false;
    if (GameManager* gm = level()) gm->DisableBrakeTutorialControls();
    Time::setTimeScale(1.0f);
    setFeel(body.get(), 1.0f, 2.5f, 2.0f);
    gameObject().setActive(false);
}

void EnableTutorials3rdLevel::describe(TypeBuilder<EnableTutorials3rdLevel>&) {}
void disableTutorial::describe(TypeBuilder<disableTutorial>&) {}
void hideGameObject::describe(TypeBuilder<hideGameObject>& t) {
    t.method("setTrueeee", &hideGameObject::setTrueeee)
        .method("EnableTutorialButtons", &hideGameObject::EnableTutorialButtons);
}
void BrakeTutorialEnable::describe(TypeBuilder<BrakeTutorialEnable>& t) {
    t.field("hurdles", &BrakeTutorialEnable::hurdles).field("body", &BrakeTutorialEnable::body);
}
void BrakeTutorialDisable::describe(TypeBuilder<BrakeTutorialDisable>& t) {
    t.field("body", &BrakeTutorialDisable::body);
}

void registerTutorialTriggers() {
    registerType<EnableTutorials3rdLevel>("EnableTutorials3rdLevel");
    registerType<disableTutorial>("disableTutorial");
    registerType<hideGameObject>("hideGameObject");
    registerType<BrakeTutorialEnable>("BrakeTutorialEnable");
    registerType<BrakeTutorialDisable>("BrakeTutorialDisable");
}

}  // namespace rf

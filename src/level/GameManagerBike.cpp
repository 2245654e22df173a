// GameManager: what the level does to the bike's bodies (jump, the lift of level 11, the bike
// collapsing when the challenge clock runs out).
#include "level/GameManager.h"
#include "level/LevelNumbers.h"
#include "platform/physics/Rigidbody.h"
#include "riding/Motorcycle_Controller.h"

namespace rf {

namespace {
// Changes the physics of the bike's bodies for the jump button, the level 11 lift and the end of
// the challenge clock. The lift methods swap the body between a light and a heavy, strongly damped
// setup while showing or hiding the HUD. TimeCrash is called by name from the clock's Update.
constexpr float kJumpForce = 8500.0f;

void setBody(const Ref<Motorcycle_Controller>& bike, float mass, float drag, float angularDrag) {
    Motorcycle_Controller* m = bike.get();
    Rigidbody* body = m ? m->body.get() : nullptr;
    if (!body) return;
    body->setMass(mass);
    body->setDrag(drag);
    body->setAngularDrag(angularDrag);
}
}  // namespace

void GameManager::jump() {
    // Reported before the ground test, so a press in the air still counts for the tutorial though
    // it adds no force.
    tutorialControlUsed(tutorial::Step::Jump);
    Motorcycle_Controller* bike = motorcycle.get();
    if (!bike || !bike->onGround) return;
    if (Rigidbody* body = bike->body.get()) body->addForce(Vec3(0.0f, kJumpForce, 0.0f), ForceMode::Force);
}

void GameManager::EnaableControlLevel11() {
    show(HUDPanel, true);
    setBody(motorcycle, 2.0f, 1.0f, 2.5f);
}

void GameManager::DisableControlLevel11() {
    show(HUDPanel, false);
    setBody(motorcycle, 50.0f, 6.0f, 6.0f);
}

void GameManager::TimeCrash() {
    if (!level::isChallenge()) return;
    // Lifting the constraints from all five parts lets them move and turn freely; unset parts are
    // skipped.
    if (Motorcycle_Controller* bike = motorcycle.get())
        for (const Ref<Rigidbody>* part :
             {&bike->body, &bike->frontFork, &bike->frontWheel, &bike->rearFork, &bike->rearWheel})
            if (Rigidbody* rb = part->get()) rb->setConstraints(RigidbodyConstraints::None);
    Motorcycle_Controller::isControllable = false;
    Motorcycle_Controller::crashed = true;
}

}  // namespace rf

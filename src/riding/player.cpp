/*
 * Lets a ragdoll part wreck the ride when it hits something that isn't a bike, and handles drums
 * and breakable props on contact. The wreck runs as a chain of separately guarded steps, so a
 * missing sound or joint doesn't keep the level from hearing of the crash. The static crash flag
 * is shared by the rider's parts, so later contacts don't start the chain again.
 */
#include "riding/player.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "riding/BodyTrigger.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "riding/Wreck.h"

namespace rf {

void player::describe(TypeBuilder<player>& t) {
    t.method("DrippingWater", &player::DrippingWater).method("Fail", &player::Fail);
}

void player::Start() {
    // The call is made by name, so the string has to match the one registered in describe().
    invoke("DrippingWater", 0.5f);
}

void player::DrippingWater() {
    // Only a part with "Head" in its name shows the drips, and only in a rain level.
    if (!riding::levelIsRain() || gameObject().name.find("Head") == std::string::npos) return;
    if (Transform* drops = gameObject().transform().find("WaterDripEffect"))
        drops->gameObject().setActive(true);
}

void player::Fail() {
    guarded("level failed", [] { riding::require(riding::level()).levelFailed(); });
}

void player::OnCollisionEnter(const Collision& collision) {
    GameObject& obj = riding::otherObject(collision);
    // Tested on the topmost object's name, so any part under a root containing "Bike" is spared,
    // whichever bike it is.
    const bool partOfABike = obj.transform().root().gameObject().name.find("Bike") != std::string::npos;
    if (!Motorcycle_Controller::crash && !partOfABike && obj.tag != "RollingDrums") {
        crash();
    } else if (obj.tag == "RollingDrums") {
        guarded("drum sound", [&] {
            if (AudioSource* s = obj.getComponent<AudioSource>()) s->play();
        });
    }
    // Independent of the crash test above: a breakable prop can both wreck the rider and break
    // off.
    if (obj.tag == "Breakable") {
        guarded("breakable", [&] {
            if (!obj.getComponent<Rigidbody>()) {
                // Only a prop without a body is thrown: 10000 of impulse on a mass of 100 is a
                // change of 100 along x. One that has a body is just removed after five seconds.
                Rigidbody& rb = obj.addComponent<Rigidbody>();
                rb.setMass(100.0f);
                rb.addForce(Vec3(10000.0f, 0.0f, 0.0f), ForceMode::Impulse);
            }
            Engine::current().destroy(obj, 5.0f);
        });
    }
}

void player::crash() {
    Motorcycle_Controller* bike = gameObject().getComponentInParent<Motorcycle_Controller>();
    // A part that no longer sits under a bike falls back to the current bike instance.
    if (!bike) bike = Motorcycle_Controller::instance.get();
    guarded("crash: engine and hud", [&] {
        AudioSource& engine = *riding::require(bike).audioSource;
        engine.setVolume(0.0f);
        engine.setEnabled(false);
        riding::require(riding::level()).hideHud();
    });
    // Set outside the guarded steps, so it holds even if the engine or HUD step failed.
    Motorcycle_Controller::crash = true;
    if (riding::RidingLevel* level = riding::level()) level->stopClock();
    guarded("crash: rider lets go", [&] { riding::destroyRiderJoints(riding::require(bike)); });
    const bool released = guarded("crash: rig released", [&] {
        riding::setRigLayersIgnored(false);
        riding::releaseRigConstraints(riding::require(bike));
    });
    // The bike is marked uncontrollable and crashed only when the rig was really released.
    if (released) {
        Motorcycle_Controller::isControllable = false;
        Motorcycle_Controller::crashed = true;
    }
    guarded("crash: report", [] { riding::reportCrash(); });
    guarded("crash: sounds", [&] {
        // Searched from the root, since the trigger may sit in another branch of the hierarchy.
        if (auto* trigger =
                gameObject().transform().root().gameObject().getComponentInChildren<BodyTrigger>())
            trigger->playCrashSounds();
    });
}

}  // namespace rf

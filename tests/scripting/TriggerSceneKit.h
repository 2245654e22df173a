#pragma once
// A small scene for the level's trigger behaviours: a riding world (level controller with its
// driving buttons, the player's bike parked out of the way as the bike the behaviours act on, a
// race opponent's fire) and trigger volumes made from the behaviours' content names, crossed by
// tagged bodies that ride through them as a bike would.
#include <functional>
#include <stdexcept>
#include <string>

#include "ai/Motorcycle_Controller_AI.h"
#include "platform/animation/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "riding/RidingTestRig.h"
#include "scripting/ScriptingTypes.h"

namespace rf::test {

struct TriggerScene {
    TriggerScene() {
        registerScriptingTypes();
        for (const char* tag : {"AI_Bike", "MainCamera"}) w.engine.defineTag(tag);
        for (Ref<GameObject>* button : {&w.gm->throttleButton, &w.gm->brakeButton, &w.gm->pauseButton,
                                        &w.gm->jumpButton, &w.gm->leftButton, &w.gm->rightButton})
            *button = w.object("button").refAs<GameObject>();
        bike = w.makeBike(Vec3(0.0f, 0.0f, 40.0f));  // parked far beside the volumes
        bike.mc->fireObject = w.object("Fire", Vec3(0.0f), &bike.body->transform()).refAs<GameObject>();
        bike.mc->fireObject->setActive(false);
        opponentObject = std::make_shared<GameObject>("AIBike");
        opponent = &opponentObject->addComponent<Motorcycle_Controller_AI>();
        opponent->fireObject = w.object("AIFire").refAs<GameObject>();
        opponent->fireObject->setActive(false);
        Motorcycle_Controller_AI::instance = opponent->refAs<Motorcycle_Controller_AI>();
    }

    // A trigger volume at x (a box across the road) carrying the behaviour of content name `type`.
    template <class T = Component>
    T& volume(const std::string& type, float x = 3.0f) {
        GameObject& v = w.object(type, Vec3(x, 0.5f, 0.0f));
        v.layer = 2;
        BoxCollider& box = v.addComponent<BoxCollider>();
        box.setSize(Vec3(1.0f, 1.2f, 4.0f));
        box.setIsTrigger(true);
        const ComponentType* t = TypeRegistry::global().find(type);
        if (!t) throw std::runtime_error(type + " is not registered");
        std::shared_ptr<Component> made = t->make();
        v.attach(made);
        T* typed = dynamic_cast<T*>(made.get());
        if (!typed) throw std::runtime_error(type + " is not the class the test expects");
        return *typed;
    }

    // An object with a switched-on animation (no clips: only its switch is watched).
    Animator& animation(const std::string& name) {
        return w.object(name, Vec3(0.0f, 0.0f, -10.0f)).addComponent<Animator>();
    }

    // A body tagged `tag` rides from x = -2 through a volume at x = 3 and on to x = 7 (one second);
    // with an empty tag nothing rides.
    void rideThrough(const std::string& tag) {
        if (tag.empty()) return;
        GameObject& rider = w.object("Rider", Vec3(-2.0f, 0.5f, 0.0f));
        rider.tag = tag;
        Rigidbody& rb = rider.addComponent<Rigidbody>();
        rider.addComponent<BoxCollider>().setSize(Vec3(0.8f, 0.4f, 0.4f));
        for (int f = 0; f < 50; ++f) {
            rb.setVelocity(Vec3(9.0f, 0.0f, 0.0f));
            w.frames(1);
        }
        rider.setActive(false);
        w.frames(1);
    }
    void seconds(float s) { w.frames(static_cast<int>(s / static_cast<float>(kFrame) + 0.5f)); }

    RidingWorld w;
    TestBike bike;
    std::shared_ptr<GameObject> opponentObject;
    Motorcycle_Controller_AI* opponent = nullptr;
};

}  // namespace rf::test

#pragma once
// A small riding world for the hazards: the level controller and configuration as plain data,
// physics without gravity unless a test asks, bodies that move through the hazards' triggers at a
// set speed, and an effect template whose copies the tests count.
#include <string>

#include "platform/physics/Physics.h"
#include "riding/RidingTestRig.h"
#include "scripting/hazards/HazardTypes.h"

namespace rf::test {

class HazardWorld {
  public:
    HazardWorld() {
        registerHazardTypes();
        blastTemplate = &world.object("Boom");
        blastTemplate->setActive(false);
    }

    Engine& engine() { return world.engine; }

    // One physics step per frame.
    void frames(int n) { world.frames(n); }
    float now() const { return Time::time(); }

    // A ball of radius 0.3 tagged `tag`, moving at `velocity` (it keeps it: no drag, no gravity).
    GameObject& mover(const std::string& tag, const Vec3& at, const Vec3& velocity, float radius = 0.3f) {
        GameObject& o = world.object(tag + "Ball", at);
        o.tag = tag;
        o.addComponent<SphereCollider>().setRadius(radius);
        Rigidbody& rb = o.addComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setVelocity(velocity);
        return o;
    }
    // A static trigger box on a new object.
    GameObject& triggerBox(const std::string& name, const Vec3& at, const Vec3& size) {
        GameObject& o = world.object(name, at);
        BoxCollider& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        box.setIsTrigger(true);
        return o;
    }

    Ref<GameObject> blast() { return blastTemplate->refAs<GameObject>(); }
    // The copies of the effect template made so far.
    std::vector<GameObject*> blasts() const {
        std::vector<GameObject*> out;
        for (const auto& root : world.engine.roots())
            if (root->name == "Boom(Clone)" && !root->isDestroyed()) out.push_back(root.get());
        return out;
    }

    RidingWorld world;
    GameObject* blastTemplate = nullptr;
};

}  // namespace rf::test

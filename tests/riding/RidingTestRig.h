#pragma once
// A small riding world for tests: an engine with physics (no gravity unless a test asks), a level
// controller and level configuration that receive no callbacks of their own (their fields are
// plain data here), HUD objects, and a bike rig built in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "riding/BodyTrigger.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingPlatform.h"
#include "riding/RidingTypes.h"
#include "riding/collide.h"
#include "state/Statics.h"

namespace rf::test {

constexpr double kFrame = 0.02;  // one physics step per frame

struct TestBike {
    GameObject* root = nullptr;
    Motorcycle_Controller* mc = nullptr;
    Rigidbody* body = nullptr;
    Rigidbody* frontWheel = nullptr;
    Rigidbody* rearWheel = nullptr;
    Rigidbody* frontFork = nullptr;
    Rigidbody* rearFork = nullptr;
    ConfigurableJoint* hips = nullptr;
    HingeJoint* hands[2] = {nullptr, nullptr};
    HingeJoint* feet[2] = {nullptr, nullptr};
    BodyTrigger* trigger = nullptr;
};

class RidingWorld {
  public:
    RidingWorld();
    ~RidingWorld();

    Engine engine;
    GameManager* gm = nullptr;
    LevelManager* lm = nullptr;

    // A scene object (active unless said otherwise).
    GameObject& object(const std::string& name, const Vec3& position = Vec3(0.0f),
                       Transform* parent = nullptr);
    // A static box collider, e.g. ground; its top face is at `topY`.
    GameObject& groundBox(const std::string& tag, float topY, float x0 = -50.0f, float x1 = 50.0f);
    // HUD sliders with the marker icon (child 2 / child 0 image) the checkpoints paint.
    void addHudMarkers();

    // The bike rig: body, forks and wheels as separate bodies, a rider's hips joint and the
    // grip joints (unless `withGrips` is false: nothing then couples other bodies to the body),
    // and the rider trigger. Started by one frame.
    TestBike makeBike(const Vec3& at = Vec3(0.0f), bool withGrips = true);
    void frames(int n);

    Analytics& analytics() { return *analytics_; }

  private:
    ScopedMemoryStore store_;
    std::shared_ptr<Analytics> analytics_;
    std::shared_ptr<GameObject> gmObject_;
    std::shared_ptr<GameObject> lmObject_;
};

// Runs `fn` in every Update of its object (after the behaviours created before it).
class Probe : public Behaviour {
  public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// Turns the body to pitch `theta` (degrees about world z).
inline void setPitch(Rigidbody& body, float theta) {
    body.transform().setRotation(math::euler(0.0f, 0.0f, theta));
}

}  // namespace rf::test

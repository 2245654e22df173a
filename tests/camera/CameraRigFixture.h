#pragma once
// A small level for camera tests: a camera rig (root with SmoothFollow and its own camera,
// offset holder, rendering camera) and a bike whose body the camera follows.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraTypes.h"
#include "camera/SmoothFollow.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "state/Statics.h"

namespace rf::testing {

// Builds a rig and a bike by hand in a fresh engine, so camera tests need no content files.
// Statics are reset on both sides of a test because they outlive the fixture's own engine. The raw
// pointers refer to parts of objects that the rig, offset and bike pointers keep alive. A test
// steps time itself through run or runSeconds, and the camera has no target until followBody is
// called.
class CameraRigFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        registerRenderTypes();
        registerCameraTypes();
        engine.defineTag("MainCamera");
        engine.defineTag("Player");

        rig = engine.createObject("Main Camera");
        rig->tag = "MainCamera";
        ownCamera = &rig->addComponent<Camera>();
        offset = engine.createObject("Offset", &rig->transform());
        auto view = engine.createObject("Camera", &offset->transform());
        viewCamera = &view->addComponent<Camera>();
        follow = &rig->addComponent<SmoothFollow>();
        follow->childCamera = viewCamera->refAs<Camera>();

        bike = engine.createObject("Bike0(Clone)");
        for (int i = 0; i < 6; ++i) engine.createObject("Part" + std::to_string(i), &bike->transform());
        // The Player tag goes on the first part, Part0, and not on the bike's root.
        body = &bike->transform().child(0).gameObject();
        body->tag = "Player";
    }
    void TearDown() override { resetAllStatics(); }

    void followBody() { follow->target = body->refAs<GameObject>(); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    // Rounds because a quotient such as 0.6 / 0.02 can land just under 30, and truncating would
    // lose a frame; 2 s gives 100 frames.
    void runSeconds(double seconds) { run(static_cast<int>(std::lround(seconds / kFrame))); }

    static constexpr double kFrame = 0.02;
    Engine engine;
    std::shared_ptr<GameObject> rig, offset, bike;
    GameObject* body = nullptr;
    Camera* ownCamera = nullptr;
    Camera* viewCamera = nullptr;
    SmoothFollow* follow = nullptr;
};

}  // namespace rf::testing

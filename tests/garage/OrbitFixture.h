#pragma once
// A small showroom for the garage's orbit tests: an engine with input, a target point and a camera
// object, and helpers that drag the mouse or a finger across the screen frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "garage/GarageTypes.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderTypes.h"
#include "state/Statics.h"

namespace rf::testing {

class OrbitFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int64_t kFinger = 7;

    void SetUp() override {
        resetAllStatics();
        registerRenderTypes();
        registerGarageTypes();
        input = std::make_shared<Input>(&engine);
        engine.addSystem(input);
        input->setWindowSize({1280, 720});
        target = engine.createObject("Target");
        target->transform().setPosition({10.0f, 8.0f, 3.0f});
        cameraObject = engine.createObject("Camera");
    }
    void TearDown() override { resetAllStatics(); }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }

    // Presses the pointer `id` at the screen's middle, moves it by `step` pixels every frame for
    // `frames` frames, and lifts it (the lift is seen by the frame after the last move).
    void drag(int64_t id, Vec2 step, int frames) {
        Vec2 at{640, 360};
        input->touchDown(id, at);
        run(1);
        for (int i = 0; i < frames; ++i) {
            at += step;
            input->touchMove(id, at);
            run(1);
        }
        input->touchUp(id, at);
        run(1);
    }

    Engine engine;
    std::shared_ptr<Input> input;
    std::shared_ptr<GameObject> target, cameraObject;
};

}  // namespace rf::testing

/*
 * Runs three kinds of small component in a bare engine with fixed frames of 0.02 s and checks what
 * they changed after a counted number of frames: device-dependent decoration and lights, the
 * frame-rate readout, and a screen that hands over to the next. Settings go through an in-memory
 * store, and the frame counts sit just before and just after each deadline.
 */
#include <gtest/gtest.h>

#include <optional>

#include "menu/FPSCounter3Finger.h"
#include "menu/GT_CanvasController.h"
#include "menu/MenuTypes.h"
#include "menu/performaceControl.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/RenderTypes.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTypes.h"
#include "state/Statics.h"

namespace rf {
namespace {

class MenuDeviceTuningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        registerRenderTypes();
        registerUiTypes();
        registerMenuTypes();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(0.02);
    }
    ScopedMemoryStore store;
    Engine engine;
};

TEST_F(MenuDeviceTuningTest, LowEndDevicesLoseMarkedObjectsAndDimMarkedLights) {
    struct Case {
        std::optional<std::string> status;
        bool lowEnd;
    };
    // Only the exact text "low" counts: an absent key and "LOW" both leave the object on and the
    // light at 1.5.
    for (const Case& c :
         {Case{std::nullopt, false}, Case{"low", true}, Case{"LOW", false}, Case{"high", false}}) {
        // The cases share one store, so absence has to be made by deleting the key.
        if (c.status)
            Store::setString("devicestatus", *c.status);
        else
            Store::deleteKey("devicestatus");
        auto decoration = engine.createObject("Decoration");
        decoration->addComponent<performaceControl>();
        auto lamp = engine.createObject("Lamp");
        auto& light = lamp->addComponent<Light>();
        light.intensity = 1.5f;
        lamp->addComponent<lightIntensity>();
        run(1);
        EXPECT_EQ(decoration->activeSelf(), !c.lowEnd) << c.status.value_or("(absent)");
        EXPECT_FLOAT_EQ(light.intensity, c.lowEnd ? 0.3f : 1.5f) << c.status.value_or("(absent)");
    }
}

TEST_F(MenuDeviceTuningTest, FrameRateReadoutAveragesOverAQuarterSecond) {
    auto object = engine.createObject("Fps");
    auto& label = object->addComponent<Label>();
    auto& counter = object->addComponent<FPSCounter3Finger>();
    counter.txtFps = label.refAs<Label>();
    // 12 frames make 0.24 s, short of the period. The 13th makes 0.26 s: 13 / 0.26 = 50.0, and
    // 0.26 - 0.25 leaves 0.01.
    run(12);
    EXPECT_EQ(label.text, "0.0 FPS") << "no full period yet";
    run(1);  // 13 frames of 0.02 s: past 0.25 s
    EXPECT_EQ(label.text, "50.0 FPS");
    EXPECT_EQ(counter.frameCount, 0);
    EXPECT_NEAR(counter.dt, 0.01f, 1e-5f) << "the surplus carries over";

    counter.formatedString = "FPS {value} / {value}";
    // Drops the 0.01 s left over, so the next period again spans exactly 13 frames and reads 50.0.
    counter.dt = 0;
    Time::setTimeScale(0.0f);  // real time keeps counting
    run(13);
    EXPECT_EQ(label.text, "FPS 50.0 / 50.0");
    Time::setTimeScale(1.0f);
}

TEST_F(MenuDeviceTuningTest, TimedScreenHandsOverAfterItsTime) {
    auto next = engine.createObject("Menu");
    next->setActive(false);
    auto screen = engine.createObject("Logo");
    auto& timed = screen->addComponent<GT_CanvasController>();
    timed.isTimedScreen = true;
    timed.targetTimedScreen = next->refAs<GameObject>();
    // 149 frames are 2.98 s and three more make 3.04 s, so the handover has to fall around 3 s.
    run(149);
    EXPECT_TRUE(screen->activeSelf());
    run(3);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(next->activeSelf());

    // Shown again, it counts from then; switched to untimed it stays.
    next->setActive(false);
    screen->setActive(true);
    // 2 s since it was shown again; had the first 3 s still counted, it would be gone by now.
    run(100);
    EXPECT_TRUE(screen->activeSelf());
    timed.isTimedScreen = false;
    // Now 6 s in all, twice the time that ended the timed screen.
    run(200);
    EXPECT_TRUE(screen->activeSelf());
}

}  // namespace
}  // namespace rf

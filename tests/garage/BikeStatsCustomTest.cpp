// The garage's statistics bars: a slider that fills to its configured value in 2 s, and the
// career bar that shows finished free-ride and challenge levels out of 40.
#include <gtest/gtest.h>

#include "garage/BikeStats.h"
#include "garage/GarageTypes.h"
#include "garage/SliderAnimationStats.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTypes.h"
#include "state/Keys.h"
#include "state/Statics.h"

namespace rf {
namespace {

class CustomStatsBars : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        registerUiTypes();
        registerGarageTypes();
    }
    void TearDown() override { resetAllStatics(); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(0.02);
    }
    ScopedMemoryStore store;
    Engine engine;
};

TEST_F(CustomStatsBars, ASliderFillsFromZeroToItsValueInTwoSeconds) {
    auto bar = engine.createObject("Speed");
    auto& slider = bar->addComponent<Slider>();
    slider.setValue(0.8f);
    bar->addComponent<BikeStats>();
    run(1);
    EXPECT_LT(slider.value(), 0.05f);
    run(49);  // one second
    EXPECT_NEAR(slider.value(), 0.4f, 0.02f);
    run(55);
    EXPECT_FLOAT_EQ(slider.value(), 0.8f);
}

TEST_F(CustomStatsBars, TheCareerBarShowsLevelsOfTheFirstTwoModesOutOfForty) {
    struct Case {
        int freeRide, challenge;
        float fill;
    };
    for (const Case& c : {Case{10, 0, 0.25f}, Case{12, 8, 0.5f}, Case{40, 0, 1.0f}, Case{40, 20, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.freeRide) + " + " + std::to_string(c.challenge));
        state::set(keys::Levels, c.freeRide);
        state::set(keys::LevelsSecondMode, c.challenge);
        auto bar = engine.createObject("Career");
        auto& image = bar->addComponent<UiImage>();
        image.filled = true;
        bar->addComponent<SliderAnimationStats>();
        run(1);
        EXPECT_LT(image.fillAmount(), 0.05f);
        run(150);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.fill);
        // Shown again: the bar is at its value at once.
        bar->setActive(false);
        bar->setActive(true);
        run(1);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.fill);
        engine.destroy(*bar);
        run(1);
    }
}

}  // namespace
}  // namespace rf

// The crash photo in a real window: the camera's picture of the crash is drawn into the photo,
// not the plain card a headless run gets.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/GameRuntime.h"
#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/host/Host.h"
#include "platform/render/PixelCheck.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/UiSystem.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

// The rider crashes twice with a retry in between, and the photo of the second crash is the one
// examined. GameRuntime lives in an inner block so that it is destroyed before the window is
// closed and the statics are reset.
TEST(WindowedCrashPhoto, ThePhotoIsTheCamerasPictureOfTheCrash) {
    auto previousServices = DeviceServices::install(std::make_shared<DeviceServices>());
    std::string why;
    std::unique_ptr<Host> host = testing::openPixelTestWindow(why);
    if (!host) GTEST_SKIP() << why;
    resetAllStatics();
    {
        GameRuntime game(GameRuntime::Options::offline(11));
        ASSERT_EQ(game.contentError(), "");
        Engine& engine = game.engine();
        MenuManager::CurrentLevel = 12;
        MenuManager::CurrentBike = 0;
        engine.loadSceneNow(sceneflow::freeRideScene(12));
        host->run(engine);
        auto runUntil = [&](const std::function<bool()>& done, double seconds) {
            // At 60 frames a second, 20.0 seconds allow 1200 frames. The condition is tested
            // before each frame and once more on return, so success on the last frame still
            // counts.
            for (int n = static_cast<int>(seconds * 60); n > 0 && !done(); --n) engine.frame(1.0 / 60.0);
            return done();
        };
        auto crash = [&] {
            game.ui().pressButton("Throttle");
            game.ui().pressButton("LeanBack");
            const bool crashed = runUntil([] { return Motorcycle_Controller::crash; }, 20.0);
            game.ui().releaseButton("LeanBack");
            game.ui().releaseButton("Throttle");
            return crashed;
        };
        // A condition that is never true just lets time pass, here 30 frames.
        runUntil([] { return false; }, 0.5);
        ASSERT_TRUE(crash());
        ASSERT_TRUE(runUntil([&] { return game.ui().isShown("LevelFailedPanel/Options/Retry"); }, 4.0));
        ASSERT_TRUE(game.ui().clickButton("LevelFailedPanel/Options/Retry"));
        // Without this wait the next crash() could return at once on the flag left by the first
        // crash.
        ASSERT_TRUE(runUntil([] { return GameManager::instance && !Motorcycle_Controller::crash; }, 3.0));
        runUntil([] { return false; }, 0.5);
        ASSERT_TRUE(crash());
        // The photo arrives some frames after the crash, and the pointer is dereferenced below.
        ASSERT_TRUE(runUntil([] { return GameManager::instance->tempPhototexture != nullptr; }, 2.0));

        const Image& photo = *GameManager::instance->tempPhototexture;
        ASSERT_EQ(photo.width, 1024);
        ASSERT_EQ(photo.height, 576);
        // A level drawn from the camera: sky, ground, bike and rider in many colours.
        std::set<int> colours;
        // Reading every eighth pixel each way gives 128 x 72 = 9216 samples.
        for (int y = 0; y < photo.height; y += 8)
            for (int x = 0; x < photo.width; x += 8) {
                const testing::Rgb c = testing::at(photo, x, y);
                // Keeping five bits per channel stops tiny shade differences from counting as new
                // colours: (255, 128, 0) becomes 31, 16, 0, packed as 32256.
                colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
            }
        EXPECT_GT(colours.size(), 40u) << "the photo looks like a plain card";
        const testing::Rgb top = testing::at(photo, 512, 20);
        const testing::Rgb bottom = testing::at(photo, 512, 560);
        EXPECT_GT(top.b, top.r) << "no sky at the top of the photo";
        EXPECT_FALSE(testing::nearColour(top, bottom, 20)) << "the sky and the ground look alike";
    }
    host.reset();
    DeviceServices::install(previousServices);
    resetAllStatics();
}

}  // namespace
}  // namespace rf

// A new player's first session, played headless the way a player plays it: launch, the
// permission gate, the menu, the free-ride page, level 1 with a crash and a free respawn at the
// checkpoint, the finish with stars and coins, then "Next" into level 2.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/DeviceServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiSystem.h"
#include "riding/BodyTrigger.h"
#include "riding/Checkpoint.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class PlayerJourney : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        previousServices = DeviceServices::install(std::make_shared<DeviceServices>());
    }
    void TearDown() override {
        DeviceServices::install(previousServices);
        resetAllStatics();
    }

    GameRuntime::Options options() { return GameRuntime::Options::offline(7); }
    // Runs frames until `done` holds; false when `seconds` of frame time pass first.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (int frames = static_cast<int>(seconds / kFrame); frames > 0; --frames) {
            if (done()) return true;
            game->engine().frame(kFrame);
        }
        return done();
    }
    void runSeconds(double seconds) {
        runUntil([] { return false; }, seconds);
    }
    bool inScene(int index) const { return game->engine().activeSceneIndex() == index; }
    bool bikeReady() const {
        return GameManager::instance && Motorcycle_Controller::instance && GameManager::instance->playerBike;
    }
    float bikeX() const { return GameManager::instance->playerBike->transform().position().x; }
    // Taps a button the player sees; fails the test when it is not on screen.
    void tap(const std::string& path) {
        ASSERT_TRUE(game->ui().clickButton(path)) << path << " is not on screen";
    }
    bool shown(const std::string& path) const { return game->ui().isShown(path); }
    std::string label(const std::string& path) const {
        return game->ui().labelText(path).value_or("<not shown>");
    }

    // Plays the press script from the moment it is called; `until` ends the ride.
    // With `balance`, the rider also levels the bike in the air as a player would: lean forward
    // while the nose points up, lean back while it points down.
    bool ride(const std::vector<InputEvent>& script, const std::function<bool()>& until, double seconds,
              bool balance = false) {
        InputScriptPlayer player(script);
        const double start = game->engine().time().time;
        std::string held;
        auto hold = [&](const std::string& button) {
            if (button == held) return;
            if (!held.empty()) game->ui().releaseButton(held);
            if (!button.empty()) game->ui().pressButton(button);
            held = button;
        };
        bool reached = runUntil(
            [&] {
                player.play(
                    game->engine().time().time - start,
                    [&](const InputEvent& e) {
                        if (e.press)
                            game->ui().pressButton(e.button);
                        else
                            game->ui().releaseButton(e.button);
                        if (e.click) game->ui().releaseButton(e.button);
                    },
                    [&](const std::string& path) { return game->ui().isShown(path); });
                if (balance && Motorcycle_Controller::instance && Motorcycle_Controller::instance->body) {
                    const float pitch = Motorcycle_Controller::instance->body->transform().eulerAngles().z;
                    const bool airborne = Motorcycle_Controller::instance->inAir;
                    if (airborne && pitch > 12.0f && pitch < 180.0f)
                        hold("LeanForward");
                    else if (airborne && pitch >= 180.0f && pitch < 348.0f)
                        hold("LeanBack");
                    else
                        hold("");
                }
                return until();
            },
            seconds);
        hold("");
        return reached;
    }

    std::shared_ptr<DeviceServices> previousServices;
    std::unique_ptr<GameRuntime> game;
};

// The riding school's cards of a first ride, answered as they come.
const char* const kRidingSchool =
    "when shown TutorialScreen/Instruction/ThrottleIcon then release Throttle\n"
    "when shown TutorialScreen/Instruction/ThrottleIcon then press Throttle\n"
    "when shown TutorialScreen/Instruction/BrakeIcon then click Brake\n"
    "when shown TutorialScreen/Instruction/BalanceIcon then click LeanForward\n"
    "when shown TutorialScreen/Instruction/JumpIcon then click Jump\n";

std::vector<InputEvent> script(const std::string& text) {
    InputScriptParse parsed = parseInputScript(text);
    EXPECT_EQ(parsed.error, "");
    return parsed.events;
}

TEST_F(PlayerJourney, NewPlayerCrashesRespawnsFinishesLevelOneAndGoesOnToLevelTwo) {
    game = std::make_unique<GameRuntime>(options());
    ASSERT_EQ(game->contentError(), "");
    Engine& engine = game->engine();

    // Launch without the storage permission: the gate asks for it.
    DeviceServices::current().setStoragePermission(false);
    engine.loadSceneNow(0);
    runSeconds(3.5);
    ASSERT_TRUE(inScene(0));
    ASSERT_TRUE(shown("AskPermissionPanel/Allow"));
    DeviceServices::current().setStoragePermission(true);  // the player allows it in the system dialog
    tap("AskPermissionPanel/Allow");
    ASSERT_TRUE(runUntil([&] { return inScene(1); }, 4.0)) << "the gate did not move on after the permission";
    ASSERT_TRUE(runUntil([&] { return inScene(sceneflow::kMenuScene); }, 15.0))
        << "the start-up wait never reached the menu";
    runSeconds(0.5);

    // Menu: PLAY, RIDE in the garage, FREE RIDE, the first page, level 1.
    tap("MenuPanel/Play");
    runSeconds(0.2);
    tap("BikeSelection/Ride");
    runSeconds(0.2);
    tap("CombinedModeSelection/FreeRide");
    runSeconds(0.2);
    tap("FreeModeSelection/FreePage1");
    runSeconds(0.2);
    ASSERT_TRUE(shown("LevelSelection/List/Content/Slot1/Level1"));
    tap("LevelSelection/List/Content/Slot1/Level1");
    ASSERT_TRUE(runUntil([&] { return inScene(sceneflow::freeRideScene(1)) && bikeReady(); }, 10.0))
        << "level 1 did not load from the level page";
    EXPECT_EQ(MenuManager::CurrentLevel, 1);
    runSeconds(0.5);

    // Full throttle; once past the first checkpoint, hold lean back until the rider hits the ground.
    ASSERT_TRUE(ride(
        script(std::string("0.2 press Throttle\n") + kRidingSchool),
        [] { return Checkpoint::lastCheckPoint >= 1; }, 60.0))
        << "the first checkpoint was never reached";
    const float checkpointX = GameManager::lastPointPosition.x;
    EXPECT_GT(checkpointX, 0.0f);
    game->ui().pressButton("LeanBack");
    ASSERT_TRUE(runUntil([] { return Motorcycle_Controller::crash; }, 20.0))
        << "holding lean back never crashed";
    game->ui().releaseButton("LeanBack");
    game->ui().releaseButton("Throttle");

    // The free respawn is offered on the fail panel and reloads the level at the checkpoint.
    ASSERT_TRUE(runUntil([&] { return shown("FreeRespawn/Respawn"); }, 3.0)) << "no free respawn offered";
    EXPECT_FALSE(shown("LevelFailedPanel/Options/Retry"));
    tap("FreeRespawn/Respawn");
    ASSERT_TRUE(runUntil([&] { return bikeReady() && !Motorcycle_Controller::crash; }, 5.0));
    EXPECT_TRUE(GameManager::isRespawn);
    EXPECT_TRUE(inScene(sceneflow::freeRideScene(1)));
    EXPECT_NEAR(bikeX(), checkpointX, 1.0f) << "the respawn did not start at the checkpoint";
    EXPECT_FALSE(shown("LevelFailedPanel"));
    EXPECT_TRUE(shown("HUDPanel/Throttle")) << "no driving controls after the respawn";

    // Ride on to the finish.
    ASSERT_TRUE(ride(
        script(std::string("0.2 press Throttle\n") + kRidingSchool), [] { return BodyTrigger::finish; }, 90.0,
        true))
        << "the finish was never reached";
    EXPECT_FALSE(Motorcycle_Controller::crash);
    game->ui().releaseButton("Throttle");
    ASSERT_TRUE(runUntil([&] { return shown("LevelCompletepanel/Card/Next"); }, 10.0))
        << "no completion panel";
    runSeconds(8.0);  // stars and coins count in

    EXPECT_EQ(Store::getInt("Levels"), 1);
    const int stars = Store::getInt("FreeStars1");
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 3);
    const int coins = Store::getInt("Coins");
    EXPECT_GT(coins, 0);
    // The panel: level number, lit stars as earned, coin rows adding up to the total paid.
    EXPECT_EQ(label("LevelCompletepanel/Card/LevelNumber"), "1");
    int lit = 0;
    for (const char* star : {"Lit/Star0", "Lit/Star1", "Lit/Star2"})
        lit += shown(std::string("LevelCompletepanel/Card/Stars/") + star);
    EXPECT_EQ(lit, stars);
    if (stars == 3) {
        EXPECT_EQ(label("LevelCompletepanel/Card/StarsNeeded"), " You Have Earned 3 Stars ");
    }
    const std::string total = label("LevelCompletepanel/Card/TotalRow/Total");
    EXPECT_EQ(total, std::to_string(coins)) << "a new player's coins are this level's total";
    int rows = 0;
    for (const char* row : {"BaseRow/LevelCoins", "FrontFlipRow/FrontFlipCoins", "BackFlipRow/BackFlipCoins",
                            "TimeRow/TimeCoins"})
        rows += std::stoi(label(std::string("LevelCompletepanel/Card/") + row));
    EXPECT_EQ(std::to_string(rows), total);
    EXPECT_EQ(label("LevelCompletepanel/Card/TimeRow/TimeCoins"), std::to_string(150 * stars));
    EXPECT_EQ(label("HUDPanel/CoinsRow/TotalCoins"), "<not shown>") << "the HUD stays hidden under the panel";
    EXPECT_FALSE(shown("LevelFailedPanel"));

    // "Next" plays level 2.
    tap("LevelCompletepanel/Card/Next");
    ASSERT_TRUE(runUntil([&] { return inScene(sceneflow::freeRideScene(2)) && bikeReady(); }, 10.0))
        << "level 2 did not load";
    EXPECT_EQ(MenuManager::CurrentLevel, 2);
    EXPECT_FALSE(GameManager::isRespawn);
    EXPECT_EQ(GameManager::lastPointPosition.x, 0.0f);
    runSeconds(1.0);
    ASSERT_TRUE(LevelManager::inst && LevelManager::inst->bikePositions);
    EXPECT_NEAR(bikeX(), LevelManager::inst->bikePositions->transform().position().x, 2.0f)
        << "level 2 bike not at its start";
    EXPECT_TRUE(shown("HUDPanel/Throttle"));
    EXPECT_EQ(label("HUDPanel/LevelCounter"), "Level 2");
    EXPECT_EQ(Store::getInt("Coins"), coins) << "starting level 2 changed the coins";
}

}  // namespace
}  // namespace rf

// The controls page of the shipped menu: rebinding by a click and a key press, as a player does,
// kept in the store and riding the bike at the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameRuntime.h"
#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

const std::string kCanvas = "Master Canves/";
const std::string kSettings = kCanvas + "SettingsPanel";
const std::string kPage = kCanvas + "ControlsPanel";
const std::string kCard = kPage + "/ControlsPanelCard/";

// The shipped game on a data folder of its own, started again as often as a test needs.
class ControlsPage : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("rf-controls-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override {
        runtime.reset();
        resetAllStatics();
        AudioListener::resetGlobals();
        fs::remove_all(dataDir);
    }
    void start() {
        runtime.reset();
        resetAllStatics();
        AudioListener::resetGlobals();
        GameRuntime::Options options;
        options.silent = true;
        options.dataDir = dataDir;
        options.seed = 7;
        runtime = std::make_unique<GameRuntime>(options);
        ASSERT_EQ(runtime->contentError(), "");
    }
    // A start through the start-up scenes to the menu, past its settings start-up.
    void launch() {
        ASSERT_NO_FATAL_FAILURE(start());
        runtime->engine().loadSceneNow(sceneflow::kPermissionGateScene);
        seconds(5.8);
        ASSERT_EQ(runtime->engine().activeSceneIndex(), sceneflow::kMenuScene);
        seconds(2.2);
    }
    void seconds(double s) { runtime->runFrames(static_cast<int>(s * 60 + 0.5)); }
    bool click(const std::string& path) {
        const bool hit = runtime->ui().clickButton(path);
        seconds(0.1);
        return hit;
    }
    void tapKey(Key k) {
        runtime->input().pressKey(k);
        seconds(0.05);
        runtime->input().releaseKey(k);
        seconds(0.1);
    }
    void tapPad(PadButton b) {
        runtime->input().pressPadButton(b);
        seconds(0.05);
        runtime->input().releasePadButton(b);
        seconds(0.1);
    }
    bool shown(const std::string& path) { return runtime->ui().isShown(path); }
    std::string slot(const std::string& name) {
        return runtime->ui()
            .labelText(kCard + name.substr(0, name.size() - 4) + "/" + name + "/Label")
            .value_or("?");
    }
    std::string message() { return runtime->ui().labelText(kCard + "ControlsMessage").value_or("?"); }
    std::string stored(const std::string& key) { return runtime->store().getString(key, "(none)"); }
    // The settings gear, then KEYS; the daily offer and the cross-promotion that cover the gear on
    // some launches are closed with the back key first, as a player would.
    void openPage() {
        for (const char* cover : {"Master Canves/CrossPromo", "Master Canves/DailyPanel"})
            if (shown(cover)) tapKey(Key::Escape);
        ASSERT_TRUE(click(kCanvas + "MenuPanel/Settings"));
        ASSERT_TRUE(click(kSettings + "/SettingsPanelCard/ControlsOpen"));
        ASSERT_TRUE(shown(kPage));
        ASSERT_FALSE(shown(kSettings));
    }

    fs::path dataDir;
    std::unique_ptr<GameRuntime> runtime;
};

// The whole way: a click on the throttle's key, a press of L, the next start of the game, and
// level 1, where L drives the bike and Right no longer does.
TEST_F(ControlsPage, ARebindingIsStoredAndRidesTheBikeAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openPage());
    EXPECT_EQ(slot("ThrottleKey1"), "RIGHT");
    ASSERT_TRUE(click(kCard + "Throttle/ThrottleKey1"));
    EXPECT_EQ(slot("ThrottleKey1"), "PRESS");
    EXPECT_EQ(message(), "Press a key for THROTTLE  (ESCAPE cancels)");
    tapKey(Key::L);
    EXPECT_EQ(slot("ThrottleKey1"), "L");
    EXPECT_EQ(message(), "THROTTLE now uses L");
    EXPECT_EQ(stored(keys::bindingKeys("throttle")), "L,D");
    ASSERT_TRUE(click(kCard + "ControlsBack"));
    EXPECT_TRUE(shown(kSettings));
    EXPECT_FALSE(shown(kPage));

    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openPage());
    EXPECT_EQ(slot("ThrottleKey1"), "L") << "read again at the start";

    MenuManager::CurrentLevel = 1;
    runtime->engine().loadSceneNow(sceneflow::freeRideScene(1));
    seconds(1.0);
    ASSERT_TRUE(GameManager::instance && Motorcycle_Controller::instance);
    Rigidbody& bike = *Motorcycle_Controller::instance->body;
    const float startX = bike.position().x;
    runtime->input().pressKey(Key::Right);
    seconds(1.5);
    EXPECT_FALSE(GameManager::instance->isThrottleforward) << "Right is not the throttle any more";
    runtime->input().releaseKey(Key::Right);
    runtime->input().pressKey(Key::L);
    seconds(0.1);
    EXPECT_TRUE(GameManager::instance->isThrottleforward);
    seconds(2.5);
    EXPECT_GT(bike.position().x - startX, 3.0f) << "L rode the bike forward";
}

TEST_F(ControlsPage, EscapeCancelsTheWaitThenLeavesThePage) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openPage());
    ASSERT_TRUE(click(kCard + "Brake/BrakeKey1"));
    tapKey(Key::Escape);
    EXPECT_EQ(slot("BrakeKey1"), "LEFT");
    EXPECT_EQ(stored(keys::bindingKeys("brake")), "(none)");
    EXPECT_TRUE(shown(kPage)) << "the first Escape only cancels the wait";
    tapKey(Key::Escape);
    EXPECT_TRUE(shown(kSettings)) << "the second goes back one step, to the settings";
    EXPECT_FALSE(shown(kPage));
    EXPECT_FALSE(shown(kCanvas + "MenuPanel"));
}

// Keys only: the focus ring reaches a slot, Return starts the wait, and neither that Return nor
// the arrow keys of the wait move the focus or bind themselves.
TEST_F(ControlsPage, AKeyboardPlayerRebindsWithoutTheMouse) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openPage());
    tapKey(Key::Down);  // shows the ring on the first slot
    ASSERT_EQ(runtime->ui().focusedPath(), kCard + "Throttle/ThrottleKey1");
    tapKey(Key::Return);
    EXPECT_EQ(slot("ThrottleKey1"), "PRESS");
    tapKey(Key::Up);  // Up belongs to lean forward: a swap
    EXPECT_EQ(slot("ThrottleKey1"), "UP");
    EXPECT_EQ(slot("LeanForwardKey1"), "RIGHT");
    EXPECT_EQ(message(), "UP moved here from LEAN FORWARD, which now uses RIGHT");
    EXPECT_EQ(runtime->ui().focusedPath(), kCard + "Throttle/ThrottleKey1") << "the focus stayed";
    EXPECT_EQ(stored(keys::bindingKeys("throttle")), "Up,D");
    EXPECT_EQ(stored(keys::bindingKeys("leanForward")), "Right,W");
}

TEST_F(ControlsPage, SwapsRefusalsGamepadAndResetToDefaults) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openPage());
    ASSERT_TRUE(click(kCard + "Brake/BrakeKey1"));
    tapKey(Key::D);
    EXPECT_EQ(slot("BrakeKey1"), "D");
    EXPECT_EQ(slot("ThrottleKey2"), "LEFT");
    EXPECT_EQ(message(), "D moved here from THROTTLE, which now uses LEFT");

    Label& line = *GameObject::find(kCard + "ControlsMessage")->getComponent<Label>();
    const Color plain = line.color;
    ASSERT_TRUE(click(kCard + "Jump/JumpKey2"));
    tapKey(Key::P);  // pause's only key
    EXPECT_EQ(message(), "P is the only key for PAUSE: give PAUSE another one first");
    EXPECT_NE(line.color, plain) << "a refusal stands out";
    EXPECT_EQ(slot("JumpKey2"), "-");
    EXPECT_EQ(slot("PauseKey1"), "P");

    ASSERT_TRUE(click(kCard + "Jump/JumpPad2"));
    EXPECT_EQ(message(), "Press a gamepad button for JUMP  (BACK cancels)");
    EXPECT_EQ(line.color, plain);
    tapKey(Key::K);  // a key does not answer a gamepad slot
    EXPECT_EQ(slot("JumpPad2"), "PRESS");
    tapPad(PadButton::X);
    EXPECT_EQ(slot("JumpPad2"), "X");
    EXPECT_EQ(stored(keys::bindingPad("jump")), "Y,X");
    const ControlBinding* jump = runtime->input().bindings().find("jump");
    EXPECT_EQ(jump->gamepad, (std::vector<PadButton>{PadButton::Y, PadButton::X})) << "in force at once";

    ASSERT_TRUE(click(kCard + "ControlsReset"));
    EXPECT_EQ(slot("BrakeKey1"), "LEFT");
    EXPECT_EQ(slot("ThrottleKey2"), "D");
    EXPECT_EQ(slot("JumpPad2"), "-");
    EXPECT_EQ(stored(keys::bindingKeys("brake")), "(none)");
    EXPECT_EQ(stored(keys::bindingPad("jump")), "(none)");
    EXPECT_EQ(runtime->input().bindings().find("brake")->keys, (std::vector<Key>{Key::Left, Key::A}));
}

// A save from an older or hand-edited game: the broken binding is reported and that control rides
// on its defaults; the sound one beside it is kept.
TEST_F(ControlsPage, ADamagedStoredBindingStartsOnTheDefault) {
    {
        auto store = KeyValueStore::openInFolder(dataDir);
        store->setString(keys::bindingKeys("throttle"), "Warp,D");
        store->setString(keys::bindingKeys("brake"), "K,");
    }
    log::Capture captured;
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_TRUE(captured.contains("BindingKeys_throttle"));
    EXPECT_EQ(runtime->input().bindings().find("throttle")->keys, (std::vector<Key>{Key::Right, Key::D}));
    EXPECT_EQ(runtime->input().bindings().find("brake")->keys, std::vector<Key>{Key::K});
    ASSERT_NO_FATAL_FAILURE(openPage());
    EXPECT_EQ(slot("ThrottleKey1"), "RIGHT");
    EXPECT_EQ(slot("BrakeKey1"), "K");
    EXPECT_EQ(slot("BrakeKey2"), "-");
}

}  // namespace
}  // namespace rf

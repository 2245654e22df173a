// The ghosts switch on the controls page of the shipped menu, clicked as a player does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/GameRuntime.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiSystem.h"
#include "state/RideKeys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// Strings at namespace scope are initialised in the order they are written, so kCanvas must stay
// above kSwitch, which is built from it.
const std::string kCanvas = "Master Canves/";
const std::string kSwitch = kCanvas + "ControlsPanel/ControlsPanelCard/BackKey/RideGhostsSwitch";

class RideGhostsSwitch : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder;
        // remove_all then clears what an earlier process with the same id may have left.
        dataDir = fs::temp_directory_path() / ("rf-ghost-switch-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override {
        // The runtime goes before the statics and the folder, so its destruction still finds both
        // as they were.
        runtime.reset();
        resetAllStatics();
        AudioListener::resetGlobals();
        fs::remove_all(dataDir);
    }
    // The game started on the data folder, through the start-up scenes to the controls page.
    void launchToControlsPage() {
        // A second call acts as a restart: runtime and statics are dropped but dataDir is kept, so
        // the switch can only be remembered through what was stored there.
        runtime.reset();
        resetAllStatics();
        AudioListener::resetGlobals();
        GameRuntime::Options options;
        options.silent = true;
        options.dataDir = dataDir;
        options.seed = 7;
        runtime = std::make_unique<GameRuntime>(options);
        ASSERT_EQ(runtime->contentError(), "");
        runtime->engine().loadSceneNow(sceneflow::kPermissionGateScene);
        runtime->runFrames(480);
        for (const char* cover : {"Master Canves/CrossPromo", "Master Canves/DailyPanel"})
            if (runtime->ui().isShown(cover)) {
                // The two covers are looked at in turn, and Escape goes only to one that is
                // showing, so no stray Escape reaches the menu itself.
                runtime->input().pressKey(Key::Escape);
                runtime->runFrames(3);
                runtime->input().releaseKey(Key::Escape);
                runtime->runFrames(6);
            }
        ASSERT_TRUE(click(kCanvas + "MenuPanel/Settings"));
        ASSERT_TRUE(click(kCanvas + "SettingsPanel/SettingsPanelCard/ControlsOpen"));
    }
    bool click(const std::string& path) {
        const bool hit = runtime->ui().clickButton(path);
        // Frames run even after a missed click; on a hit they let the page or caption change
        // before the caller looks.
        runtime->runFrames(6);
        return hit;
    }
    std::string caption() { return runtime->ui().labelText(kSwitch + "/Label").value_or("?"); }
    fs::path dataDir;
    std::unique_ptr<GameRuntime> runtime;
};

TEST_F(RideGhostsSwitch, AClickTurnsGhostsOffAndTheNextStartFindsThemOff) {
    ASSERT_NO_FATAL_FAILURE(launchToControlsPage());
    ASSERT_TRUE(runtime->ui().isShown(kSwitch));
    EXPECT_EQ(caption(), "GHOSTS: ON");
    ASSERT_TRUE(click(kSwitch));
    EXPECT_EQ(caption(), "GHOSTS: OFF");
    EXPECT_FALSE(rides::switchedOn());

    ASSERT_NO_FATAL_FAILURE(launchToControlsPage());
    EXPECT_EQ(caption(), "GHOSTS: OFF");
    ASSERT_TRUE(click(kSwitch));
    EXPECT_EQ(caption(), "GHOSTS: ON");
    // The default of -1 tells a missing key from a stored 0, so 1 proves that the switch wrote its
    // state.
    EXPECT_EQ(runtime->store().getInt(keys::RideGhosts.name, -1), 1);
}

}  // namespace
}  // namespace rf

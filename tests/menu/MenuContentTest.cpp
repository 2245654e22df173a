/*
 * Plays the shipped menu without a screen, clicking buttons by their scene path or tapping keys,
 * then checks which panels show, which scene is active and what the stored state holds. Each test
 * first boots through the start-up scenes. The helpers let frames pass after every click or tap,
 * so the checks that follow see the settled result. Progress that a test needs is stored before
 * the boot, because the menu sets its locks while starting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "game/GameRuntime.h"
#include "level/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

// The shipped start-up scenes and menu, run headless from launch to a level.
class MenuContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameRuntime::Options options = GameRuntime::Options::offline(7);
        runtime = std::make_unique<GameRuntime>(options);
        // A fatal failure here makes the test framework skip the test body, so no test runs on
        // content that did not load.
        ASSERT_EQ(runtime->contentError(), "");
    }
    // The runtime goes first, so its objects are gone before the statics they use are reset. The
    // reset also keeps switches such as soundonoff from leaking into the next test.
    void TearDown() override {
        runtime.reset();
        resetAllStatics();
    }
    // Counts 60 frames to the second and rounds to the nearest: 2.6 s gives 156 frames even if the
    // product comes out just below that.
    void seconds(double s) { runtime->runFrames(static_cast<int>(s * 60 + 0.5)); }
    int scene() { return runtime->engine().activeSceneIndex(); }
    // A key pressed and let go as a player taps it.
    void tap(Key k) {
        // Three frames pass with the key down and three with it up, so both changes get frames in
        // which they can be noticed.
        runtime->input().pressKey(k);
        seconds(0.05);
        runtime->input().releaseKey(k);
        seconds(0.05);
    }
    // True does not prove that the click had an effect: a locked level slot also reports a hit.
    // Time passes whether or not the button was hit.
    bool click(const std::string& path) {
        const bool hit = runtime->ui().clickButton(path);
        seconds(0.1);
        return hit;
    }
    // An ASSERT in a helper leaves only the helper, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The wait is split in two so that the scene
    // in between can be checked.
    void bootToMenu() {
        runtime->engine().loadSceneNow(sceneflow::kPermissionGateScene);
        seconds(2.6);
        ASSERT_EQ(scene(), sceneflow::kStartupWaitScene);
        seconds(0.9);  // the ad manager starts its networks and moves on after 0.8 s
        ASSERT_EQ(scene(), sceneflow::kMenuScene);
        ASSERT_TRUE(MenuManager::instance);
    }
    std::unique_ptr<GameRuntime> runtime;
};

TEST_F(MenuContentTest, LaunchReachesTheMenuAndAFreeRideSlotLoadsItsLevel) {
    ASSERT_NO_FATAL_FAILURE(bootToMenu());
    ASSERT_TRUE(click("Master Canves/MenuPanel/Play"));
    EXPECT_TRUE(runtime->ui().isShown("Master Canves/BikeSelection"));
    EXPECT_FALSE(runtime->ui().isShown("Master Canves/MenuPanel"));
    ASSERT_TRUE(click("Master Canves/BikeSelection/Ride"));
    ASSERT_TRUE(click("Master Canves/CombinedModeSelection/FreeRide"));
    ASSERT_TRUE(click("Master Canves/FreeModeSelection/FreePage1"));
    const std::string slots = "Master Canves/LevelSelection/List/Content/";
    EXPECT_TRUE(runtime->ui().isShown(slots + "Slot1/Level1/Open1"));
    EXPECT_TRUE(runtime->ui().isShown(slots + "Slot2/Lock2"));
    EXPECT_TRUE(runtime->ui().isShown(slots + "NextPage/NextIsland"))
        << "the list ends on the next page's lock";

    ASSERT_TRUE(click(slots + "Slot2/Level2"));
    EXPECT_EQ(scene(), sceneflow::kMenuScene) << "a locked slot does not take the tap";
    ASSERT_TRUE(click(slots + "Slot1/Level1"));
    seconds(0.2);
    EXPECT_EQ(scene(), sceneflow::freeRideScene(1));
    EXPECT_EQ(MenuManager::CurrentLevel, 1);
    EXPECT_TRUE(LevelManager::inst);
}

TEST_F(MenuContentTest, PagesOpenWithProgressAndChallengeSlotsLoadTheirScene) {
    // Twelve levels open the second free-ride page but not the third, and eleven in the second
    // mode open the second challenge page.
    state::set(keys::Levels, 12);
    state::set(keys::LevelsSecondMode, 11);
    ASSERT_NO_FATAL_FAILURE(bootToMenu());
    seconds(2.5);  // the start-up steps open the page buttons and set their locks
    ASSERT_TRUE(click("Master Canves/DailyPanel/DailyPanelCard/DailyClose")) << "the day-1 reward on offer";
    MenuManager& menu = *MenuManager::instance;
    EXPECT_TRUE(menu.isLand->enabled());
    EXPECT_FALSE(menu.stoneHenge->enabled());
    EXPECT_TRUE(menu.extreme->enabled());
    const std::string free = "Master Canves/FreeModeSelection/";
    click("Master Canves/MenuPanel/Play");
    click("Master Canves/BikeSelection/Ride");
    click("Master Canves/CombinedModeSelection/FreeRide");
    EXPECT_FALSE(runtime->ui().isShown(free + "FreePage2/FreePage2Lock"));
    EXPECT_TRUE(runtime->ui().isShown(free + "FreePage2/FreePage2Unlocked"));
    EXPECT_TRUE(runtime->ui().isShown(free + "FreePage3/FreePage3Lock"));
    EXPECT_TRUE(runtime->ui().isShown(free + "FreeInfo2")) << "page 2 is the one to ride next";
    ASSERT_TRUE(click(free + "FreeBack"));

    click("Master Canves/CombinedModeSelection/Challenge");
    ASSERT_TRUE(click("Master Canves/ChallengeModeSelection/ChallengePage2"));
    EXPECT_TRUE(runtime->ui().isShown("Master Canves/LevelSelection/Headers/Header5"));
    const std::string end = "Master Canves/LevelSelection/List/Content/NextPage/";
    EXPECT_TRUE(runtime->ui().isShown(end + "NextChallengeTrophy"))
        << "the list ends on what is still to win";
    // The pages share one end-of-list object with a marker for each outcome, so the markers that
    // belong elsewhere must be off.
    for (const char* other :
         {"NextIsland", "NextStoneCircle", "NextImpossible", "NextFreeTrophy", "NextExtreme"})
        EXPECT_FALSE(runtime->ui().isShown(end + other)) << other;
    ASSERT_TRUE(click("Master Canves/LevelSelection/List/Content/Slot2/Level2"));
    seconds(0.2);
    // The slots keep their names from page to page: slot 2 of the second page is challenge 10 + 2
    // = 12. CurrentLevel numbers the same level 29 higher, and the scene follows from the 12.
    EXPECT_EQ(MenuManager::CurrentLevel, 41);
    EXPECT_EQ(MenuManager::CurrentLevelSecondMode, 12);
    EXPECT_EQ(scene(), sceneflow::challengeScene(12));
}

TEST_F(MenuContentTest, BackButtonsRetraceThePanels) {
    ASSERT_NO_FATAL_FAILURE(bootToMenu());
    struct Step {
        const char* click;
        const char* shown;
    };
    // The order matters, as each step clicks a button on the panel that the step before it opened.
    // FreeBack leads to the mode selection, whereas the back key on that same panel goes to the
    // garage.
    for (const Step& s :
         {Step{"MenuPanel/Play", "BikeSelection"}, Step{"BikeSelection/GarageHeader/GarageBack", "MenuPanel"},
          Step{"MenuPanel/Play", "BikeSelection"}, Step{"BikeSelection/Ride", "CombinedModeSelection"},
          Step{"CombinedModeSelection/FreeRide", "FreeModeSelection"},
          Step{"FreeModeSelection/FreePage1", "LevelSelection"},
          Step{"LevelSelection/LevelPageBack", "FreeModeSelection"},
          Step{"FreeModeSelection/FreeBack", "CombinedModeSelection"},
          Step{"CombinedModeSelection/ModeBack", "BikeSelection"}}) {
        SCOPED_TRACE(s.click);
        ASSERT_TRUE(click(std::string("Master Canves/") + s.click));
        EXPECT_TRUE(runtime->ui().isShown(std::string("Master Canves/") + s.shown));
    }
    // The loop looks only at the panel just opened, so panels that should have closed on the way
    // are checked here.
    EXPECT_FALSE(runtime->ui().isShown("Master Canves/LevelSelection"));
    EXPECT_FALSE(runtime->ui().isShown("Master Canves/CombinedModeSelection"));
}

TEST_F(MenuContentTest, ExitDialogAndRaceNoticeCloseAgain) {
    ASSERT_NO_FATAL_FAILURE(bootToMenu());
    ASSERT_TRUE(click("Master Canves/MenuPanel/Exit"));
    EXPECT_TRUE(runtime->ui().isShown("Master Canves/ExitPanel"));
    ASSERT_TRUE(click("Master Canves/ExitPanel/ExitPanelCard/No"));
    EXPECT_FALSE(runtime->ui().isShown("Master Canves/ExitPanel"));
    EXPECT_TRUE(runtime->ui().isShown("Master Canves/MenuPanel"));

    click("Master Canves/MenuPanel/Play");
    click("Master Canves/BikeSelection/Ride");
    // The button takes the click although races are locked; it answers with the notice instead of
    // the race list.
    ASSERT_TRUE(click("Master Canves/CombinedModeSelection/Race"));
    EXPECT_TRUE(runtime->ui().isShown("Master Canves/MultiplayerPopup")) << "races are locked on a new game";
    ASSERT_TRUE(click("Master Canves/MultiplayerPopup/MultiplayerPopupCard/RaceNoticeOk"));
    EXPECT_FALSE(runtime->ui().isShown("Master Canves/MultiplayerPopup"));
}

TEST_F(MenuContentTest, ArrowKeysAndReturnWorkThroughTheMenu) {
    ASSERT_NO_FATAL_FAILURE(bootToMenu());
    // Nothing has the focus yet, so the first arrow hands it out instead of moving it.
    tap(Key::Down);
    EXPECT_EQ(runtime->ui().focusedPath(), "Master Canves/MenuPanel/Play") << "PLAY takes the focus first";
    tap(Key::Return);
    ASSERT_TRUE(runtime->ui().isShown("Master Canves/BikeSelection"));
    tap(Key::Down);
    EXPECT_EQ(runtime->ui().focusedPath(), "Master Canves/BikeSelection/Ride");

    click("Master Canves/BikeSelection/GarageHeader/GarageBack");
    click("Master Canves/MenuPanel/Exit");
    std::vector<std::string> reachable;
    for (const auto& [path, rect] : runtime->ui().focusableButtons()) reachable.push_back(path);
    // The whole list is compared in order, so a button behind the dialog that could still take the
    // focus would fail this.
    EXPECT_EQ(reachable, (std::vector<std::string>{"Master Canves/ExitPanel/ExitPanelCard/No",
                                                   "Master Canves/ExitPanel/ExitPanelCard/Yes"}))
        << "the exit dialog keeps the focus to itself";
}

// A player who never touches the mouse: arrows move the ring to each button, Return clicks, and
// the level page opens with the ring on the next level to play (level 4 after three).
TEST_F(MenuContentTest, TheKeyboardAloneLeadsFromTheTitleToTheNextLevel) {
    state::set(keys::Levels, 3);
    ASSERT_NO_FATAL_FAILURE(bootToMenu());
    // Gives nothing when the path is not among the buttons that can take the focus right now.
    auto rectOf = [&](const std::string& path) -> std::optional<UiRectF> {
        for (const auto& [p, rect] : runtime->ui().focusableButtons())
            if (p == path) return rect;
        return std::nullopt;
    };
    // Arrow towards the button until the ring is on it, then Return.
    auto choose = [&](const std::string& path) {
        const std::string full = "Master Canves/" + path;
        // The limit of 12 taps turns a ring that never arrives into a failed check below instead
        // of an endless loop.
        for (int step = 0; step < 12 && runtime->ui().focusedPath() != full; ++step) {
            const auto to = rectOf(full);
            const auto from = rectOf(runtime->ui().focusedPath());
            ASSERT_TRUE(to) << full << " cannot take the focus";
            // Without a focused button there is no direction to work out; Down brings the ring in,
            // and this uses up one step.
            if (!from) {
                tap(Key::Down);
                continue;
            }
            // Moves along the longer axis, with y growing downwards: dx = 200 and dy = -50 gives
            // Right, dx = 20 and dy = -50 gives Up. Equal distances go vertically.
            const float dx = to->center().x - from->center().x, dy = to->center().y - from->center().y;
            tap(std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? Key::Right : Key::Left)
                                              : (dy > 0 ? Key::Down : Key::Up));
        }
        ASSERT_EQ(runtime->ui().focusedPath(), full);
        tap(Key::Return);
    };
    ASSERT_NO_FATAL_FAILURE(choose("MenuPanel/Play"));
    ASSERT_NO_FATAL_FAILURE(choose("BikeSelection/Ride"));
    // Nobody chooses Race here: the notice comes up by itself while the mode selection is open,
    // and the keyboard has to close it before going on.
    seconds(1.2);
    ASSERT_NO_FATAL_FAILURE(choose("MultiplayerPopup/MultiplayerPopupCard/RaceNoticeOk"));
    ASSERT_NO_FATAL_FAILURE(choose("CombinedModeSelection/FreeRide"));
    ASSERT_NO_FATAL_FAILURE(choose("FreeModeSelection/FreePage1"));
    seconds(0.1);
    // No arrow was tapped since the page opened, so the page itself placed the ring.
    EXPECT_EQ(runtime->ui().focusedPath(), "Master Canves/LevelSelection/List/Content/Slot4/Level4");
    tap(Key::Return);
    seconds(0.3);
    EXPECT_EQ(scene(), sceneflow::freeRideScene(4));
}

TEST_F(MenuContentTest, SettingsSwitchMusicSoundAndTheControlScheme) {
    ASSERT_NO_FATAL_FAILURE(bootToMenu());
    const std::string card = "Master Canves/SettingsPanel/SettingsPanelCard/";
    ASSERT_TRUE(click("Master Canves/MenuPanel/Settings"));
    EXPECT_TRUE(runtime->ui().isShown("Master Canves/SettingsPanel"));
    EXPECT_FALSE(runtime->ui().isShown("Master Canves/MenuPanel"));
    EXPECT_TRUE(runtime->ui().isShown(card + "ControlButtons/ControlButtonsTick"));
    EXPECT_FALSE(runtime->ui().isShown(card + "ControlTilt/ControlTiltTick"));

    ASSERT_TRUE(click(card + "Sound/SoundToggle"));
    EXPECT_FALSE(MenuManager::soundonoff);
    EXPECT_TRUE(AudioListener::paused());
    EXPECT_FALSE(runtime->ui().isShown(card + "Sound/SoundToggle/SoundTick"));
    ASSERT_TRUE(click(card + "Music/MusicToggle"));
    EXPECT_FALSE(MenuManager::musiconoff);
    EXPECT_FALSE(runtime->ui().isShown(card + "Music/MusicToggle/MusicTick"));
    ASSERT_TRUE(click(card + "ControlTilt"));
    EXPECT_EQ(state::get(keys::control), 1);
    EXPECT_TRUE(runtime->ui().isShown(card + "ControlTilt/ControlTiltTick"));
    EXPECT_FALSE(runtime->ui().isShown(card + "ControlButtons/ControlButtonsTick"));

    ASSERT_TRUE(click(card + "SettingsBack"));
    EXPECT_FALSE(runtime->ui().isShown("Master Canves/SettingsPanel"));
    EXPECT_TRUE(runtime->ui().isShown("Master Canves/MenuPanel"));
    // Opening the panel a second time shows that the tick follows the stored value 1, not just the
    // last click.
    ASSERT_TRUE(click("Master Canves/MenuPanel/Settings"));
    EXPECT_TRUE(runtime->ui().isShown(card + "ControlTilt/ControlTiltTick")) << "the stored scheme is ticked";
}

// Input scripts and tests press buttons by name.
TEST_F(MenuContentTest, EveryButtonOfTheMenuHasANameOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(bootToMenu());
    std::map<std::string, int> seen;
    // Counts the object's own name, not its path, so two buttons called the same under different
    // panels fail.
    for (const auto& root : runtime->engine().roots())
        for (Button* b : root->getComponentsInChildren<Button>(true)) ++seen[b->gameObject().name];
    // With an empty or half-built menu the loop below would have little or nothing to check and
    // would pass; this lower bound prevents that.
    EXPECT_GT(seen.size(), 60u);
    for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
}

}  // namespace
}  // namespace rf

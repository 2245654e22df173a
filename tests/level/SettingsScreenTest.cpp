/*
 * Boots the game runtime offline, rides into the first level's scene and works the settings screen
 * through UI paths and the Escape key, then checks what reaches the store, the audio, the bike and
 * the time scale. Stored values are written before a scene load, since the level picks them up as
 * it starts. Tests that need the screen pause first and open it from the pause panel; the waits
 * after that are counted in frames of 0.02 s, and the expected time scales depend on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameRuntime.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/SettingManagment.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

const std::string kCard = "SettingsPanel/Card/";

// Level 1 as shipped, played headless, with volumes a player stored in an earlier run.
class SettingsScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime = std::make_unique<GameRuntime>(GameRuntime::Options::offline(3));
        ASSERT_EQ(runtime->contentError(), "");
        // Written before the scene load below, so the level starts with them. They differ from
        // each other, so a mix-up of music and sound would show.
        Store::setFloat("setMusicVolume", 0.3f);
        Store::setFloat("setSoundVolume", 0.6f);
        // A known level to start from; the first test checks that loading the scene leaves it at
        // 1.
        RenderSettings::active().setQualityLevel(1);
        MenuManager::CurrentLevel = 1;
        MenuManager::CurrentBike = 0;
        runtime->engine().loadSceneNow(sceneflow::freeRideScene(1));
        runtime->runFrames(5, 0.02);
        ASSERT_TRUE(GameManager::instance);
        ASSERT_TRUE(SettingManagment::ins);
    }
    void TearDown() override {
        // A test can end with the game frozen at 0.001, and the time scale, listener and statics
        // outlive the fixture, so they are put back for the next test.
        Time::setTimeScale(1.0f);
        runtime.reset();
        AudioListener::resetGlobals();
        resetAllStatics();
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.6 s gives 30 frames even if the
    // division lands just under 30.
    void seconds(double s) { runtime->runFrames(static_cast<int>(s / 0.02 + 0.5), 0.02); }
    bool click(const std::string& path) {
        const bool hit = runtime->ui().clickButton(path);
        // Two frames let the tap take effect before the caller checks; they also add 0.04 s to any
        // timing that follows.
        runtime->runFrames(2, 0.02);
        return hit;
    }
    bool shown(const std::string& path) { return runtime->ui().isShown(path); }
    // A failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    void pauseAndOpenSettings() {
        runtime->input().pressKey(Key::Escape);
        runtime->runFrames(2, 0.02);
        runtime->input().releaseKey(Key::Escape);
        seconds(2.0);
        ASSERT_FLOAT_EQ(Time::timeScale(), 0.001f) << "the pause panel has stopped the game";
        ASSERT_TRUE(click("LevelPausePanel/Card/Settings"));
        ASSERT_TRUE(shown("SettingsPanel"));
        ASSERT_FALSE(shown("LevelPausePanel"));
    }
    // Looked up on every call, so it still reaches the right object after a test loads the scene
    // again.
    AudioSource& levelMusic() { return *LevelManager::inst->gamePlayeAudio; }
    // Index 0 is music and 1 is sound; at() throws on a bad index.
    Slider& slider(int i) { return *SettingManagment::ins->audioSliders.at(static_cast<size_t>(i)); }

    std::unique_ptr<GameRuntime> runtime;
};

TEST_F(SettingsScreen, TheLevelStartsWithTheStoredVolumes) {
    EXPECT_FLOAT_EQ(levelMusic().volume(), 0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
    EXPECT_FLOAT_EQ(slider(0).value(), 0.3f);
    EXPECT_FLOAT_EQ(slider(1).value(), 0.6f);
    EXPECT_EQ(RenderSettings::active().qualityLevel, 1) << "a level applies its quality only on a tap";
    EXPECT_TRUE(SettingManagment::ins->musicTick->activeSelf());
}

TEST_F(SettingsScreen, MusicStoredSilentShowsItsSwitchOffInTheNextLevel) {
    Store::setFloat("setMusicVolume", 0.0f);
    // The level from SetUp already started with 0.3, so a second load is needed for the silent
    // volume to count.
    runtime->engine().loadSceneNow(sceneflow::freeRideScene(1));
    runtime->runFrames(5, 0.02);
    ASSERT_TRUE(SettingManagment::ins);
    EXPECT_FLOAT_EQ(levelMusic().volume(), 0.0f);
    EXPECT_FALSE(SettingManagment::ins->musicTick->activeSelf());
    EXPECT_TRUE(SettingManagment::ins->soundTick->activeSelf());
}

TEST_F(SettingsScreen, SwitchesAndSlidersOfTheSettingsScreenChangeWhatIsHeard) {
    ASSERT_NO_FATAL_FAILURE(pauseAndOpenSettings());

    ASSERT_TRUE(click(kCard + "Music/MusicVolume"));  // a tap in the middle of the track
    EXPECT_NEAR(levelMusic().volume(), 0.5f, 0.01f);
    EXPECT_NEAR(Store::getFloat("setMusicVolume"), 0.5f, 0.01f);
    ASSERT_TRUE(click(kCard + "Music/MusicSwitch"));
    EXPECT_FALSE(MenuManager::musiconoff);
    EXPECT_FALSE(levelMusic().isPlaying());
    EXPECT_FALSE(shown(kCard + "Music/MusicSwitch/MusicTick"));
    ASSERT_TRUE(click(kCard + "Music/MusicSwitch"));
    EXPECT_TRUE(MenuManager::musiconoff);
    EXPECT_TRUE(shown(kCard + "Music/MusicSwitch/MusicTick"));

    ASSERT_TRUE(click(kCard + "Sound/SoundSwitch"));
    EXPECT_FALSE(MenuManager::soundonoff);
    EXPECT_TRUE(AudioListener::paused());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FLOAT_EQ(slider(1).value(), 0.6f) << "the slider shows the stored volume";
    ASSERT_TRUE(click(kCard + "Sound/SoundSwitch"));
    EXPECT_FALSE(AudioListener::paused());
    // Switching back on gives full volume, not the 0.6 the slider shows.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(SettingsScreen, ControlSchemeTapsFlipTheBikeOnlyWhenTheSchemeChanges) {
    Motorcycle_Controller& bike = *GameManager::instance->motorcycle;
    ASSERT_FALSE(bike.isAccelerometer);
    ASSERT_NO_FATAL_FAILURE(pauseAndOpenSettings());
    struct Tap {
        const char* button;
        int scheme;
    };
    // Covers a repeat of the starting scheme, a change, a repeat and a change back. A plain toggle
    // on each tap would turn tilt on at the very first "Buttons" and fail there.
    for (const Tap& tap : {Tap{"Buttons", 0}, Tap{"Tilt", 1}, Tap{"Tilt", 1}, Tap{"Buttons", 0}}) {
        SCOPED_TRACE(tap.button);
        ASSERT_TRUE(click(kCard + tap.button));
        EXPECT_EQ(Store::getInt("control"), tap.scheme);
        EXPECT_EQ(bike.isAccelerometer, tap.scheme == 1);
        EXPECT_EQ(shown(kCard + "Tilt/Tick"), tap.scheme == 1);
        EXPECT_EQ(shown(kCard + "Buttons/Tick"), tap.scheme == 0);
    }
}

TEST_F(SettingsScreen, BackRestoresThePausePanelAndFreezesTheGameAgainShortlyAfter) {
    ASSERT_NO_FATAL_FAILURE(pauseAndOpenSettings());
    ASSERT_TRUE(click(kCard + "Quality/High"));
    EXPECT_EQ(Store::getInt("qualityLevel"), 2);
    EXPECT_TRUE(shown(kCard + "Quality/High/Tick"));
    EXPECT_FALSE(shown(kCard + "Quality/Medium/Tick"));

    ASSERT_TRUE(click(kCard + "Back"));
    EXPECT_TRUE(shown("LevelPausePanel"));
    EXPECT_FALSE(shown("SettingsPanel"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Counting the click's 0.04 s, the checks fall at 0.64 s, 1.54 s and 1.84 s after Back:
    // quality is applied by the first, the game still runs at the second and is frozen by the
    // third.
    seconds(0.6);
    EXPECT_EQ(RenderSettings::active().qualityLevel, 5) << "the level maps the high step to 5";
    seconds(0.9);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    seconds(0.3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
}

TEST_F(SettingsScreen, EscapeStepsBackToThePausePanel) {
    ASSERT_NO_FATAL_FAILURE(pauseAndOpenSettings());
    runtime->input().pressKey(Key::Escape);
    runtime->runFrames(2, 0.02);
    runtime->input().releaseKey(Key::Escape);
    runtime->runFrames(2, 0.02);
    EXPECT_TRUE(shown("LevelPausePanel"));
    EXPECT_FALSE(shown("SettingsPanel"));
    // The hidden HUD tells a step back to the pause panel from a resume.
    EXPECT_FALSE(shown("HUDPanel")) << "the game stays paused";
}

TEST_F(SettingsScreen, ResumingBeforeTheFreezeKeepsTheGameRunning) {
    ASSERT_NO_FATAL_FAILURE(pauseAndOpenSettings());
    ASSERT_TRUE(click(kCard + "Back"));
    ASSERT_TRUE(click("LevelPausePanel/Card/Resume"));
    // Resume comes about 0.04 s after Back, and this wait runs past the 1.84 s by which the freeze
    // would have come, so one left pending would be caught.
    seconds(2.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace rf

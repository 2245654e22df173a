/*
 * Follows the menu's settings from a tap to what is heard, drawn and stored, and on to the next
 * start. One fixture runs the shipped menu on a private data folder and can launch it repeatedly,
 * the folder being what links one launch to the next. The other calls the menu's volume and
 * quality methods directly on bare sliders and ticks, for the limits that taps can't hit exactly.
 * Both change global audio state, which their TearDown puts back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MenuFixture.h"
#include "game/GameRuntime.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// Ends in a slash, so that the path of a control on the card can be appended directly.
const std::string kCard = "Master Canves/SettingsPanel/SettingsPanelCard/";

// The shipped menu on a data folder of its own, started again as often as a test needs.
class SettingsMenuContent : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the path, which is why the folder is emptied before it is created.
        dataDir = fs::temp_directory_path() / ("rf-settings-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override {
        // The runtime has to go first, since it works on the data folder that is removed at the
        // end.
        runtime.reset();
        resetAllStatics();
        AudioListener::resetGlobals();
        fs::remove_all(dataDir);
    }
    // A launch of the game, through the start-up scenes to the menu and past its settings
    // start-up (two seconds in).
    void launch() {
        // The old game is gone before the statics are reset and the new one is built, so a second
        // launch can know the first only through the data folder.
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
        // 348 frames take the game through the permission gate and the wait scene. The assertions
        // below stop the test if the menu was not reached.
        seconds(5.8);
        ASSERT_EQ(runtime->engine().activeSceneIndex(), sceneflow::kMenuScene);
        ASSERT_TRUE(MenuManager::instance);
        seconds(2.2);
    }
    void seconds(double s) { runtime->runFrames(static_cast<int>(s * 60 + 0.5)); }
    bool click(const std::string& path) {
        // The result tells whether a button took the tap. The six frames after it let the handlers
        // and the panels catch up before the caller looks.
        const bool hit = runtime->ui().clickButton(path);
        seconds(0.1);
        return hit;
    }
    bool shown(const std::string& path) { return runtime->ui().isShown(path); }
    // The daily offer and the cross-promotion of every second launch cover the settings gear:
    // the Back key closes them, as a player would.
    void openSettings() {
        // Each cover is closed only if it is shown and must be gone before the next is tried,
        // because the gear can't be tapped beneath it.
        for (const char* cover : {"Master Canves/CrossPromo", "Master Canves/DailyPanel"})
            if (shown(cover)) {
                runtime->input().pressKey(Key::Escape);
                seconds(0.05);
                runtime->input().releaseKey(Key::Escape);
                seconds(0.1);
                ASSERT_FALSE(shown(cover));
            }
        ASSERT_TRUE(click("Master Canves/MenuPanel/Settings"));
        ASSERT_TRUE(shown("Master Canves/SettingsPanel"));
    }
    // Looked up anew at each call: launch() replaces the menu, so a reference kept from before it
    // would dangle.
    MenuManager& menu() { return *MenuManager::instance; }
    AudioSource& music() { return *menu().mainmenumusic; }

    fs::path dataDir;
    std::unique_ptr<GameRuntime> runtime;
};

TEST_F(SettingsMenuContent, TheSettingsPanelChangesWhatIsHeardAndTheNextStartFindsItSo) {
    // A fatal assertion inside a helper leaves only that helper. This wrapper makes the test stop
    // as well.
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_EQ(RenderSettings::active().qualityLevel, 1) << "the first start applies step 1";
    // The fallback of -1 is no valid step, so a missing entry can't pass for a stored one.
    EXPECT_EQ(runtime->store().getInt("qualityLevel", -1), 1);
    EXPECT_FLOAT_EQ(runtime->store().getFloat("setMusicVolume", -1), menu().musicVolumeSlider->value())
        << "the slider's designed value is stored at the first start";
    ASSERT_NO_FATAL_FAILURE(openSettings());

    ASSERT_TRUE(click(kCard + "Music/MusicMute"));
    EXPECT_FLOAT_EQ(music().volume(), 0.0f);
    EXPECT_FLOAT_EQ(runtime->store().getFloat("setMusicVolume", -1), 0.0f);
    EXPECT_FALSE(shown(kCard + "Music/MusicToggle/MusicTick"));

    ASSERT_TRUE(click(kCard + "Sound/SoundVolume"));  // a tap in the middle of the track
    EXPECT_NEAR(AudioListener::volume(), 0.5f, 0.01f);
    EXPECT_NEAR(runtime->store().getFloat("setSoundVolume", -1), 0.5f, 0.01f);

    // Sound off and on again: full volume whatever the slider shows; the slider keeps its value.
    ASSERT_TRUE(click(kCard + "Sound/SoundToggle"));
    EXPECT_TRUE(AudioListener::paused());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FALSE(shown(kCard + "Sound/SoundToggle/SoundTick"));
    ASSERT_TRUE(click(kCard + "Sound/SoundToggle"));
    EXPECT_FALSE(AudioListener::paused());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(shown(kCard + "Sound/SoundToggle/SoundTick"));

    ASSERT_TRUE(click(kCard + "Quality/QualityHigh"));
    // The tap has run only 0.1 s so far. The next 0.5 s brings the total to 0.6 s, past the
    // half-second delay.
    EXPECT_EQ(RenderSettings::active().qualityLevel, 1) << "quality changes half a second later";
    seconds(0.5);
    EXPECT_EQ(RenderSettings::active().qualityLevel, 2);
    EXPECT_TRUE(shown(kCard + "Quality/QualityHigh/QualityHighTick"));
    EXPECT_FALSE(shown(kCard + "Quality/QualityMedium/QualityMediumTick"));

    ASSERT_TRUE(click(kCard + "ControlTilt"));
    EXPECT_EQ(runtime->store().getInt("control", -1), 1);
    EXPECT_TRUE(shown(kCard + "ControlTilt/ControlTiltTick"));
    EXPECT_FALSE(shown(kCard + "ControlButtons/ControlButtonsTick"));
    ASSERT_TRUE(click(kCard + "SettingsBack"));
    EXPECT_TRUE(shown("Master Canves/MenuPanel"));

    // Leaves a live level that differs from the stored 2, so the 2 found after the relaunch has to
    // be applied by the start-up.
    RenderSettings::active().setQualityLevel(4);
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_FLOAT_EQ(menu().musicVolumeSlider->value(), 0.0f);
    EXPECT_FLOAT_EQ(music().volume(), 0.0f) << "the music stays silent";
    // The tapped 0.5 comes back, not the 1.0 that was heard after switching the sound off and on:
    // the toggle did not overwrite the stored volume.
    EXPECT_NEAR(menu().soundVolumeSlider->value(), 0.5f, 0.01f);
    EXPECT_NEAR(AudioListener::volume(), 0.5f, 0.01f);
    EXPECT_EQ(RenderSettings::active().qualityLevel, 2);
    ASSERT_NO_FATAL_FAILURE(openSettings());
    EXPECT_FALSE(shown(kCard + "Music/MusicToggle/MusicTick")) << "a silent volume reads as off";
    EXPECT_TRUE(shown(kCard + "Sound/SoundToggle/SoundTick"));
    EXPECT_TRUE(shown(kCard + "Quality/QualityHigh/QualityHighTick"));
    EXPECT_FALSE(shown(kCard + "Quality/QualityMedium/QualityMediumTick"));
    EXPECT_TRUE(shown(kCard + "ControlTilt/ControlTiltTick"));
    EXPECT_FALSE(shown(kCard + "ControlButtons/ControlButtonsTick"));
}

TEST_F(SettingsMenuContent, MusicSwitchedOffStaysOffAfterTheWindowComesBack) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    // Makes sure the music runs first, so that the pause seen below is the toggle's doing.
    ASSERT_TRUE(music().isPlaying());
    ASSERT_TRUE(click(kCard + "Music/MusicToggle"));
    EXPECT_TRUE(music().isPaused());
    EXPECT_FALSE(shown(kCard + "Music/MusicToggle/MusicTick"));

    // Losing and regaining focus must not resume music that the player switched off. The full
    // second gives a wrong resume time to show.
    runtime->engine().setFocus(false);
    seconds(0.2);
    runtime->engine().setFocus(true);
    seconds(1.0);
    EXPECT_FALSE(music().isPlaying());
    ASSERT_TRUE(click(kCard + "Music/MusicToggle"));
    EXPECT_TRUE(shown(kCard + "Music/MusicToggle/MusicTick"));
}

// The menu's sliders on their own: the tick follows the volume from 0.01 up.
class SettingsMenuSliders : public testing::MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Creates one slider object for each pointer. The pointers only borrow the components,
        // which live as long as their objects in the engine.
        for (Slider** s : {&musicSlider, &soundSlider})
            *s = &engine.createObject("Slider")->addComponent<Slider>();
        musicTick = engine.createObject("MusicTick");
        soundTick = engine.createObject("SoundTick");
        menu->musicVolumeSlider = musicSlider->refAs<Slider>();
        menu->soundVolumeSlider = soundSlider->refAs<Slider>();
        menu->musicTick = musicTick->refAs<GameObject>();
        menu->soundTick = soundTick->refAs<GameObject>();
    }
    void TearDown() override {
        // The test leaves the listener at its last volume, 0.7, which is global and would carry
        // over into other tests.
        AudioListener::resetGlobals();
        MenuFixture::TearDown();
    }
    Slider* musicSlider = nullptr;
    Slider* soundSlider = nullptr;
    std::shared_ptr<GameObject> musicTick, soundTick;
};

TEST_F(SettingsMenuSliders, TheTickShowsFromAnAudibleVolumeUp) {
    struct Case {
        float value;
        bool tick;
    };
    // 0.01 itself counts as audible, while 0.005 hides the tick yet is still applied and stored.
    // The expected ticks alternate, so each row after the first has to flip what the one before it
    // left.
    for (const Case& c : {Case{0.005f, false}, Case{0.01f, true}, Case{0.0f, false}, Case{0.7f, true}}) {
        SCOPED_TRACE(c.value);
        // Set without notifying, so that the two explicit calls below are what apply the value.
        musicSlider->setValueWithoutNotify(c.value);
        soundSlider->setValueWithoutNotify(c.value);
        menu->VolumeFunctionMusic();
        menu->VolumeFunctionSound();
        EXPECT_EQ(musicTick->activeSelf(), c.tick);
        EXPECT_EQ(soundTick->activeSelf(), c.tick);
        EXPECT_FLOAT_EQ(music->volume(), c.value);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.value);
        EXPECT_FLOAT_EQ(Store::getFloat(keys::setMusicVolume), c.value);
        EXPECT_FLOAT_EQ(Store::getFloat(keys::setSoundVolume), c.value);
    }
}

TEST_F(SettingsMenuSliders, AStoredQualityStepOutsideTheStepsAppliesNothing) {
    // Level 4 is a marker. Step 7 is stored as given, but after 0.6 s, past the usual delay, the
    // marker is still there, so nothing was applied.
    RenderSettings::active().setQualityLevel(4);
    menu->IncreaseQuality(7);
    runSeconds(0.6);
    EXPECT_EQ(RenderSettings::active().qualityLevel, 4);
    EXPECT_EQ(Store::getInt(keys::qualityLevel), 7);
}

}  // namespace
}  // namespace rf

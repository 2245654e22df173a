// The ambience of the shipped level scenes, played headless frame by frame: the sky each level
// is set under, the headlight of night levels, the rain and the lightning storm with its
// silencing of the level's sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UiSystem.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// One level scene of the shipped game, loaded the way the menu loads it.
class LevelRun {
  public:
    // The game member is already built when this body runs. The level numbers are set after the
    // reset so that it cannot undo them, and before load(), so the scene starts with them in
    // place.
    LevelRun(int currentLevel, int challengeLevel, int raceLevel) {
        resetAllStatics();
        MenuManager::CurrentLevel = currentLevel;
        MenuManager::CurrentLevelSecondMode = challengeLevel;
        MenuManager::CurrentLevelThirdMode = raceLevel;
        MenuManager::CurrentBike = 0;
    }
    ~LevelRun() { resetAllStatics(); }

    void load(int scene) {
        EXPECT_EQ(game.contentError(), "");
        game.engine().loadSceneNow(scene);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Rounding rather than truncating keeps a quotient that lands just under a whole number from
    // losing a frame: 1.0 s is 60 frames, 0.1 s is 6.
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }
    void frame() {
        // t moves by the same step as the game, so tests must advance through frame(), frames() or
        // run(); calling game.runFrames directly would leave t behind.
        game.runFrames(1, kFrame);
        t += kFrame;
    }
    // A short throttle press: a free-ride clock runs from the first one.
    void startClock() {
        game.input().pressKey(Key::Right);
        frames(2);
        game.input().releaseKey(Key::Right);
        frame();
    }

    // These accessors dereference the scene's singletons without a check, so they may be used only
    // after load() has brought a level in.
    GameManager& gm() const { return *GameManager::instance; }
    LevelManager& lm() const { return *LevelManager::inst; }
    GameObject& bikeBody() const { return Motorcycle_Controller::instance->body->gameObject(); }
    GameObject* onBikeBody(const char* name) const {
        Transform* child = bikeBody().transform().find(name);
        return child ? &child->gameObject() : nullptr;
    }
    bool headlightOn() const {
        GameObject* light = onBikeBody("FlashLight");
        return light && light->activeSelf();
    }
    bool flashShowing() const { return lm().lightningEffect && lm().lightningEffect->activeSelf(); }
    // The array keeps one slot for each of the eight sources, with null for one the level lacks,
    // so a missing source is not mistaken for a silenced one when all eight are expected back.
    std::array<GameObject*, 8> silencedSounds() const {
        LevelManager& l = lm();
        std::array<GameObject*, 8> out{};
        const std::array<AudioSource*, 8> sources = {
            l.CompleteSound.get(), l.FailedSound.get(),   l.chechkpointsound.get(), l.buttonsound.get(),
            l.CoinSound.get(),     l.FireWorkSound.get(), l.GoodJobSound.get(),     l.gamePlayeAudio.get()};
        for (size_t i = 0; i < sources.size(); ++i) out[i] = sources[i] ? &sources[i]->gameObject() : nullptr;
        return out;
    }
    int soundsActive() const {
        int n = 0;
        // A null slot adds 0 and an active object adds 1, so a total of 8 needs every source to
        // exist and be active.
        for (GameObject* o : silencedSounds()) n += o && o->activeSelf();
        return n;
    }
    float engineVolume() const { return bikeBody().getComponent<AudioSource>()->volume(); }

    GameRuntime game{GameRuntime::Options::offline(11)};
    double t = 0.0;  // seconds since the scene loaded
};

// Own means that the level keeps the sky and ambient colours saved in its scene; the other values
// stand for skies the GameManager holds.
enum class Sky { Own, Day, Night, Rain };

const char* skyName(Sky s) {
    switch (s) {
        case Sky::Own:
            return "the scene's own";
        case Sky::Day:
            return "day";
        case Sky::Night:
            return "night";
        case Sky::Rain:
            return "rain";
    }
    return "?";
}

// A challengeLevel or raceLevel of 0 means that the mode is not chosen. A row with both at 0 is a
// free ride, and its currentLevel picks the scene.
struct SkyCase {
    const char* name;
    int currentLevel, challengeLevel, raceLevel;
    Sky sky;
    bool headlight;
};

TEST(AmbienceSky, EachLevelRidesUnderTheSkyOfItsModeAndNumber) {
    const SkyCase cases[] = {
        {"free ride 3", 3, 0, 0, Sky::Night, true},
        {"free ride 8", 8, 0, 0, Sky::Night, true},
        {"free ride 16", 16, 0, 0, Sky::Night, true},
        {"free ride 4", 4, 0, 0, Sky::Day, false},
        {"free ride 17", 17, 0, 0, Sky::Day, false},
        {"free ride 6", 6, 0, 0, Sky::Rain, false},
        {"free ride 10", 10, 0, 0, Sky::Rain, false},
        {"free ride 5", 5, 0, 0, Sky::Own, false},
        {"challenge 3", 41, 3, 0, Sky::Night, true},
        {"challenge 4", 41, 4, 0, Sky::Day, false},
        {"challenge 10", 41, 10, 0, Sky::Own, false},
        {"race 2", 61, 0, 2, Sky::Night, true},
        // The challenge number kept from an earlier challenge never sets a race's sky.
        {"race 3 after challenge 3", 61, 3, 3, Sky::Own, false},
        {"race 4 after challenge 4", 61, 4, 4, Sky::Own, false},
    };
    for (const SkyCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run(c.currentLevel, c.challengeLevel, c.raceLevel);
        // The race number is tested first, so the row "race 3 after challenge 3" loads race scene
        // 3 although its challenge number is also set. The challenge number comes next, and free
        // ride is what remains.
        const int scene = c.raceLevel        ? sceneflow::raceScene(c.raceLevel)
                          : c.challengeLevel ? sceneflow::challengeScene(c.challengeLevel)
                                             : sceneflow::freeRideScene(c.currentLevel);
        run.load(scene);
        // The scene's own settings are the yardstick for Sky::Own. They are read from the loaded
        // scene, so the table needs no colours of its own.
        const SceneRenderSettings* own = run.game.engine().findObjectOfType<SceneRenderSettings>();
        ASSERT_NE(own, nullptr);
        run.frames(5);
        // A challenge waits on its objective panel until the player takes it on.
        if (c.challengeLevel) {
            // Only the challenge number is tested here, so the two race rows with a leftover
            // challenge number go through these calls as well.
            run.gm().AcceptContract();
            run.gm().TimeScaleSetting();
        }
        run.run(1.0);

        GameManager& g = run.gm();
        const RenderSettings& now = RenderSettings::active();
        struct Expected {
            std::shared_ptr<Material> sky;
            Color above, horizon, below;
        } want;
        switch (c.sky) {
            case Sky::Own:
                want = {own->skybox, own->ambientSkyColor, own->ambientEquatorColor, own->ambientGroundColor};
                break;
            case Sky::Day:
                want = {g.skyboxDAy, g.DaySkyColour, g.DayEquator, g.DayGround};
                break;
            case Sky::Night:
                want = {g.skyboxNight2, g.NightSkyColour, g.NightEquator, g.NightGround};
                break;
            case Sky::Rain:
                // Rain has a skybox of its own but shares the three ambient colours of the day
                // sky.
                want = {g.skyRainy, g.DaySkyColour, g.DayEquator, g.DayGround};
                break;
        }
        // Both materials must exist before their names are read below. The comparison is by name,
        // so a copy of the expected material passes as well.
        ASSERT_TRUE(now.skybox && want.sky);
        EXPECT_EQ(now.skybox->name, want.sky->name) << "expected " << skyName(c.sky) << " sky";
        EXPECT_EQ(now.ambientSkyColor, want.above);
        EXPECT_EQ(now.ambientEquatorColor, want.horizon);
        EXPECT_EQ(now.ambientGroundColor, want.below);
        EXPECT_EQ(run.headlightOn(), c.headlight);
    }
}

TEST(AmbienceSky, DayNightAndRainSkiesOfTheLevelCanvasDiffer) {
    LevelRun run(1, 0, 0);
    run.load(sceneflow::freeRideScene(1));
    run.frames(3);
    GameManager& g = run.gm();
    ASSERT_TRUE(g.skyboxDAy && g.skyboxNight2 && g.skyRainy);
    EXPECT_EQ(g.skyboxDAy->name, "SkyDay");
    EXPECT_EQ(g.skyboxNight2->name, "SkyNight");
    EXPECT_EQ(g.skyRainy->name, "SkyRain");
    EXPECT_GT(g.skyboxNight2->sky.stars, 0.5f) << "a night sky has stars";
    // Night is darker and bluer than day.
    EXPECT_LT(g.NightSkyColour.r + g.NightSkyColour.g, 0.6f * (g.DaySkyColour.r + g.DaySkyColour.g));
    // Blue must outweigh red in the night colour itself; the check above leaves blue out and
    // compares only red plus green with 60 percent of the day's.
    EXPECT_GT(g.NightSkyColour.b, g.NightSkyColour.r);
}

// The start of every flash, in seconds after the rain started.
std::vector<double> flashesDuring(LevelRun& run, double seconds, double* rainStartedAt) {
    std::vector<double> starts;
    // -1 stands for rain that has not started. It goes back to the caller unchanged if the rain
    // never comes, which a check for a value above 0 catches.
    double rainAt = -1.0;
    // Starting from the present state keeps a flash that is already showing from being counted as
    // a new one.
    bool was = run.flashShowing();
    const double end = run.t + seconds;
    while (run.t < end) {
        run.frame();
        AudioSource* rain = run.lm().RainSound.get();
        // Only the first frame with the rain sound enabled sets the time, so switching the sound
        // off and on later does not move the zero point.
        if (rainAt < 0.0 && rain && rain->enabled()) rainAt = run.t;
        const bool now = run.flashShowing();
        // A flash counts on the frame where it goes from hidden to showing, so one that stays up
        // for 60 frames still gives a single entry.
        if (now && !was) starts.push_back(run.t - rainAt);
        was = now;
    }
    if (rainStartedAt) *rainStartedAt = rainAt;
    return starts;
}

TEST(AmbienceStorm, WithSixtySecondsForThreeStarsTheStormFlashesAtFiveThenEveryEightOrTen) {
    LevelRun run(10, 0, 0);
    run.load(sceneflow::freeRideScene(10));
    // The LevelManager is reached through the loaded scene, so starsTime can be set only after
    // load(); it is set before the first frame so that the level runs with 60 throughout.
    run.lm().starsTime = 60;
    run.frames(2);
    run.startClock();
    double rainAt = -1.0;
    // Even with every gap at 10 s, the first four flashes come 5, 15, 25 and 35 s after the rain
    // starts. A window of 48 s therefore leaves about 13 s for the rain to begin.
    const std::vector<double> flashes = flashesDuring(run, 48.0, &rainAt);
    ASSERT_GT(rainAt, 0.0) << "the rain started";
    ASSERT_GE(flashes.size(), 4u);
    EXPECT_NEAR(flashes[0], 5.0, 2 * kFrame);
    for (size_t i = 1; i < flashes.size(); ++i) {
        const double gap = flashes[i] - flashes[i - 1];
        SCOPED_TRACE("flash " + std::to_string(i + 1) + " after " + std::to_string(gap) + " s");
        // Each gap may be 8 or 10 s, give or take 2.5 frames, about 0.04 s. A gap of 9 s fails,
        // and so does 16 s, which a skipped flash would leave.
        EXPECT_TRUE(std::abs(gap - 8.0) < 2.5 * kFrame || std::abs(gap - 10.0) < 2.5 * kFrame);
    }
}

TEST(AmbienceStorm, TheStormWaitsForTheClockAfterItsFirstFlash) {
    // Nobody touches the throttle: the free-ride clock stays stopped, so only the flash that
    // follows the start of the rain comes.
    LevelRun run(10, 0, 0);
    run.load(sceneflow::freeRideScene(10));
    run.lm().starsTime = 60;
    // No startClock() comes before this, unlike in the other storm tests. Thirty seconds would
    // hold further flashes at gaps of 8 or 10 s, so a single entry shows that the storm is
    // waiting.
    const std::vector<double> flashes = flashesDuring(run, 30.0, nullptr);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_NEAR(flashes[0], 5.0, 2 * kFrame);
    EXPECT_TRUE(run.gm().isCompleted) << "the clock never ran";
}

TEST(AmbienceStorm, LevelSixFlashesOnceTwoSecondsAfterTheRainStarts) {
    LevelRun run(6, 0, 0);
    run.load(sceneflow::freeRideScene(6));
    run.frames(2);
    run.startClock();
    const std::vector<double> flashes = flashesDuring(run, 40.0, nullptr);
    // The 40 s window runs far past the flash, so a size of 1 also shows that it does not repeat.
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_NEAR(flashes[0], 2.0, 2 * kFrame);
}

TEST(AmbienceStorm, AFlashSilencesTheLevelsSoundsForFourSecondsAndQuietsTheEngine) {
    for (bool music : {true, false}) {
        SCOPED_TRACE(music ? "music on" : "music switched off");
        LevelRun run(6, 0, 0);
        // The music setting comes after the LevelRun constructor, which resets the statics, and
        // before load(), so the level starts with it.
        MenuManager::musiconoff = music;
        run.load(sceneflow::freeRideScene(6));
        run.frames(2);
        run.startClock();
        while (!run.flashShowing() && run.t < 10.0) run.frame();
        // The loop above also gives up at 10 s, so this tells a flash from a timeout before
        // flashAt is taken.
        ASSERT_TRUE(run.flashShowing());
        const double flashAt = run.t;
        // The time is counted from the flash, not from the previous call: until(0.6) followed by
        // until(3.9) stops 3.9 s after the flash, not 4.5 s. A time already past runs no frames.
        auto until = [&](double sinceFlash) {
            while (run.t - flashAt < sinceFlash) run.frame();
        };

        EXPECT_EQ(run.soundsActive(), 0) << "music and jingles silenced";
        EXPECT_FLOAT_EQ(run.engineVolume(), 0.25f);
        EXPECT_EQ(RenderSettings::active().skybox->name, "SkyLightning");
        EXPECT_GT(RenderSettings::active().ambientIntensity, 1.5f) << "the flash lifts the ambient light";

        until(0.6);
        AudioSource* thunder = run.lm().ThunderSound.get();
        ASSERT_NE(thunder, nullptr);
        EXPECT_TRUE(thunder->isPlaying()) << "thunder half a second after the flash";
        ASSERT_TRUE(thunder->clip());
        EXPECT_NE(thunder->clip()->name().find("thunder"), std::string::npos) << thunder->clip()->name();

        // Two frames of slack allow for the flash ending on a frame boundary just after the full
        // second.
        until(1.0 + 2 * kFrame);
        EXPECT_FALSE(run.flashShowing()) << "the flash lasts a second";
        EXPECT_EQ(RenderSettings::active().skybox->name, "SkyRain");
        EXPECT_FLOAT_EQ(RenderSettings::active().ambientIntensity, 1.0f);
        // 3.9 s lies just inside the four silent seconds and the next check just past them, so
        // together they pin the end of the silence to about 0.13 s.
        until(3.9);
        EXPECT_EQ(run.soundsActive(), 0) << "still silent 3.9 s after the flash";
        EXPECT_FLOAT_EQ(run.engineVolume(), 0.25f);

        until(4.0 + 2 * kFrame);
        // All eight objects are active again in both rounds, even with the music off. What differs
        // is whether gamePlayeAudio plays, so that is checked separately.
        EXPECT_EQ(run.soundsActive(), 8);
        EXPECT_FLOAT_EQ(run.engineVolume(), 0.5f);
        EXPECT_EQ(run.lm().gamePlayeAudio->isPlaying(), music) << "the music comes back only when it is on";
    }
}

TEST(AmbienceRain, RainLevelsRainOnTheCourseAndDripOnTheRider) {
    struct Case {
        int level;
        bool rain;
    };
    // Two rain levels and two dry ones go through the same checks, so each sign of rain is also
    // shown to be absent where it should be.
    for (const Case c : {Case{6, true}, Case{10, true}, Case{1, false}, Case{3, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelRun run(c.level, 0, 0);
        run.load(sceneflow::freeRideScene(c.level));
        run.frames(2);
        run.startClock();
        run.run(1.0);
        GameObject* drips = run.onBikeBody("WaterDripEffect");
        // The drips must be present in dry levels too, where they are expected to be inactive
        // rather than missing.
        ASSERT_NE(drips, nullptr) << "every bike carries the drips";
        EXPECT_EQ(drips->activeSelf(), c.rain);
        AudioSource* rainSound = run.lm().RainSound.get();
        ASSERT_NE(rainSound, nullptr);
        // The source must be both enabled and playing to count as rain; in a dry level either one
        // being false is enough.
        EXPECT_EQ(rainSound->enabled() && rainSound->isPlaying(), c.rain);
        EXPECT_EQ(run.game.ui().isShown("HUDPanel/RainSwitch"), c.rain)
            << "the rain switch shows in rain levels";
        GameObject* curtains = GameObject::find("TB");
        // Unlike the drips, the curtains are told by whether TB is found at all. Dry levels end
        // their round here, as the rest measures the curtain.
        EXPECT_EQ(curtains != nullptr, c.rain);
        if (!curtains) continue;
        // The near curtain keeps over the stretch of course the camera shows.
        GameObject* camera = GameObject::findWithTag("MainCamera");
        ASSERT_NE(camera, nullptr);
        const Vec3 near = curtains->transform().child(0).position();
        // The curtain's x must be 6 ahead of the camera's, within 0.5: with the camera at 20 it
        // has to lie between 25.5 and 26.5.
        EXPECT_NEAR(near.x, camera->transform().position().x + 6.0f, 0.5f);
        EXPECT_GT(near.y, camera->transform().position().y);
    }
}

// The HUD's rain button, tapped in a loaded rain level.
TEST(AmbienceRain, TheRainButtonTurnsBothCurtainsTheOppositeWayOfTheFirst) {
    LevelRun run(6, 0, 0);
    run.load(sceneflow::freeRideScene(6));
    run.frames(2);
    run.startClock();
    run.run(1.0);
    GameObject* curtains = GameObject::find("TB");
    ASSERT_NE(curtains, nullptr);
    // These references are held across the taps, so the checks follow the same two objects whether
    // or not they are active.
    GameObject& first = curtains->transform().child(0).gameObject();
    GameObject& second = curtains->transform().child(1).gameObject();
    ASSERT_TRUE(first.activeSelf() && second.activeSelf());
    auto tap = [&] {
        // A failed ASSERT here leaves only the lambda, not the test; the frame after the click
        // lets the level act on it before the curtains are checked.
        ASSERT_TRUE(run.game.ui().clickButton("HUDPanel/RainSwitch"));
        run.frame();
    };

    tap();
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    tap();
    EXPECT_TRUE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    // Out of step: both follow the first.
    second.setActive(false);
    // The first curtain is on and the second off at this point. If each simply flipped, the second
    // would come on; both ending up off shows that the first decides for both.
    tap();
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the rain button is no pause";
}

}  // namespace
}  // namespace rf

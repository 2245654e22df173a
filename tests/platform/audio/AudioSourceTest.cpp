/*
 * Tests the playback logic of AudioSource on a silent AudioSystem, so no sound device is involved.
 * Tests start, pause or switch sources, advance the engine by whole frames and read back the play
 * position, the playing flag and the audible volume. Most use the same half-second tone, whose
 * length makes ends and wraps easy to work out. The listener's volume and pause are shared by all
 * sources and outlive a test, so the fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rf {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A 0.5 s clip of a steady tone: easy numbers for play positions.
AudioClipRef halfSecondClip() {
    // 500 samples at 1000 per second.
    return AudioClip::fromFloats("test", 1000, std::vector<float>(500, 0.5f), false);
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioClips::define("test.tone", halfSecondClip);
        AudioListener::resetGlobals();
        engine.addSystem(std::make_shared<AudioSystem>(engine, /*silent=*/true));
        object = engine.createObject("Speaker");
        source = &object->addComponent<AudioSource>();
        source->setClip(halfSecondClip());
    }
    // A test that leaves the listener paused or turned down must not affect the ones after it.
    void TearDown() override { AudioListener::resetGlobals(); }
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) engine.frame(kFrame);
    }

    Engine engine;
    std::shared_ptr<GameObject> object;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, HeadlessSystemIsSilent) {
    EXPECT_TRUE(engine.system<AudioSystem>()->silent());
}

TEST_F(AudioSourceTest, PlayPauseUnpauseStopTrackThePlayPosition) {
    source->play();
    EXPECT_TRUE(source->isPlaying());
    run(0.2);
    // One frame is about 0.017 s, so the 0.02 tolerance allows the position to be a frame off.
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);

    source->pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    run(0.5);
    EXPECT_NEAR(source->time(), 0.2f, 0.02f) << "a paused source does not move on";

    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    run(0.1);
    EXPECT_NEAR(source->time(), 0.3f, 0.02f) << "unpausing continues where it stopped";

    source->play();
    // Checked before any frame runs: play itself sets the position back, even on a source that is
    // already playing.
    EXPECT_FLOAT_EQ(source->time(), 0.0f) << "play restarts";

    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->unPause();
    EXPECT_FALSE(source->isPlaying()) << "only a paused source can be unpaused";
}

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthAtItsPitch) {
    struct Case {
        float pitch;
        double endsAfter;
    };
    // The duration is 0.5 s divided by the pitch: twice the pitch ends after 0.25 s, half the
    // pitch after 1 s.
    for (Case c : {Case{1.0f, 0.5}, Case{2.0f, 0.25}, Case{0.5f, 1.0}}) {
        SCOPED_TRACE(c.pitch);
        source->setPitch(c.pitch);
        source->play();
        // Looks 0.05 s before the expected end and 0.05 s after it, three frames on either side.
        run(c.endsAfter - 0.05);
        EXPECT_TRUE(source->isPlaying());
        run(0.1);
        EXPECT_FALSE(source->isPlaying());
        // A sound that ran out leaves the position at 0, just as stop does.
        EXPECT_FLOAT_EQ(source->time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAroundAndKeepsPlaying) {
    source->setLoop(true);
    source->play();
    run(1.2);
    EXPECT_TRUE(source->isPlaying());
    // 1.2 s is two full passes of 0.5 s and 0.2 s into the third.
    EXPECT_NEAR(source->time(), 0.2f, 0.03f);
    source->setLoop(false);
    // From 0.2 s there are 0.3 s left in the current pass, so 0.35 s is just enough to reach the
    // end.
    run(0.35);
    EXPECT_FALSE(source->isPlaying()) << "looping switched off: it plays to the end and stops";
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowSound) {
    engine.time().timeScale = 0.0f;
    source->play();
    run(0.3);
    // Game time stands still, but the sound moves on with the real length of the frames.
    EXPECT_NEAR(source->time(), 0.3f, 0.02f);
}

// Three ways of switching a source off must behave alike: its own switch, its object, and the
// parent of its object. Each is tried with playOnAwake on and off.
TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsAndEnablingReplaysOnlyWithPlayOnAwake) {
    auto child = engine.createObject("Child", &object->transform());
    auto& inner = child->addComponent<AudioSource>();
    inner.setClip(halfSecondClip());
    struct Case {
        const char* what;
        std::function<void(bool on)> toggle;
    };
    const Case cases[] = {
        {"component switch", [&](bool on) { inner.setEnabled(on); }},
        {"own object", [&](bool on) { child->setActive(on); }},
        {"parent object", [&](bool on) { object->setActive(on); }},
    };
    for (const Case& c : cases) {
        for (bool playOnAwake : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (playOnAwake ? ", play on awake" : ""));
            inner.playOnAwake = playOnAwake;
            // Started by hand, so that the source is surely playing before it is switched off,
            // whatever playOnAwake says.
            inner.play();
            run(0.1);
            c.toggle(false);
            EXPECT_FALSE(inner.isPlaying());
            // A refused play is not remembered either: with playOnAwake false the source must
            // still be silent after it is switched on again.
            inner.play();
            EXPECT_FALSE(inner.isPlaying()) << "a disabled source cannot play";
            c.toggle(true);
            EXPECT_EQ(inner.isPlaying(), playOnAwake);
            EXPECT_FLOAT_EQ(inner.time(), 0.0f);
            // Leaves the source stopped for the next round, which reuses it.
            inner.stop();
        }
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsANewSourceWithAClip) {
    auto other = engine.createObject("Music");
    auto& music = other->addComponent<AudioSource>();
    EXPECT_FALSE(music.isPlaying()) << "no clip yet";
    // The source is switched off while it gets its clip, so that activating the object is what
    // starts it.
    other->setActive(false);
    music.setClip(AudioClips::get("test.tone"));
    music.setLoop(true);
    other->setActive(true);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseFreezesAndSilencesWithoutStopping) {
    source->play();
    run(0.1);
    AudioListener::setPaused(true);
    run(0.3);
    // Pausing the listener does not change the source's own state: it still counts as playing,
    // while its voice is reported as paused and its position stands still.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 0.02f);
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.0f);
    EXPECT_EQ(source->voiceState(nullptr).run, VoiceState::Run::Paused);
    AudioListener::setPaused(false);
    // No frame has run since the listener resumed, so the volume is worked out on request and not
    // kept from the last frame.
    EXPECT_GT(source->audibleVolume(), 0.0f);
    run(0.1);
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);
}

TEST_F(AudioSourceTest, AudibleVolumeCombinesSourceAndListenerVolume) {
    source->play();
    source->setVolume(0.5f);
    AudioListener::setVolume(0.4f);
    // The two volumes multiply: 0.5 x 0.4 = 0.2.
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.2f);
    source->setMute(true);
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.0f);
    source->setMute(false);
    source->setVolume(3.0f);
    AudioListener::setVolume(-1.0f);
    // Both volumes are kept between 0 and 1, so 3 becomes 1 and -1 becomes 0.
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    source->setVolume(NAN);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f) << "NaN is ignored";
    source->stop();
    // The listener is turned up again first; otherwise the zero below could come from its volume
    // and not from the stopped source.
    AudioListener::setVolume(1.0f);
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.0f) << "a stopped source is not heard";
}

// Full volume up to the minimum distance, silence from the maximum on, a straight line between: at
// 7 m that is 1 - (7 - 2) / (12 - 2) = 0.5. Blend mixes this with the flat volume, so blend 0.5 at
// 12 m gives half of 1 plus half of 0.
TEST_F(AudioSourceTest, LinearRollOffTowardTheListener) {
    auto camera = engine.createObject("Camera");
    camera->addComponent<AudioListener>();
    source->setMinDistance(2.0f);
    source->setMaxDistance(12.0f);
    source->play();
    struct Case {
        float distance, blend, expected;
    };
    for (Case c : {Case{1, 1, 1.0f}, Case{2, 1, 1.0f}, Case{7, 1, 0.5f}, Case{12, 1, 0.0f}, Case{40, 1, 0.0f},
                   Case{7, 0, 1.0f}, Case{12, 0.5f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", blend " << c.blend);
        source->setSpatialBlend(c.blend);
        object->transform().setPosition(Vec3(0, 0, c.distance));
        EXPECT_NEAR(source->audibleVolume(), c.expected, 1e-5f);
    }
    // Placed to the listener's right, the mixer pans it there.
    source->setSpatialBlend(1.0f);
    object->transform().setPosition(Vec3(5, 0, 0));
    EXPECT_NEAR(source->voiceState(AudioListener::activeIn(engine)).direction.x, 1.0f, 1e-5f);
    // A switched-off listener does not count: the sound is heard flat.
    camera->getComponent<AudioListener>()->setEnabled(false);
    object->transform().setPosition(Vec3(0, 0, 40));
    // At 40 m a listener that still counted would make this 0.
    EXPECT_FLOAT_EQ(source->audibleVolume(), 1.0f);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndUnknownClipNamesAreRefused) {
    source->play();
    // Giving a playing source another clip stops it; the new one does not start by itself.
    source->setClip(AudioClips::get("test.tone"));
    EXPECT_FALSE(source->isPlaying());
    log::Capture capture;
    // An unknown name is reported by the result and in the log, and the source keeps the clip it
    // had.
    EXPECT_FALSE(source->setClip("no such sound"));
    EXPECT_EQ(source->clip(), AudioClips::get("test.tone"));
    EXPECT_TRUE(capture.contains("no such sound"));
    source->setClip(nullptr);
    source->play();
    EXPECT_FALSE(source->isPlaying()) << "nothing to play";
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMixerRunning) {
    source->play();
    auto other = engine.createObject("Other");
    auto& survivor = other->addComponent<AudioSource>();
    survivor.setClip(halfSecondClip());
    survivor.play();
    // The source is destroyed in the middle of playing, and the other one must keep advancing in
    // the frames that follow.
    engine.destroy(*object);
    run(0.1);
    EXPECT_NEAR(survivor.time(), 0.1f, 0.02f);
}

// A sound synthesised in the background: a loop plays on without waiting for it and wraps once it
// exists; a one-shot needs its length to know when it ends, so it is made on the spot.
TEST_F(AudioSourceTest, LoopDoesNotWaitForItsSoundButAOneShotDoes) {
    int runs = 0;
    // Each call gives a new clip that has not been made, and all of them count into the same
    // number.
    auto later = [&runs] {
        return AudioClip::deferred("later", [&runs] {
            ++runs;
            return halfSecondClip();
        });
    };
    source->setClip(later());
    source->setLoop(true);
    source->play();
    run(0.7);
    // The loop has already run past the 0.5 s its sound will turn out to have, and still nothing
    // forced the recipe to run.
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(source->isPlaying());
    source->clip()->make();
    run(0.1);
    // Once the length is known, the time played so far is wrapped: 0.8 - 0.5 = 0.3.
    EXPECT_NEAR(source->time(), 0.3f, 0.03f) << "0.8 s into a 0.5 s loop";

    source->setClip(later());
    source->setLoop(false);
    source->play();
    run(0.1);
    // One run came from the make call above, the other from playing the one-shot.
    EXPECT_EQ(runs, 2);
    run(0.5);
    EXPECT_FALSE(source->isPlaying()) << "the one-shot ended after its 0.5 s";
}

// A clip of declared size tells its length without being made: a silent game plays a loop and a
// one-shot to their ends, as it would with sound, and never synthesises either.
TEST_F(AudioSourceTest, SilentGamePlaysSoundsOfDeclaredSizeWithoutMakingThem) {
    // If clips were made ahead in the background, the recipe could run without the source asking
    // for it and the final count would mean nothing.
    ASSERT_FALSE(AudioClips::makesAhead());
    int runs = 0;
    AudioClips::define(
        "test.declared",
        [&runs] {
            ++runs;
            return halfSecondClip();
        },
        AudioClip::Size{1000, 500});
    source->setClip(AudioClips::get("test.declared"));
    source->setLoop(true);
    source->play();
    run(0.7);
    EXPECT_NEAR(source->time(), 0.2f, 0.03f) << "0.7 s into a 0.5 s loop";

    source->setLoop(false);
    // Play starts from 0 again, so the one-shot still runs at 0.4 s and is over at 0.6 s.
    source->play();
    run(0.4);
    EXPECT_TRUE(source->isPlaying());
    run(0.2);
    EXPECT_FALSE(source->isPlaying()) << "the one-shot ended after its 0.5 s";
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace rf

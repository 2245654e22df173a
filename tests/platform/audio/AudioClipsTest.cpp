/*
 * Covers how sound clips come into being: from recipes registered under a name, from deferred
 * recipes run on first need, and from float samples turned into 16-bit ones. Counters inside the
 * recipes show how often they run. Asking a deferred clip for its samples or their number is what
 * forces it to be made.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/audio/AudioClips.h"

namespace rf {
namespace {

TEST(AudioClipsTest, DefinedRecipeIsMadeOnceAndANewRecipeReplacesIt) {
    int made = 0;
    AudioClips::define("test.blip", [&made] {
        ++made;
        return AudioClip::fromFloats("test.blip", 1000, std::vector<float>(10, 0.25f), false);
    });
    EXPECT_TRUE(AudioClips::has("test.blip"));
    AudioClipRef first = AudioClips::get("test.blip");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AudioClips::get("test.blip"), first);
    // Reading the count forces the recipe to finish, so the counter can be checked only after this
    // line.
    EXPECT_EQ(first->sampleCount(), 10u);  // made in the background, or now if not yet
    EXPECT_EQ(made, 1);
    AudioClips::define("test.blip", [] { return AudioClip::fromFloats("test.blip", 1000, {0.5f}, false); });
    ASSERT_NE(AudioClips::get("test.blip"), nullptr);
    EXPECT_NE(AudioClips::get("test.blip"), first);
    EXPECT_EQ(AudioClips::get("test.blip")->sampleCount(), 1u);
}

TEST(AudioClipsTest, DeferredClipRunsItsRecipeOnceForEveryoneWhoAsks) {
    std::atomic<int> runs{0};
    AudioClipRef clip = AudioClip::deferred("tone", [&runs] {
        ++runs;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // others arrive while it runs
        return AudioClip::fromFloats("tone", 8000, std::vector<float>(800, 0.5f), true);
    });
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_FALSE(clip->isMade());
    EXPECT_EQ(runs, 0) << "nothing is made before the sound is needed";
    std::vector<std::thread> askers;
    std::atomic<int> right{0};
    // Four threads ask at once; each adds one only if it sees the complete sound, so a half-made
    // clip would show in the total.
    for (int i = 0; i < 4; ++i)
        askers.emplace_back([&] { right += clip->sampleCount() == 800 && clip->samples()[799] == 16384; });
    for (auto& t : askers) t.join();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(right, 4);
    // 800 samples at 8000 per second make 0.1 s.
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_TRUE(clip->loopable());
    EXPECT_EQ(clip->sampleRate(), 8000);
}

TEST(AudioClipsTest, DeferredClipWhoseRecipeFailsIsSilence) {
    AudioClipRef clip =
        AudioClip::deferred("broken", []() -> AudioClipRef { throw std::runtime_error("no"); });
    EXPECT_EQ(clip->sampleCount(), 0u);
    // A failed recipe leaves the clip made but empty, so those who ask get zero samples and no
    // exception.
    EXPECT_TRUE(clip->isMade());
}

TEST(AudioClipsTest, UnknownNameHasNoClip) {
    EXPECT_EQ(AudioClips::get("no such sound"), nullptr);
    EXPECT_FALSE(AudioClips::has("no such sound"));
}

TEST(AudioClipsTest, FloatConversionClipsAndSilencesBadSamples) {
    auto clip = AudioClip::fromFloats("t", 1000, {0.5f, 2.0f, -3.0f, NAN, INFINITY}, false);
    // Full scale is 32767 on both sides: 0.5 gives 16383.5, rounded to 16384, while 2 and -3 are
    // cut to the limits. NaN and infinity become 0.
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{16384, 32767, -32767, 0, 0}));
    EXPECT_FLOAT_EQ(clip->length(), 0.005f);
}

}  // namespace
}  // namespace rf

#include <gtest/gtest.h>

#include <cmath>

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
    EXPECT_EQ(made, 1);
    AudioClips::define("test.blip", [] { return AudioClip::fromFloats("test.blip", 1000, {0.5f}, false); });
    ASSERT_NE(AudioClips::get("test.blip"), nullptr);
    EXPECT_NE(AudioClips::get("test.blip"), first);
    EXPECT_EQ(AudioClips::get("test.blip")->sampleCount(), 1u);
}

TEST(AudioClipsTest, UnknownNameHasNoClip) {
    EXPECT_EQ(AudioClips::get("no such sound"), nullptr);
    EXPECT_FALSE(AudioClips::has("no such sound"));
}

TEST(AudioClipsTest, FloatConversionClipsAndSilencesBadSamples) {
    auto clip = AudioClip::fromFloats("t", 1000, {0.5f, 2.0f, -3.0f, NAN, INFINITY}, false);
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{16384, 32767, -32767, 0, 0}));
    EXPECT_FLOAT_EQ(clip->length(), 0.005f);
}

}  // namespace
}  // namespace rf

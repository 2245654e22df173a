/*
 * Measures the game's sounds sample by sample against a table of expected lengths and looping. The
 * fixture registers the game content, then each test fetches clips by name from AudioClips. The
 * table drives every test but the seam check, which names its loops itself, so a new sound is
 * covered only once it is added here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "game/content/GameContent.h"
#include "platform/audio/AudioClips.h"

namespace rf {
namespace {

struct ClipExpectation {
    const char* name;
    // Both bounds are inclusive.
    float minSeconds, maxSeconds;
    bool loopable;
};

// Root mean square level as a share of full scale: silence gives 0, a constant 32767 gives 1. The
// sum is a double because one squared sample can reach about 1.07e9, and a few of those would
// overflow an int. An empty clip divides by 1 and gives 0 instead of 0/0.
double rms(const AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.samples()) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / std::max<size_t>(clip.sampleCount(), 1)) / 32767.0;
}

const ClipExpectation kGameSounds[] = {
    {"engine", 0.2f, 2.0f, true},         {"crash", 0.5f, 3.0f, false},
    {"bonesCrack", 0.2f, 1.5f, false},    {"crowdCheer", 1.0f, 5.0f, false},
    {"coin", 0.1f, 1.0f, false},          {"checkpoint", 0.3f, 2.5f, false},
    {"countdownBeep", 0.1f, 1.0f, false}, {"fireworks", 1.0f, 5.0f, false},
    {"thunder", 2.0f, 8.0f, false},       {"thunder2", 2.0f, 8.0f, false},
    {"thunder3", 2.0f, 8.0f, false},      {"rain", 1.0f, 10.0f, true},
    {"menuMusic", 4.0f, 30.0f, true},     {"levelMusic", 4.0f, 30.0f, true},
    {"click", 0.02f, 0.3f, false},        {"levelComplete", 0.5f, 4.0f, false},
    {"levelFailed", 0.5f, 4.0f, false},
};

class GameSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override { registerGameContent(); }
};

TEST_F(GameSoundsTest, EveryGameSoundIsAudibleAndOfSaneLength) {
    for (const auto& e : kGameSounds) {
        SCOPED_TRACE(e.name);
        AudioClipRef clip = AudioClips::get(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), e.name);
        EXPECT_GE(clip->length(), e.minSeconds);
        EXPECT_LE(clip->length(), e.maxSeconds);
        EXPECT_EQ(clip->loopable(), e.loopable);
        EXPECT_GT(rms(*clip), 0.02) << "too quiet to hear";
        int peak = 0;
        // Widened to int before abs, so -32768 becomes 32768 and counts as clipped just as 32767
        // does.
        for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_EQ(AudioClips::get(e.name), clip) << "made once and shared";
    }
}

// A silent game takes each sound's length from what was declared for it and never makes it: the
// declared length must be the one the recipe makes, or a sound would end at another time.
TEST_F(GameSoundsTest, DeclaredLengthIsTheLengthMade) {
    for (const auto& e : kGameSounds) {
        SCOPED_TRACE(e.name);
        const std::optional<AudioClip::Size> declared = AudioClips::declaredSize(e.name);
        // Fatal, because the checks below dereference the optional.
        ASSERT_TRUE(declared.has_value());
        AudioClipRef clip = AudioClips::get(e.name);
        EXPECT_EQ(clip->sampleRate(), declared->sampleRate);
        EXPECT_EQ(clip->sampleCount(), declared->sampleCount);
    }
}

TEST_F(GameSoundsTest, LoopsHaveNoClickAtTheSeam) {
    for (const char* name : {"engine", "rain", "menuMusic", "levelMusic"}) {
        SCOPED_TRACE(name);
        const auto& s = AudioClips::get(name)->samples();
        ASSERT_GT(s.size(), 2u);
        // The step from the last sample back to the first is no bigger than steps inside the loop.
        int largestStep = 0;
        // The subtraction is done in int, so a step of up to 65535 between two 16-bit samples does
        // not wrap.
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    }
}

TEST_F(GameSoundsTest, OneShotsStartAndEndNearSilence) {
    for (const auto& e : kGameSounds) {
        AudioClipRef clip = AudioClips::get(e.name);
        // Loops may start and end at any level, as long as the two ends meet; the seam test covers
        // them.
        if (clip->loopable()) continue;
        SCOPED_TRACE(e.name);
        // 1000 is about 3% of full scale. A bigger jump out of or into silence could be heard as a
        // click.
        EXPECT_LT(std::abs(clip->samples().front()), 1000);
        EXPECT_LT(std::abs(clip->samples().back()), 1000);
    }
}

}  // namespace
}  // namespace rf

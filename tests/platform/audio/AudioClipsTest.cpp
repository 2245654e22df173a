#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/audio/AudioClips.h"

namespace rf {
namespace {

struct ClipExpectation {
    const char* name;
    float minSeconds, maxSeconds;
    bool loopable;
};

double rms(const AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.samples()) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / std::max<size_t>(clip.sampleCount(), 1)) / 32767.0;
}

TEST(AudioClipsTest, EveryGameSoundIsAudibleAndOfSaneLength) {
    const ClipExpectation expected[] = {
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
    EXPECT_EQ(AudioClips::names().size(), std::size(expected));
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        AudioClipRef clip = AudioClips::get(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), e.name);
        EXPECT_GE(clip->length(), e.minSeconds);
        EXPECT_LE(clip->length(), e.maxSeconds);
        EXPECT_EQ(clip->loopable(), e.loopable);
        EXPECT_GT(rms(*clip), 0.02) << "too quiet to hear";
        int peak = 0;
        for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_EQ(AudioClips::get(e.name), clip) << "made once and shared";
    }
}

TEST(AudioClipsTest, LoopsHaveNoClickAtTheSeam) {
    for (const char* name : {"engine", "rain", "menuMusic", "levelMusic"}) {
        SCOPED_TRACE(name);
        const auto& s = AudioClips::get(name)->samples();
        ASSERT_GT(s.size(), 2u);
        // The step from the last sample back to the first is no bigger than steps inside the loop.
        int largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    }
}

TEST(AudioClipsTest, OneShotsStartAndEndNearSilence) {
    for (const std::string& name : AudioClips::names()) {
        AudioClipRef clip = AudioClips::get(name);
        if (clip->loopable()) continue;
        SCOPED_TRACE(name);
        EXPECT_LT(std::abs(clip->samples().front()), 1000);
        EXPECT_LT(std::abs(clip->samples().back()), 1000);
    }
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
    for (int i = 0; i < 4; ++i)
        askers.emplace_back([&] { right += clip->sampleCount() == 800 && clip->samples()[799] == 16384; });
    for (auto& t : askers) t.join();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(right, 4);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_TRUE(clip->loopable());
    EXPECT_EQ(clip->sampleRate(), 8000);
}

TEST(AudioClipsTest, DeferredClipWhoseRecipeFailsIsSilence) {
    AudioClipRef clip =
        AudioClip::deferred("broken", []() -> AudioClipRef { throw std::runtime_error("no"); });
    EXPECT_EQ(clip->sampleCount(), 0u);
    EXPECT_TRUE(clip->isMade());
}

TEST(AudioClipsTest, UnknownNameHasNoClip) {
    EXPECT_EQ(AudioClips::get("no such sound"), nullptr);
    EXPECT_FALSE(AudioClips::has("no such sound"));
    EXPECT_TRUE(AudioClips::has("coin"));
}

TEST(AudioClipsTest, FloatConversionClipsAndSilencesBadSamples) {
    auto clip = AudioClip::fromFloats("t", 1000, {0.5f, 2.0f, -3.0f, NAN, INFINITY}, false);
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{16384, 32767, -32767, 0, 0}));
    EXPECT_FLOAT_EQ(clip->length(), 0.005f);
}

}  // namespace
}  // namespace rf

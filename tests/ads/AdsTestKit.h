#pragma once
// A small world for the ad manager: scene 1 holds the manager (as the start-up scene does),
// scene 2 is the menu and scene 3 a level, both empty; the scenes' sides of the reward dispatch
// are fakes that write down what they are asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdSceneSides.h"
#include "ads/AdsManager.h"
#include "ads/AdsTypes.h"
#include "ads/networks/AdSettings.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf::testing_ads {

struct FakeLevel : ads::LevelVideoSide {
    bool skip = false, doubleCash = false, video = false;
    std::vector<std::string> calls;
    bool skipAd() const override { return skip; }
    bool doubleCashAd() const override { return doubleCash; }
    bool videoAd() const override { return video; }
    void clearVideoAd() override {
        video = false;
        calls.push_back("clearVideoAd");
    }
    void revive() override { calls.push_back("revive"); }
    void SkipPaanaal() override {
        skip = false;
        calls.push_back("SkipPaanaal");
    }
    void CashDoublerPaanaal() override {
        doubleCash = false;
        calls.push_back("CashDoublerPaanaal");
    }
    void NoVideoAvailable() override { calls.push_back("NoVideoAvailable"); }
    void bannerPlaceholder(bool on) override { calls.push_back(on ? "placeholder:on" : "placeholder:off"); }
};

struct FakeMenu : ads::MenuVideoSide {
    std::vector<std::string> calls;
    void SetText() override { calls.push_back("SetText"); }
    void NoVideoAvailable() override { calls.push_back("NoVideoAvailable"); }
    void bannerPlaceholder(bool on) override { calls.push_back(on ? "placeholder:on" : "placeholder:off"); }
};

struct FakeGarage : ads::GarageVideoSide {
    bool flagged = false;        // a part video was asked for
    bool variantWaiting = true;  // ... and a video variant waits for it
    std::vector<std::string> calls;
    bool anyPartVideoFlag() const override { return flagged; }
    bool RewardPartVideo() override {
        calls.push_back("RewardPartVideo");
        if (!variantWaiting) return false;
        flagged = false;
        return true;
    }
    void NoVideoForParts() override {
        flagged = false;
        calls.push_back("NoVideoForParts");
    }
};

// Settings where every ad fills in 0.2 s and runs 1 s; a finished card closes itself at once.
inline ads::AdSettings quickAds() {
    ads::AdSettings s;
    for (ads::AdUnitSettings* u :
         {&s.pelto.banner, &s.pelto.interstitial, &s.pelto.rewarded, &s.vexa.video, &s.vexa.rewardedVideo}) {
        u->fill = true;
        u->loadSeconds = 0.2f;
        u->lengthSeconds = 1.0f;
        u->closeWhenDoneAfter = 0.0f;
    }
    return s;
}

class AdsWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAdsTypes();
        resetAllStatics();
        previousLevel = ads::setLevelSideSource([this] { return &level; });
        previousMenu = ads::setMenuSideSource([this] { return &menu; });
        previousGarage = ads::setGarageSideSource([this]() -> ads::GarageVideoSide* { return &garage; });
        freshWorld();
    }
    // A new program start: statics back to their start values, a new engine, no manager yet.
    void freshWorld() {
        engine.reset();
        resetAllStatics();
        level = {};
        menu = {};
        garage = {};
        engine = std::make_unique<Engine>();
        engine->setSceneBuilder(
            [this](Engine& e, int index) {
                if (index == sceneflow::kStartupWaitScene) {
                    _ads_manager& m = e.createObject("AdsManager")->addComponent<_ads_manager>();
                    m.loadingTime = 0.3f;
                    m._pelto_Interstitial = "interstitial";
                    m.pelto_interstital_fail = "interstitial-fail";
                }
                return true;
            },
            sceneflow::kSceneCount);
    }
    void TearDown() override {
        engine.reset();
        ads::setLevelSideSource(previousLevel);
        ads::setMenuSideSource(previousMenu);
        ads::setGarageSideSource(previousGarage);
        resetAllStatics();
    }

    // Starts the manager in its scene with `settings`: the networks have loaded and the menu is
    // up when this returns.
    _ads_manager& start(const ads::AdSettings& settings = quickAds()) {
        ads::setAdSettings(settings);
        engine->loadSceneNow(sceneflow::kStartupWaitScene);
        runSeconds(1.0);
        EXPECT_EQ(engine->activeSceneIndex(), sceneflow::kMenuScene);
        return *_ads_manager::Instance();
    }
    void enterLevel() {
        engine->loadSceneNow(sceneflow::kFirstFreeRideScene);
        runSeconds(0.1);
    }
    void runSeconds(double s) {
        for (int i = 0, n = static_cast<int>(s / 0.02 + 0.5); i < n; ++i) engine->frame(0.02);
    }
    // What the networks show now: "pelto:interstitial", "pelto:rewarded", "vexa:<placement>", "".
    std::string onScreen() {
        _ads_manager* m = _ads_manager::Instance();
        if (m->pelto()->card().isOpen())
            return m->pelto()->card().isRewarded() ? "pelto:rewarded" : "pelto:interstitial";
        if (m->vexa()->card().isOpen()) return "vexa:" + m->vexa()->placementOnScreen();
        return "";
    }

    ScopedMemoryStore store;
    std::unique_ptr<Engine> engine;
    FakeLevel level;
    FakeMenu menu;
    FakeGarage garage;
    ads::LevelSideSource previousLevel;
    ads::MenuSideSource previousMenu;
    ads::GarageSideSource previousGarage;
};

}  // namespace rf::testing_ads

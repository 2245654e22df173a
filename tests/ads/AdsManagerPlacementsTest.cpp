// Which network each placement asks, for every mix of loaded and ready ads.
#include "ads/AdsTestKit.h"

namespace rf::testing_ads {
namespace {

enum class Placement { Complete, Fail, Pause, Rewarded };

struct Mix {
    bool interstitial = true;   // the primary interstitial loads
    bool usedUp = false;        // ... but its available flag was cleared
    bool vexaVideo = true;      // the secondary "video" placement is ready
    bool vexaRewarded = true;   // the secondary rewarded placement is ready
    bool peltoRewarded = true;  // the primary rewarded video loads
};

struct Case {
    const char* name;
    Placement placement;
    Mix mix;
    std::string shown;
};

class AdsPlacements : public AdsWorld {};

TEST_F(AdsPlacements, EachPlacementTriesItsNetworksInTheirOrder) {
    const Case cases[] = {
        {"complete: primary interstitial first", Placement::Complete, {}, "pelto:interstitial"},
        {"complete: a used-up interstitial shows nothing, the video is not tried",
         Placement::Complete,
         {.usedUp = true},
         ""},
        {"complete: no interstitial, the secondary video",
         Placement::Complete,
         {.interstitial = false},
         "vexa:video"},
        {"complete: nothing loaded", Placement::Complete, {.interstitial = false, .vexaVideo = false}, ""},
        {"fail: primary interstitial first", Placement::Fail, {}, "pelto:interstitial"},
        {"fail: no interstitial, the secondary video",
         Placement::Fail,
         {.interstitial = false},
         "vexa:video"},
        {"fail: used up", Placement::Fail, {.usedUp = true}, ""},
        {"pause: the secondary video first", Placement::Pause, {}, "vexa:video"},
        {"pause: no video, the interstitial", Placement::Pause, {.vexaVideo = false}, "pelto:interstitial"},
        {"pause: no video, used-up interstitial", Placement::Pause, {.usedUp = true, .vexaVideo = false}, ""},
        {"rewarded: both ready, the secondary network", Placement::Rewarded, {}, "vexa:rewardedVideo"},
        {"rewarded: only the primary", Placement::Rewarded, {.vexaRewarded = false}, "pelto:rewarded"},
        {"rewarded: none", Placement::Rewarded, {.vexaRewarded = false, .peltoRewarded = false}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorld();
        ads::AdSettings s = quickAds();
        s.pelto.interstitial.fill = c.mix.interstitial;
        s.vexa.video.fill = c.mix.vexaVideo;
        s.vexa.rewardedVideo.fill = c.mix.vexaRewarded;
        s.pelto.rewarded.fill = c.mix.peltoRewarded;
        _ads_manager& m = start(s);
        enterLevel();
        if (c.mix.usedUp) m.isInterstialAdAvailable = false;
        switch (c.placement) {
            case Placement::Complete:
                m._level_complete_ads();
                break;
            case Placement::Fail:
                m._level_fail_ads();
                break;
            case Placement::Pause:
                m._level_pause_ads();
                break;
            case Placement::Rewarded:
                m._show_rewarded_vexa_pelto();
                break;
        }
        EXPECT_EQ(onScreen(), c.shown);
        const bool noVideo = c.placement == Placement::Rewarded && c.shown.empty();
        EXPECT_EQ(level.calls,
                  noVideo ? std::vector<std::string>{"NoVideoAvailable"} : std::vector<std::string>{});
    }
}

// An interstitial is asked for again only after one closed: after a failed load, completion and
// failure use the secondary video for the rest of the run, and the primary rewarded video that
// failed is not asked for again either.
TEST_F(AdsPlacements, AFailedLoadIsNotRetriedUntilAClose) {
    ads::AdSettings s = quickAds();
    s.pelto.interstitial.fill = false;
    s.pelto.rewarded.fill = false;
    _ads_manager& m = start(s);
    enterLevel();
    ads::AdSettings filling = quickAds();
    ads::setAdSettings(filling);  // the network would fill now, but nobody asks
    runSeconds(2.0);
    EXPECT_FALSE(m.interstitial->isLoaded());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        m._level_fail_ads();
        EXPECT_EQ(onScreen(), "vexa:video");
        runSeconds(1.5);
    }
    filling.vexa.rewardedVideo.fill = false;
    ads::setAdSettings(filling);
    m._show_rewarded_vexa_pelto();
    runSeconds(1.5);  // the secondary rewarded placement reloads and now stays empty
    m._show_rewarded_vexa_pelto();
    EXPECT_EQ(onScreen(), "") << "the primary rewarded video that failed is not loaded again";
}

// After a close the interstitial is asked for again and the next completion shows it.
TEST_F(AdsPlacements, AClosedInterstitialIsReplacedByAFreshOne) {
    _ads_manager& m = start();
    enterLevel();
    m._level_complete_ads();
    ASSERT_EQ(onScreen(), "pelto:interstitial");
    const auto first = m.interstitial;
    runSeconds(1.1);
    EXPECT_EQ(onScreen(), "");
    EXPECT_FALSE(m.isInterstialAdAvailable);
    EXPECT_NE(m.interstitial, first);
    runSeconds(0.3);
    EXPECT_TRUE(m.isInterstialAdAvailable);
    m._level_complete_ads();
    EXPECT_EQ(onScreen(), "pelto:interstitial");
}

TEST_F(AdsPlacements, ACustomRequestSwitchesTheUnitOnceLoaded) {
    _ads_manager& m = start();
    const auto loaded = m.interstitial;
    m.CustomInterstitialRequest(InterstitialType::fail_interstitial);
    EXPECT_EQ(m._pelto_Interstitial, "interstitial-fail");
    EXPECT_NE(m.interstitial, loaded);
    runSeconds(0.3);
    const auto failUnit = m.interstitial;
    m.CustomInterstitialRequest(InterstitialType::fail_interstitial);
    EXPECT_EQ(m.interstitial, failUnit) << "loaded and the unit matches: nothing to do";
    EXPECT_EQ(m.interstitial->unit(), "interstitial-fail");
}

}  // namespace
}  // namespace rf::testing_ads

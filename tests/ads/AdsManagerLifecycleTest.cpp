// The manager's start-up, its single instance, the launch counter and the banners.
#include "ads/AdsTestKit.h"
#include "ads/networks/BannerView.h"
#include "platform/ui/UiRect.h"
#include "state/Keys.h"

namespace rf::testing_ads {
namespace {

class AdsLifecycle : public AdsWorld {};

TEST_F(AdsLifecycle, TheStartUpSceneMovesOnOnceTheNetworksHaveStarted) {
    // Settings go in before the scene loads, because its manager starts the networks with them.
    // The test does not use start(), which runs a full second and would miss the switch.
    ads::setAdSettings(quickAds());
    engine->loadSceneNow(sceneflow::kStartupWaitScene);
    // 0.78 s is 39 frames of 0.02 s, just short of the switch at 0.5 + 0.3 = 0.8 s; the 0.06 s
    // below adds three frames and passes it.
    runSeconds(0.78);
    EXPECT_EQ(engine->activeSceneIndex(), sceneflow::kStartupWaitScene);
    _ads_manager* m = _ads_manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->pelto()->isInitialized());
    EXPECT_TRUE(m->vexa()->isReady(m->myPlacementId)) << "ready before the menu";
    runSeconds(0.06);
    EXPECT_EQ(engine->activeSceneIndex(), sceneflow::kMenuScene) << "0.5 s + loadingTime";
    EXPECT_EQ(_ads_manager::Instance(), m) << "the manager survives the scene change";
}

// Coming back to a scene that holds a manager: the newcomer re-arms the survivor and goes away.
TEST_F(AdsLifecycle, ADuplicateManagerReArmsTheSurvivorAndGoes) {
    _ads_manager& m = start();
    // The scene builder makes a second manager here while the first is still alive.
    engine->loadSceneNow(sceneflow::kStartupWaitScene);
    runSeconds(0.1);
    EXPECT_EQ(engine->findObjectsOfType<_ads_manager>().size(), 1u);
    EXPECT_EQ(_ads_manager::Instance(), &m);
    // About 0.35 s have now passed since the return: more than the 0.3 s loadingTime, but far less
    // than the 0.8 s of a first start.
    runSeconds(0.25);
    EXPECT_EQ(engine->activeSceneIndex(), sceneflow::kMenuScene) << "loadingTime after the return";
}

// freshWorld resets the statics but not the store, which lives as long as the test, so the count
// can only carry over through the store. The first launch reads 0.
TEST_F(AdsLifecycle, TheLaunchCounterReadsZeroOneTwo) {
    for (int launch = 0; launch < 3; ++launch) {
        SCOPED_TRACE(launch);
        freshWorld();
        start();
        EXPECT_EQ(_ads_manager::crossNumber, launch);
        EXPECT_EQ(Store::getInt(keys::CrossPlateFormAd), launch);
    }
}

class AdsBanners : public AdsWorld {
  protected:
    // Tells the positions apart by the horizontal anchor alone: 0.5 is top, 0 is topLeft and
    // anything else counts as topRight.
    static std::string anchorOf(const ads::PeltoBanner& b) {
        GameObject& frame = b.view()->transform().child(0).gameObject();
        const UiRect* r = frame.getComponent<UiRect>();
        return r->anchorMin.x == 0.5f ? "top" : r->anchorMin.x == 0.0f ? "topLeft" : "topRight";
    }
};

TEST_F(AdsBanners, TheFirstSmallBannerGoesToTheTopAndLaterCallsMoveIt) {
    _ads_manager& m = start();
    // TopLeft is asked for, yet the new banner appears at the top; the position only counts once
    // the banner exists.
    m._show_pelto_Banner(ads::AdPosition::TopLeft);
    ASSERT_TRUE(m.bannerView);
    EXPECT_FALSE(m.bannerView->isVisible()) << "not loaded yet";
    runSeconds(0.3);
    EXPECT_TRUE(m.bannerView->isVisible());
    EXPECT_EQ(anchorOf(*m.bannerView), "top");
    m._show_pelto_Banner(ads::AdPosition::TopLeft);
    EXPECT_EQ(anchorOf(*m.bannerView), "topLeft");
    EXPECT_TRUE(m.bannerView->view()->activeSelf()) << "on screen as a UI rectangle";
}

TEST_F(AdsBanners, HidingFollowsTheFlagsAndNothingIsDestroyed) {
    _ads_manager& m = start();
    m._show_pelto_Banner(ads::AdPosition::Top);
    runSeconds(0.3);
    m.DessssBanner();
    EXPECT_FALSE(m.smallBanner);
    EXPECT_FALSE(m.bannerView->isVisible());
    // Calling the view directly leaves smallBanner false, which is why hideBanner below leaves the
    // banner up.
    m.bannerView->show();  // shown behind the manager's back: the flag says hidden
    m.hideBanner();
    EXPECT_TRUE(m.bannerView->isVisible()) << "hideBanner after DessssBanner does nothing";
    m._show_pelto_Banner(ads::AdPosition::Top);
    m.DestroyBanner();
    EXPECT_FALSE(m.bannerView->isVisible());
    EXPECT_NE(m.bannerView->view(), nullptr) << "destroying only hides";
}

TEST_F(AdsBanners, TheLargeBannerSwitchesThePlaceholderOfTheScene) {
    for (bool fills : {true, false}) {
        SCOPED_TRACE(fills ? "fills" : "fails to load");
        freshWorld();
        ads::AdSettings s = quickAds();
        s.pelto.banner.fill = fills;
        _ads_manager& m = start(s);
        // The level has to be the active scene for the placeholder call to reach the fake level
        // rather than the menu.
        enterLevel();
        m._show_pelto_Banner_according_deviceSize(ads::AdPosition::TopLeft);
        // The flag is set by the request itself, before the load has succeeded or failed.
        EXPECT_TRUE(m.bigBanner);
        runSeconds(0.3);
        EXPECT_EQ(level.calls, std::vector<std::string>{fills ? "placeholder:on" : "placeholder:off"});
        EXPECT_EQ(m.relativeBannerView->isVisible(), fills);
        if (fills) {
            EXPECT_EQ(anchorOf(*m.relativeBannerView), "topRight") << "made at the top right";
        }
        // Hiding runs in both passes, so it must also cope with a banner that never loaded.
        m.hideBannerRelatedToSize();
        EXPECT_FALSE(m.relativeBannerView->isVisible());
    }
}

}  // namespace
}  // namespace rf::testing_ads

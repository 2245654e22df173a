// What a finished, an early-closed and a failed video pays, per requester flag and per network.
#include "ads/AdsTestKit.h"
#include "platform/core/Log.h"
#include "state/Keys.h"

namespace rf::testing_ads {
namespace {

enum class Flag { None, Skip, DoubleCash, Video };
enum class Network { Vexa, Pelto };

class AdsRewards : public AdsWorld {
  protected:
    // Starts with only `network`'s rewarded video filling, viewed as `viewer`.
    _ads_manager& startWith(Network network, ads::ViewerAction viewer) {
        ads::AdSettings s = quickAds();
        s.vexa.rewardedVideo.fill = network == Network::Vexa;
        s.pelto.rewarded.fill = network == Network::Pelto;
        s.vexa.rewardedVideo.viewer = s.pelto.rewarded.viewer = viewer;
        s.vexa.rewardedVideo.closeAfterSeconds = s.pelto.rewarded.closeAfterSeconds = 0.4f;
        return start(s);
    }
};

TEST_F(AdsRewards, AFinishedVideoPaysWhatTheLevelAskedForAndAnEarlyCloseNothing) {
    struct Case {
        Flag flag;
        ads::ViewerAction viewer;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {Flag::None, ads::ViewerAction::WatchToEnd, {"revive"}},
        {Flag::Skip, ads::ViewerAction::WatchToEnd, {"SkipPaanaal"}},
        {Flag::DoubleCash, ads::ViewerAction::WatchToEnd, {"CashDoublerPaanaal"}},
        {Flag::Video, ads::ViewerAction::WatchToEnd, {"clearVideoAd"}},
        {Flag::None, ads::ViewerAction::CloseEarly, {}},
        {Flag::Skip, ads::ViewerAction::CloseEarly, {}},
        {Flag::DoubleCash, ads::ViewerAction::CloseEarly, {}},
        {Flag::None, ads::ViewerAction::ShowError, {}},
    };
    for (Network network : {Network::Vexa, Network::Pelto})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "network " << (network == Network::Vexa ? "vexa" : "pelto") << ", flag "
                         << static_cast<int>(c.flag) << ", viewer " << static_cast<int>(c.viewer));
            freshWorld();
            _ads_manager& m = startWith(network, c.viewer);
            enterLevel();
            level.skip = c.flag == Flag::Skip;
            level.doubleCash = c.flag == Flag::DoubleCash;
            level.video = c.flag == Flag::Video;
            m._show_rewarded_vexa_pelto();
            if (c.viewer != ads::ViewerAction::ShowError) {
                EXPECT_NE(onScreen(), "");
            }
            runSeconds(1.1);
            EXPECT_TRUE(level.calls.empty()) << "the reward waits for the frame loop";
            runSeconds(0.4);
            EXPECT_EQ(level.calls, c.calls);
            if (c.viewer == ads::ViewerAction::CloseEarly) {
                EXPECT_EQ(level.skip, c.flag == Flag::Skip)
                    << "an unfinished video leaves the flag as it was";
            }
        }
}

// A flag left by an unfinished video decides the next reward in that scene.
TEST_F(AdsRewards, AStaleSkipFlagTurnsTheNextReviveVideoIntoASkip) {
    _ads_manager& m = startWith(Network::Vexa, ads::ViewerAction::CloseEarly);
    enterLevel();
    level.skip = true;
    m._show_rewarded_vexa_pelto();
    runSeconds(1.5);
    ASSERT_TRUE(level.calls.empty());
    ads::AdSettings watched = quickAds();
    ads::setAdSettings(watched);
    runSeconds(0.3);                // the placement loads again
    m._show_rewarded_vexa_pelto();  // the "reward" button asks for a revive
    runSeconds(1.5);
    EXPECT_EQ(level.calls, std::vector<std::string>{"SkipPaanaal"});
}

// The secondary network reports every placement's finish, the interstitial-like "video" too: the
// level marks those shows with videoAd, and an unmarked one counts as a revive.
TEST_F(AdsRewards, AFinishedInterstitialVideoOnlyClearsTheMark) {
    ads::AdSettings s = quickAds();
    s.pelto.interstitial.fill = false;
    for (bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "marked" : "unmarked");
        freshWorld();
        _ads_manager& m = start(s);
        enterLevel();
        level.video = marked;
        m._level_fail_ads();
        ASSERT_EQ(onScreen(), "vexa:video");
        runSeconds(1.5);
        EXPECT_EQ(level.calls,
                  marked ? std::vector<std::string>{"clearVideoAd"} : std::vector<std::string>{"revive"});
    }
}

TEST_F(AdsRewards, AVideoThatFailsOnTheSecondNetworkIsLoggedAndPaysNothing) {
    _ads_manager& m = startWith(Network::Vexa, ads::ViewerAction::ShowError);
    enterLevel();
    log::Capture captured;
    m._show_rewarded_vexa_pelto();
    runSeconds(1.0);
    EXPECT_TRUE(level.calls.empty());
    EXPECT_TRUE(captured.contains("The ad did not finish due to an error"));
}

TEST_F(AdsRewards, TheMenuPaysCoinsUnlessAPartVideoIsWaiting) {
    _ads_manager& m = startWith(Network::Vexa, ads::ViewerAction::WatchToEnd);
    Store::setInt(keys::Coins, 100);
    m._show_rewarded_vexa_pelto();
    runSeconds(1.5);
    EXPECT_EQ(Store::getInt(keys::Coins), 3100);
    EXPECT_EQ(menu.calls, std::vector<std::string>{"SetText"});
}

// Part videos: a flag left set by a video closed early turns the next menu coin video into that
// part (the garage pays it); with no video variant waiting the video pays nothing at all.
TEST_F(AdsRewards, AStalePartFlagTurnsTheNextMenuVideoIntoThatPart) {
    for (bool variantWaiting : {true, false}) {
        SCOPED_TRACE(variantWaiting ? "a video variant waits" : "no video variant waits");
        freshWorld();
        _ads_manager& m = startWith(Network::Vexa, ads::ViewerAction::CloseEarly);
        Store::setInt(keys::Coins, 100);
        garage.flagged = true;
        garage.variantWaiting = variantWaiting;
        m._show_rewarded_vexa_pelto();
        runSeconds(1.5);
        ASSERT_TRUE(garage.calls.empty());

        ads::setAdSettings(quickAds());
        runSeconds(0.3);
        m._show_rewarded_vexa_pelto();  // the menu's coin video
        runSeconds(1.5);
        EXPECT_EQ(garage.calls, std::vector<std::string>{"RewardPartVideo"});
        EXPECT_EQ(Store::getInt(keys::Coins), 100) << "a part instead of coins";
        EXPECT_TRUE(menu.calls.empty());
    }
}

TEST_F(AdsRewards, NoVideoShowsTheNoticesOfTheAskingScene) {
    ads::AdSettings none = quickAds();
    none.vexa.rewardedVideo.fill = none.pelto.rewarded.fill = false;
    _ads_manager& m = start(none);
    garage.flagged = true;
    m._show_rewarded_vexa_pelto();
    EXPECT_EQ(garage.calls, std::vector<std::string>{"NoVideoForParts"});
    EXPECT_TRUE(menu.calls.empty());
    m._show_rewarded_vexa_pelto();
    EXPECT_EQ(menu.calls, std::vector<std::string>{"NoVideoAvailable"});
    enterLevel();
    m._show_rewarded_vexa_pelto();
    EXPECT_EQ(level.calls, std::vector<std::string>{"NoVideoAvailable"});
}

}  // namespace
}  // namespace rf::testing_ads

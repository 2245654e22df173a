// The ad manager's on/off switch of each place: a place switched off shows none of its ads, a
// banner asked for there is hidden, and the other places go on as before.
#include <functional>

#include "ads/AdsTestKit.h"

namespace rf::testing_ads {
namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class AdPlacementSwitches : public AdsWorld {};

// A view that does not exist yet counts as not up, so this can be asked before any banner was
// made.
bool smallBannerUp(const _ads_manager& m) {
    return m.bannerView && m.bannerView->isVisible();
}
// The large banner has a view of its own, so one banner being up says nothing about the other.
bool largeBannerUp(const _ads_manager& m) {
    return m.relativeBannerView && m.relativeBannerView->isVisible();
}

// Runs each row of the table twice, with its switch on and then off. The pass with the switch on
// proves that the request really brings up the ad, so the off pass cannot succeed merely because
// the request does nothing.
TEST_F(AdPlacementSwitches, APlaceSwitchedOffShowsNoneOfItsAds) {
    using ads::AdPlacement;
    using ads::AdPosition;
    // One row: the switch as a pointer to a member, the request to make, and the check that tells
    // whether its ad is up. Rows may share a switch, as the completion interstitial and the
    // completion banner do.
    struct Case {
        const char* name;
        bool _ads_manager::*flag;
        std::function<void(_ads_manager&)> ask;
        std::function<bool(_ads_manager&)> shown;
    };
    // Builds a check for a full-screen ad by its exact name. The manager argument is unused and is
    // there only to fit the type of Case::shown; the fixture is captured because onScreen belongs
    // to it.
    auto card = [this](const char* what) {
        return [this, what](_ads_manager&) { return onScreen() == what; };
    };
    auto small = [](_ads_manager& m) { return smallBannerUp(m); };
    auto large = [](_ads_manager& m) { return largeBannerUp(m); };
    const Case cases[] = {
        {"completion interstitial", &_ads_manager::levelCompleteAds,
         [](_ads_manager& m) { m._level_complete_ads(); }, card("pelto:interstitial")},
        {"completion banner", &_ads_manager::levelCompleteAds,
         [](_ads_manager& m) {
             m._show_pelto_Banner_according_deviceSize(AdPosition::TopRight, AdPlacement::LevelComplete);
         },
         large},
        {"fail interstitial", &_ads_manager::levelFailAds, [](_ads_manager& m) { m._level_fail_ads(); },
         card("pelto:interstitial")},
        {"fail banner", &_ads_manager::levelFailAds,
         [](_ads_manager& m) {
             m._show_pelto_Banner_according_deviceSize(AdPosition::TopRight, AdPlacement::LevelFail);
         },
         large},
        {"pause video", &_ads_manager::pauseAds, [](_ads_manager& m) { m._level_pause_ads(); },
         card("vexa:video")},
        {"pause banner", &_ads_manager::pauseAds,
         [](_ads_manager& m) {
             m._show_pelto_Banner_according_deviceSize(AdPosition::TopRight, AdPlacement::Pause);
         },
         large},
        {"settings screen banner", &_ads_manager::pauseAds,
         [](_ads_manager& m) { m._show_pelto_Banner(AdPosition::Top, AdPlacement::Pause); }, small},
        {"rewarded video", &_ads_manager::rewardAds, [](_ads_manager& m) { m._show_rewarded_vexa_pelto(); },
         card("vexa:rewardedVideo")},
        {"exit dialog banner", &_ads_manager::quitAds,
         [](_ads_manager& m) {
             m._show_pelto_Banner_according_deviceSize(AdPosition::TopRight, AdPlacement::Quit);
         },
         large},
        {"menu banner", &_ads_manager::levelSelectionAds,
         [](_ads_manager& m) { m._show_pelto_Banner(AdPosition::Top, AdPlacement::LevelSelection); }, small},
        {"loading banner", &_ads_manager::loadingAds,
         [](_ads_manager& m) { m._show_pelto_Banner(AdPosition::TopLeft, AdPlacement::Loading); }, small},
    };
    for (const Case& c : cases) {
        for (bool on : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (on ? " on" : " off"));
            // Starts over for each pass, so an ad left up by the previous one cannot count as
            // shown. The manager is fetched again afterwards for the same reason.
            freshWorld();
            _ads_manager& m = start();
            enterLevel();
            // Writes through the member pointer: in the "pause video" row this sets m.pauseAds.
            m.*c.flag = on;
            c.ask(m);
            runSeconds(0.3);  // a banner made now has loaded
            EXPECT_EQ(c.shown(m), on);
            // True only for the rewarded video with its switch off. In the other passes the check
            // below requires just that the calls are not exactly this one notice, so other calls
            // to the level are allowed.
            const bool noVideoNotice = !on && c.flag == &_ads_manager::rewardAds;
            EXPECT_EQ(level.calls == std::vector<std::string>{"NoVideoAvailable"}, noVideoNotice)
                << "switched off, a rewarded video reads as none available";
        }
    }
}

// A banner that another place put up is hidden when a switched-off place asks for it, and the
// switch of one place leaves the others alone.
TEST_F(AdPlacementSwitches, AnOffPlaceHidesTheBannerOthersPutUp) {
    _ads_manager& m = start();
    enterLevel();
    // Only the fail switch is turned off; the pause and completion requests below rely on theirs
    // being on.
    m.levelFailAds = false;
    m._show_pelto_Banner_according_deviceSize(ads::AdPosition::TopRight, ads::AdPlacement::Pause);
    runSeconds(0.3);
    // Without a banner up at this point, the check that it gets hidden would prove nothing.
    ASSERT_TRUE(largeBannerUp(m));
    m._show_pelto_Banner_according_deviceSize(ads::AdPosition::TopRight, ads::AdPlacement::LevelFail);
    EXPECT_FALSE(largeBannerUp(m));
    // The manager's own flag must follow the view, not just the visibility.
    EXPECT_FALSE(m.bigBanner);
    m._level_fail_ads();
    EXPECT_EQ(onScreen(), "");
    // The completion place still shows its interstitial right after the fail place was refused.
    m._level_complete_ads();
    EXPECT_EQ(onScreen(), "pelto:interstitial");
}

// A tapped banner opens its promotion: opening, then closed (or left-application and closed)
// as the viewer leaves the card; the large banner's placeholder follows the events.
TEST_F(AdPlacementSwitches, ATappedBannerReportsItsEvents) {
    for (bool playNow : {false, true}) {
        SCOPED_TRACE(playNow ? "the viewer takes the offer" : "the viewer closes the card");
        freshWorld();
        _ads_manager& m = start();
        enterLevel();
        m._show_pelto_Banner_according_deviceSize(ads::AdPosition::TopRight);
        runSeconds(0.3);
        ASSERT_TRUE(largeBannerUp(m));
        std::vector<std::string> events;
        ads::AdEvents& e = m.relativeBannerView->events;
        // Wraps the three handlers so that each event is recorded and still does its work. The
        // pairs hold pointers, so the assignment reaches the banner's own slots, and the old
        // handler is copied into the lambda before it is replaced.
        for (auto [event, name] : {std::pair{&e.opening, "opening"}, std::pair{&e.closed, "closed"},
                                   std::pair{&e.leftApplication, "leftApplication"}}) {
            *event = [&events, name = std::string(name), handler = *event] {
                events.push_back(name);
                // An event may have no handler, and then it is only recorded.
                if (handler) handler();
            };
        }
        // Forgets the calls made while the banner was put up, so the list checked after the tap
        // holds only what the tap caused.
        level.calls.clear();
        m.relativeBannerView->tap();
        EXPECT_EQ(onScreen(), "pelto:interstitial") << "the promotion on the network's card";
        EXPECT_EQ(level.calls, std::vector<std::string>{"placeholder:on"});
        if (playNow)
            m.pelto()->card().takeOffer();
        else
            m.pelto()->card().closeByViewer();
        // Taking the offer adds leftApplication between the other two; closed comes last either
        // way.
        const std::vector<std::string> expected =
            playNow ? std::vector<std::string>{"opening", "leftApplication", "closed"}
                    : std::vector<std::string>{"opening", "closed"};
        EXPECT_EQ(events, expected);
        // Looks only at the last call, since both ways out must end with the placeholder off.
        EXPECT_EQ(level.calls.back(), "placeholder:off");
        // The card is already gone here, so an empty screen after the second tap shows that the
        // hidden banner ignored it.
        m.hideBannerRelatedToSize();
        m.relativeBannerView->tap();
        EXPECT_EQ(onScreen(), "") << "a hidden banner cannot be tapped";
    }
}

}  // namespace
}  // namespace rf::testing_ads

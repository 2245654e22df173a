#include "DailyMenuFixture.h"
#include "ads/ShareCooldown.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/Button.h"

namespace rf::testing {
namespace {

// The free-coins panel in the shipped menu, opened from the menu's button after the start-up
// steps, with the daily panel out of the way.
class SocialRewardTest : public DailyMenuFixture {
  protected:
    void SetUp() override {
        DailyMenuFixture::SetUp();
        DeviceServices::current().clearRecords();
        seconds(2.0);
        click(std::string(kDaily) + "DailyClose");
        ASSERT_TRUE(click("Master Canves/MenuPanel/FreeCoins"));
        ASSERT_TRUE(shown("Master Canves/GetCoinsPanel"));
    }
    bool clickable(const std::string& path) {
        GameObject* o = runtime->engine().find(path);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        return b && b->responds();
    }
    static constexpr const char* kPopups = "Master Canves/GetCoinsPanel/";
};

// Away on the page for 3 s is not a visit: a "not yet" with the page's message, no coins.
// 6 s pays 1000 coins once, and the page's buttons stay spent at the next start.
TEST_F(SocialRewardTest, APageVisitPaysOnceWhenTheGameIsLeftLongEnough) {
    ASSERT_TRUE(click(std::string(kCoins) + "PageRow/PageGo"));
    ASSERT_EQ(DeviceServices::current().openedUrls().size(), 1u);
    EXPECT_EQ(DeviceServices::current().openedUrls()[0], MenuManager::instance->facebookLink);
    leaveFor(Duration::fromParts(0, 0, 0, 3));
    EXPECT_TRUE(shown(std::string(kPopups) + "DidNotFollowTwitter"));
    EXPECT_TRUE(shown(std::string(kPopups) + "DidNotFollowTwitter/DidNotFollowTwitterCard/NotLikedPage"));
    EXPECT_FALSE(
        shown(std::string(kPopups) + "DidNotFollowTwitter/DidNotFollowTwitterCard/NotFollowedAccount"));
    EXPECT_EQ(coins(), 0);
    click(std::string(kPopups) + "DidNotFollowTwitter/DidNotFollowTwitterCard/NotYetOk");

    ASSERT_TRUE(click(std::string(kCoins) + "PageRow/PageGo"));
    leaveFor(Duration::fromParts(0, 0, 0, 6));
    EXPECT_EQ(coins(), 1000);
    EXPECT_TRUE(shown(std::string(kPopups) + "ClaimTwitterReward"));
    EXPECT_EQ(state::get(keys::FacebookClicked), 1);
    EXPECT_FALSE(clickable(std::string(kCoins) + "PageRow/PageGo"));
    EXPECT_FALSE(clickable(std::string(kCoins) + "PageRow/PageRowLogo"));
    EXPECT_EQ(label(std::string(kCoins) + "PageRow/PageGo/PageGoCaption"), "CLAIMED");
    leaveFor(Duration::fromParts(0, 0, 1, 0));
    EXPECT_EQ(coins(), 1000) << "a return with nothing pending pays nothing";

    runtime->engine().loadSceneNow(sceneflow::kMenuScene);
    seconds(2.0);
    click(std::string(kDaily) + "DailyClose");
    ASSERT_TRUE(click("Master Canves/MenuPanel/FreeCoins"));
    EXPECT_FALSE(clickable(std::string(kCoins) + "PageRow/PageGo"));
    EXPECT_EQ(label(std::string(kCoins) + "PageRow/PageGo/PageGoCaption"), "CLAIMED");
    EXPECT_TRUE(clickable(std::string(kCoins) + "AccountRow/AccountGo"));
    EXPECT_TRUE(clickable(std::string(kCoins) + "ChannelRow/ChannelGo"));
}

TEST_F(SocialRewardTest, FollowingTheAccountPaysForTheAccountOnly) {
    ASSERT_TRUE(click(std::string(kCoins) + "AccountRow/AccountRowLogo"));
    EXPECT_EQ(DeviceServices::current().openedUrls().back(), MenuManager::instance->twitterLink);
    leaveFor(Duration::fromParts(0, 0, 0, 5));
    EXPECT_EQ(coins(), 1000) << "five seconds is long enough";
    EXPECT_EQ(state::get(keys::TwitterClicked), 1);
    EXPECT_EQ(state::get(keys::FacebookClicked), 0);
    EXPECT_EQ(label(std::string(kCoins) + "AccountRow/AccountGo/AccountGoCaption"), "CLAIMED");
    EXPECT_TRUE(clickable(std::string(kCoins) + "PageRow/PageGo"));
}

// The share button: ready five seconds after a first start, pays 3000 coins with the share
// sheet, then waits 12 hours with the time left on its caption.
TEST_F(SocialRewardTest, TheShareButtonPaysThenWaitsTwelveHours) {
    const std::string share = std::string(kCoins) + "ShareRow/Sharebutton";
    clock->advance(Duration::fromParts(0, 0, 0, 7));
    seconds(0.1);
    ASSERT_TRUE(clickable(share));
    EXPECT_EQ(label(share + "/SharebuttonCaption"), "SHARE");
    ASSERT_TRUE(click(share));
    EXPECT_EQ(coins(), 3000);
    ASSERT_EQ(DeviceServices::current().sharedTexts().size(), 1u);
    EXPECT_TRUE(MenuManager::instance->isSharing);
    EXPECT_FALSE(clickable(share));
    EXPECT_EQ(label(share + "/SharebuttonCaption"), "12:00:00");
    click(share);
    EXPECT_EQ(coins(), 3000) << "no second share in the wait";

    clock->advance(Duration::fromParts(0, 11, 0, 0));
    seconds(0.1);
    EXPECT_EQ(label(share + "/SharebuttonCaption"), "01:00:00");
    clock->advance(Duration::fromParts(0, 1, 0, 1));
    seconds(0.1);
    EXPECT_TRUE(clickable(share));
    EXPECT_FALSE(state::has(keys::shareTime.name));
}

TEST_F(SocialRewardTest, NoVideoShowsTheNoticesForTwoSeconds) {
    ASSERT_TRUE(click(std::string(kCoins) + "VideoRow/VideoGo"));
    MenuManager::instance->NoVideoAvailable();  // the ad manager's answer when none is ready
    seconds(0.1);
    EXPECT_TRUE(shown(std::string(kCoins) + "NoVideoToast"));
    EXPECT_TRUE(shown(std::string(kCoins) + "VideoRow/VideoVeil"));
    seconds(2.0);
    EXPECT_FALSE(shown(std::string(kCoins) + "NoVideoToast"));
    EXPECT_FALSE(shown(std::string(kCoins) + "VideoRow/VideoNotAvailable"));
}

// The cooldown on its own, on a clock of its own: the button comes back once the wait has been
// over for one whole second (the seconds part of what is left goes below zero).
TEST(ShareCooldown, TheButtonComesBackOneWholeSecondAfterTheWait) {
    ScopedMemoryStore store;
    DateTime now = *DateTime::fromParts(2024, 3, 5, 12, 0, 0);
    ShareCooldown cooldown([&] { return now; });
    cooldown.checkTotalTimeForShare(true, nullptr);
    EXPECT_EQ(state::get(keys::shareTime), "03/05/2024 12:00:00");
    struct Case {
        Duration past;  // time since the wait ended
        bool sharable;
    };
    for (const Case& c :
         {Case{-Duration::fromParts(0, 0, 0, 1), false}, Case{Duration(), false},
          Case{Duration::fromParts(0, 0, 0, 0, 999), false}, Case{Duration::fromParts(0, 0, 0, 1), true}}) {
        SCOPED_TRACE(c.past.toString());
        now = *DateTime::fromParts(2024, 3, 6, 0, 0, 0) + c.past;
        cooldown.checkTotalTimeForShare(false, nullptr);
        EXPECT_EQ(cooldown.isSharable, c.sharable);
    }
    EXPECT_FALSE(state::has(keys::shareTime.name)) << "an ended wait leaves no start behind";
}

TEST(ShareCooldown, ABadOrFutureStartNeverLocksTheButtonForLong) {
    ScopedMemoryStore store;
    DateTime now = *DateTime::fromParts(2024, 3, 5, 12, 0, 0);
    struct Case {
        const char* stored;
        Duration wait;  // until the button is back
    };
    for (const Case& c : {Case{"not a date", Duration::fromParts(0, 0, 0, 6)},
                          Case{"03/05/2025 12:00:00", Duration::fromParts(0, 12, 0, 1)}}) {
        SCOPED_TRACE(c.stored);
        ShareCooldown cooldown([&] { return now; });
        state::set(keys::shareTime, c.stored);
        cooldown.checkTotalTimeForShare(false, nullptr);
        EXPECT_FALSE(cooldown.isSharable);
        now = now + c.wait;
        cooldown.checkTotalTimeForShare(false, nullptr);
        EXPECT_TRUE(cooldown.isSharable);
    }
}

}  // namespace
}  // namespace rf::testing

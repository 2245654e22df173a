/*
 * Plays the daily reward in the shipped menu: claiming a day, waiting for the next one, and the
 * week starting over. Two kinds of time drive the tests: seconds() runs frames, which count the
 * open wait down, while leaveFor() moves the fake device clock between losing and regaining focus.
 * The outcome is read from the stored Day and Claimed, the coins, the labels and the timer's
 * cTime. Most tests first run one second, so that the panel has opened itself before they act.
 */
#include <unistd.h>

#include <filesystem>

#include "DailyMenuFixture.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/ScrollView.h"

namespace rf::testing {
namespace {

// The arguments are days, hours, minutes and seconds, so this is the 86400 seconds that a claim
// puts on cTime.
constexpr Duration kDay = Duration::fromParts(1, 0, 0, 0);

using DailyRewardTest = DailyMenuFixture;

TEST_F(DailyRewardTest, FirstStartOffersDayOneAndOneClaimStartsTheWait) {
    EXPECT_FALSE(shown("Master Canves/DailyPanel"));
    seconds(1.0);
    ASSERT_TRUE(shown("Master Canves/DailyPanel")) << "the panel opens a second after the menu";
    EXPECT_TRUE(shown(dayCard(1) + "Day1/Today1"));
    EXPECT_TRUE(shown(dayCard(2) + "Day2/Lock2"));
    EXPECT_FALSE(shown(std::string(kDaily) + "NextReward"));
    EXPECT_EQ(label(std::string(kDaily) + "Featured/FeaturedPrize"), "1000 COINS + Bike 1");

    EXPECT_TRUE(shown("Master Canves/MenuPanel/DailyReward/DailyReady"));
    ASSERT_TRUE(click(std::string(kDaily) + "ClaimReward"));
    ASSERT_EQ(coins(), 1000);
    EXPECT_FALSE(shown("Master Canves/MenuPanel/DailyReward/DailyReady"));
    // Stored bikes count from 0 and the texts from 1, so the "Bike 1" of the prize line is the key
    // Bike0.
    EXPECT_EQ(Store::getInt("Bike0"), 1);
    EXPECT_EQ(state::get(keys::Day), 1);
    EXPECT_EQ(state::get(keys::Claimed), 1);
    EXPECT_TRUE(shown(dayCard(1) + "Claimed1"));
    EXPECT_FALSE(shown(dayCard(1) + "Day1"));
    EXPECT_TRUE(shown(dayCard(2) + "Day2/Next2"));
    EXPECT_TRUE(shown(std::string(kDaily) + "NextReward"));
    seconds(1.0);
    // rfind with position 0 matches only at the start of the text. About 1.1 seconds after the
    // claim it reads near 23:59:58, and leaving the last digit open absorbs a frame or two.
    EXPECT_EQ(countdown().rfind("23:59:5", 0), 0u) << countdown() << ": no leading zeros, counting down";

    // The tap itself must still land on the button; false means only that Day did not change.
    EXPECT_FALSE(claimFromMenu()) << "the claim button is spent";
    // Called directly, past the button, so the claim itself has to refuse while Claimed is 1.
    MenuManager::instance->ClaimYourReward();
    EXPECT_EQ(coins(), 1000) << "a second claim in the same wait pays nothing";
    EXPECT_EQ(state::get(keys::Day), 1);
}

TEST_F(DailyRewardTest, ThePanelOffersItselfOnlyOverTheTitleScreen) {
    // This tap comes about 0.1 seconds after the menu loads, before the panel's one-second delay
    // is over; the 1.5 seconds that follow run past that moment.
    ASSERT_TRUE(click("Master Canves/MenuPanel/Play"));
    seconds(1.5);
    EXPECT_FALSE(shown("Master Canves/DailyPanel")) << "a player already in the garage is not stopped";
    click("Master Canves/BikeSelection/GarageHeader/GarageBack");
    ASSERT_TRUE(click("Master Canves/MenuPanel/DailyReward"));
    EXPECT_TRUE(shown(dayCard(1) + "Day1/Today1"));
}

// Seven claims a day apart: each day pays its prize, the seventh leaves "Day" at 7, and the
// day after that a new week starts at day 1.
TEST_F(DailyRewardTest, TheWeekPaysEachDayAndStartsAgainAfterDaySeven) {
    struct Prize {
        int coins;
        int bike;
    };
    // Entry day - 1 holds the prize of that day, and bike -1 means no bike. The coins add up to
    // 1000 + 2000 + 3000 + 4000 + 5000 = 15000.
    const Prize prizes[] = {{1000, 0}, {2000, -1}, {0, 1}, {3000, -1}, {4000, -1}, {5000, -1}, {0, 5}};
    seconds(1.0);
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        const int before = coins();
        ASSERT_TRUE(claimFromMenu());
        EXPECT_EQ(coins() - before, prizes[day - 1].coins);
        if (prizes[day - 1].bike >= 0) {
            EXPECT_EQ(Store::getInt(keys::bike(prizes[day - 1].bike)), 1);
        }
        EXPECT_EQ(state::get(keys::Day), day);
        leaveFor(kDay);
        EXPECT_EQ(state::get(keys::Claimed), 0) << "a day away opens the next claim";
    }
    EXPECT_EQ(coins(), 15000);
    EXPECT_EQ(state::get(keys::Day), 7);
    // Day still stands at 7 after the last wait has ended; opening the panel is what takes it back
    // to 0.
    click("Master Canves/MenuPanel/DailyReward");
    EXPECT_EQ(state::get(keys::Day), 0) << "the finished week starts again";
    EXPECT_TRUE(shown(dayCard(1) + "Day1/Today1"));
    EXPECT_FALSE(shown(dayCard(7) + "Claimed7"));
    ASSERT_TRUE(click(std::string(kDaily) + "ClaimReward"));
    EXPECT_EQ(coins(), 16000);
}

// The wait is measured from the claim: a minute short of a day keeps it closed, a full day
// opens it; away for 10 hours leaves 14 to go.
TEST_F(DailyRewardTest, TimeAwayCountsAgainstTheWait) {
    struct Case {
        Duration away;
        bool claimable;
        // Start of the expected countdown, empty where the day opens and no countdown is checked.
        const char* countdownStart;
    };
    // One minute short leaves 60 seconds, less about one second of frames, hence "0:0:" without
    // leading zeros. Ten hours away leaves 14 hours less that second, hence "13:59:".
    const Case cases[] = {
        {Duration::fromParts(0, 23, 59, 0), false, "0:0:"},
        {kDay, true, ""},
        {Duration::fromParts(0, 10, 0, 0), false, "13:59:"},
        {Duration::fromParts(1, 1, 0, 0), true, ""},
    };
    seconds(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away.toString());
        ASSERT_TRUE(claimFromMenu());
        const int day = state::get(keys::Day);
        leaveFor(c.away);
        EXPECT_EQ(state::get(keys::Claimed) == 0, c.claimable);
        if (!c.claimable) {
            EXPECT_EQ(countdown().rfind(c.countdownStart, 0), 0u) << countdown();
            EXPECT_FALSE(claimFromMenu());
            EXPECT_EQ(state::get(keys::Day), day);
            leaveFor(kDay);  // on to the next case with the day open
        }
    }
}

TEST_F(DailyRewardTest, AWaitEndingWhileThePanelIsOpenOffersTheClaim) {
    seconds(1.0);
    click(std::string(kDaily) + "ClaimReward");
    // Leaves about five seconds of the wait, so it runs out in the frames below and not on the
    // return. The claim above is a plain click because claimFromMenu would close the panel.
    leaveFor(Duration::fromParts(0, 23, 59, 55));
    ASSERT_TRUE(shown("Master Canves/DailyPanel"));
    seconds(5.0);
    EXPECT_EQ(state::get(keys::Claimed), 0);
    EXPECT_TRUE(shown(dayCard(2) + "Day2/Today2"));
    EXPECT_TRUE(click(std::string(kDaily) + "ClaimReward"));
    EXPECT_EQ(state::get(keys::Day), 2);
}

TEST_F(DailyRewardTest, TheWaitRunsOnWhileTheGameIsPaused) {
    seconds(1.0);
    ASSERT_TRUE(claimFromMenu());
    Time::setTimeScale(0.0f);  // as a paused level stands
    seconds(10.0);
    Time::setTimeScale(1.0f);
    ASSERT_TRUE(DailyRewardNew::inst);
    // The 10.2 seconds are the 10 at time scale zero plus 0.1 after each of claimFromMenu's two
    // taps, the claim and the close.
    EXPECT_NEAR(DailyRewardNew::inst->cTime, 86400.0 - 10.2, 0.05);
}

// A clock set back while away neither pays again nor stretches the wait past a day.
TEST_F(DailyRewardTest, AClockSetBackKeepsTheWaitItHad) {
    seconds(1.0);
    ASSERT_TRUE(claimFromMenu());
    // A negative duration turns the clock back 400 days. The wait must then stay between 86000 and
    // 86400 seconds, neither used up nor lengthened.
    leaveFor(-Duration::fromParts(400, 0, 0, 0));
    EXPECT_EQ(state::get(keys::Claimed), 1);
    EXPECT_FALSE(claimFromMenu());
    EXPECT_EQ(coins(), 1000);
    ASSERT_TRUE(DailyRewardNew::inst);
    EXPECT_LE(DailyRewardNew::inst->cTime, 86400.0);
    EXPECT_GT(DailyRewardNew::inst->cTime, 86000.0);
    leaveFor(kDay);
    EXPECT_EQ(state::get(keys::Claimed), 0) << "a day on the set-back clock opens the next claim";
    EXPECT_TRUE(claimFromMenu());
}

// Closing the game right after a claim, before it ever loses focus, keeps the day's wait: the
// next launch restores it from the time of the claim.
TEST_F(DailyRewardTest, ALaunchAfterAClaimRestoresTheWait) {
    const auto folder = std::filesystem::temp_directory_path() / ("rf-daily-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    GameRuntime::Options onDisk = GameRuntime::Options::offline(7);
    // launch() replaces the whole runtime, so the claim can reach the second launch only through a
    // store on disk.
    onDisk.memoryStore = false;
    onDisk.dataDir = folder;
    launch(onDisk);
    seconds(1.0);
    ASSERT_TRUE(claimFromMenu());
    // The clock is moved without leaveFor, so no focus change takes place. The wait then has 23
    // hours less about a second to go, which shows as "22:59:".
    clock->advance(Duration::fromParts(0, 1, 0, 0));
    launch(onDisk);
    seconds(1.0);
    EXPECT_EQ(state::get(keys::Claimed), 1);
    EXPECT_EQ(countdown().rfind("22:59:", 0), 0u) << countdown();
    EXPECT_FALSE(shown("Master Canves/DailyPanel"));
    // The runtime goes first, so that its store is no longer in use when the folder is deleted.
    runtime.reset();
    std::filesystem::remove_all(folder);
}

TEST_F(DailyRewardTest, AnUnreadableLeavingTimeEndsTheWait) {
    seconds(1.0);
    ASSERT_TRUE(claimFromMenu());
    runtime->engine().setFocus(false);
    // Written between the two focus changes, so that the return finds this text; leaveFor makes
    // both changes itself and leaves no room for it.
    state::set(keys::TimeAtLeave, "yesterday-ish");
    runtime->engine().setFocus(true);
    seconds(0.7);
    EXPECT_EQ(state::get(keys::Claimed), 0);
}

// The timer outlives the menu: a level and back keeps one timer and its wait.
TEST_F(DailyRewardTest, TheTimerSurvivesSceneChangesOnce) {
    seconds(1.0);
    ASSERT_TRUE(claimFromMenu());
    DailyRewardNew* timer = DailyRewardNew::inst.get();
    ASSERT_TRUE(timer);
    runtime->engine().loadSceneNow(sceneflow::freeRideScene(1));
    seconds(2.0);
    EXPECT_EQ(DailyRewardNew::inst.get(), timer);
    runtime->engine().loadSceneNow(sceneflow::kMenuScene);
    seconds(1.0);
    EXPECT_EQ(DailyRewardNew::inst.get(), timer);
    // The menu has been loaded twice by now, and the second load must not leave another timer
    // beside the first.
    EXPECT_EQ(runtime->engine().findObjectsOfType<DailyRewardNew>().size(), 1u);
    // 0.2 seconds of claimFromMenu's taps, 2.0 in the level and 1.0 back in the menu make 3.2.
    EXPECT_NEAR(timer->cTime, 86400.0 - 3.2, 0.1) << "counted on through the level";
    EXPECT_FALSE(shown("Master Canves/DailyPanel")) << "nothing to claim: the panel stays shut";
}

// The day list: where it stands names the day under the view; the last day stays a surprise
// until it is the current day.
TEST_F(DailyRewardTest, ScrollingTheDayListNamesTheDayUnderTheView) {
    struct Case {
        float position;
        const char* title;
        const char* prize;
    };
    // Day is 0 throughout these cases, so day 7 is not current and its prize stays hidden. Labels
    // are compared exactly, including the space at the end of "BIKE 2 ".
    const Case cases[] = {{0.0f, "DAY - 1", "1000 COINS + Bike 1"},
                          {0.2f, "DAY - 2", "2000 COINS"},
                          {0.3f, "DAY - 3", "BIKE 2 "},
                          {0.5f, "DAY - 4", "3000 COINS"},
                          {0.7f, "DAY - 5", "4000 COINS"},
                          {0.8f, "DAY - 6", "5000 COINS"},
                          {0.9f, "DAY - 7", "SURPRISE"}};
    seconds(1.0);
    MenuManager& menu = *MenuManager::instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        menu.dailyRewrad->setHorizontalNormalizedPosition(c.position);
        seconds(0.1);
        EXPECT_EQ(label(std::string(kDaily) + "Featured/FeaturedDay"), c.title);
        EXPECT_EQ(label(std::string(kDaily) + "Featured/FeaturedPrize"), c.prize);
    }
    // The list still stands at 0.9, which names day 7, so only the tap can bring up day 5.
    ASSERT_TRUE(click(dayCard(5) + "Day5"));
    EXPECT_EQ(label(std::string(kDaily) + "Featured/FeaturedDay"), "DAY - 5") << "a tapped card is named";
    EXPECT_EQ(label(std::string(kDaily) + "Featured/FeaturedPrize"), "4000 COINS");
    // Day counts the days already claimed, so 6 makes day 7 the current one and its prize is
    // named: BIKE 6, stored as Bike5.
    state::set(keys::Day, 6);
    menu.RewardButton();
    seconds(0.2);
    EXPECT_EQ(label(std::string(kDaily) + "Featured/FeaturedPrize"), "BIKE 6");
    state::set(keys::Day, 5);
    menu.RewardButton();
    seconds(0.2);
    EXPECT_EQ(label(std::string(kDaily) + "Featured/FeaturedDay"), "DAY - 6")
        << "the list stands on day 6, not past it";
}

}  // namespace
}  // namespace rf::testing

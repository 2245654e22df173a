// The feedback buttons: the mail link they open (address from the content, subject and body
// escaped with spaces as %20) and what the menu learns of it.
#include <memory>

#include "MenuFixture.h"
#include "game/GameRuntime.h"
#include "menu/FeedbackMail.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/UiSystem.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf::testing {
namespace {

class FeedbackMailTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        previous = DeviceServices::install(std::make_shared<DeviceServices>());
    }
    void TearDown() override {
        DeviceServices::install(previous);
        MenuFixture::TearDown();
    }
    std::shared_ptr<DeviceServices> previous;
};

TEST_F(FeedbackMailTest, EachButtonOpensItsMailLinkAndOnlyTheFirstTellsTheMenu) {
    auto& feed = engine.createObject("Feedback")->addComponent<FEED>();
    feed.mailAddress = "help@ridgeflip.example";
    auto& form = engine.createObject("FeedbackForm")->addComponent<SendMailClass>();
    form.mailAddress = "help@ridgeflip.example";
    run(1);  // the menu starts

    form.EmailUs();
    EXPECT_FALSE(menu->isEmail);
    feed.EmailUs();
    EXPECT_TRUE(menu->isEmail);

    const auto& opened = DeviceServices::current().openedUrls();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0],
              "mailto:help@ridgeflip.example?subject=Torvix%20User%20Feedback&body=Please%20Enter%20your%"
              "20message%20"
              "here%0a%0a%0a%0a________%0a%0a%0a%0a________");
    EXPECT_EQ(opened[1],
              "mailto:help@ridgeflip.example?subject=feedback&body=please%20type%20your%20message%20here");
}

}  // namespace
}  // namespace rf::testing

namespace rf {
namespace {

// The menu's "FEEDBACK" button, clicked on the shipped menu.
TEST(FeedbackMailInMenu, TheMenusFeedbackButtonOpensTheMailToTheGamesAddress) {
    resetAllStatics();
    auto previous = DeviceServices::install(std::make_shared<DeviceServices>());
    {
        GameRuntime game(GameRuntime::Options::offline(3));
        ASSERT_EQ(game.contentError(), "");
        game.engine().loadSceneNow(sceneflow::kPermissionGateScene);
        game.runFrames(4 * 60);  // the start-up scenes hand over to the menu
        ASSERT_EQ(game.engine().activeSceneIndex(), sceneflow::kMenuScene);
        ASSERT_TRUE(game.ui().clickButton("MenuPanel/Feedback"));
        game.runFrames(2);
        const auto& opened = DeviceServices::current().openedUrls();
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back().rfind("mailto:feedback@ridgeflip.example?subject=feedback&body=", 0), 0u)
            << opened.back();
        ASSERT_TRUE(MenuManager::instance);
        EXPECT_TRUE(MenuManager::instance->isEmail);
    }
    DeviceServices::install(previous);
    resetAllStatics();
}

}  // namespace
}  // namespace rf

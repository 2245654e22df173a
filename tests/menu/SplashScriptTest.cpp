#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AdsTypes.h"
#include "menu/MenuTypes.h"
#include "menu/SplashScript.h"
#include "platform/core/Engine.h"
#include "platform/services/DeviceServices.h"
#include "state/SceneFlow.h"
#include "state/SceneFlowLoadScene.h"
#include "state/Statics.h"

namespace rf {
namespace {

// The start-up scenes built in code: scene 0 the permission gate, scene 1 the ad manager's wait.
class SplashStartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        // Installing null still leaves a usable current(), on which the tests set the permission.
        DeviceServices::install(nullptr);
        registerMenuTypes();
        registerAdsTypes();
        engine.setSceneBuilder(
            [this](Engine& e, int index) {
                built.push_back(index);
                if (index == sceneflow::kPermissionGateScene) {
                    auto gate = e.createObject("Splash");
                    panel = e.createObject("AskPermissionPanel", &gate->transform());
                    panel->setActive(false);
                    // Valid only while the gate scene is loaded, as the component belongs to that
                    // scene's object.
                    splash = &gate->addComponent<SplashScript>();
                    splash->AskPermissionPanel = panel->refAs<GameObject>();
                } else if (index == sceneflow::kStartupWaitScene) {
                    // The ad manager moves on 0.5 s + loadingTime after it starts.
                    e.createObject("AdsManager")->addComponent<_ads_manager>().loadingTime = 1.5f;
                }
                return true;
            },
            sceneflow::kSceneCount);
    }
    void TearDown() override {
        DeviceServices::install(nullptr);
        Time::setTimeScale(1.0f);
        resetAllStatics();
    }
    void runSeconds(double s) {
        // Rounds to whole frames of 0.02 s: 2.46 s gives 123 frames, and 0.1 s gives 5 more.
        for (int i = 0, n = static_cast<int>(s / 0.02 + 0.5); i < n; ++i) engine.frame(0.02);
    }
    int scene() const { return engine.activeSceneIndex(); }

    Engine engine;
    std::vector<int> built;
    std::shared_ptr<GameObject> panel;
    SplashScript* splash = nullptr;
};

TEST_F(SplashStartupTest, GrantedPermissionLeadsThroughToTheMenu) {
    engine.loadSceneNow(sceneflow::kPermissionGateScene);
    runSeconds(2.46);
    EXPECT_EQ(scene(), 0);
    runSeconds(0.1);
    EXPECT_EQ(scene(), 1) << "the 2.5 s check moves on";
    // The wait is 0.5 + 1.5 = 2 s from about 2.5 s. This ends at 4.46 s, just short of it, and the
    // next 0.2 s passes it.
    runSeconds(1.9);
    EXPECT_EQ(scene(), 1) << "the gate's 3 s check went with its scene";
    runSeconds(0.2);
    EXPECT_EQ(scene(), 2);
    // Each scene was built exactly once, so no late check from the gate loaded one again.
    EXPECT_EQ(built, (std::vector<int>{0, 1, 2}));
}

TEST_F(SplashStartupTest, MissingPermissionWaitsOnThePanelUntilAskedAgain) {
    DeviceServices::current().setStoragePermission(false);
    engine.loadSceneNow(sceneflow::kPermissionGateScene);
    runSeconds(2.56);
    EXPECT_TRUE(panel->activeSelf());
    runSeconds(10);
    EXPECT_EQ(scene(), 0) << "one repeat at 3 s, then it waits";
    EXPECT_FALSE(splash->isInvoking("ShowInfoPanel"));

    DeviceServices::current().setStoragePermission(true);
    splash->RequestPermission();
    EXPECT_EQ(DeviceServices::current().permissionRequestCount(), 1);
    // The request starts a new wait of about 3 s: 2.9 s is too early, 3.1 s is enough.
    runSeconds(2.9);
    EXPECT_EQ(scene(), 0);
    runSeconds(0.2);
    EXPECT_EQ(scene(), 1);
}

TEST_F(SplashStartupTest, LoadSceneTimerRestoresTimeAndLoadsTheWaitScene) {
    engine.loadSceneNow(sceneflow::kMenuScene);
    // At this scale half a second of game time would take 5000 s, so the first frame must restore
    // the scale for the load to come at all.
    Time::setTimeScale(0.0001f);
    engine.createObject("Timer")->addComponent<loadScene>();
    engine.frame(0.02);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    runSeconds(0.44);
    EXPECT_EQ(scene(), 2);
    runSeconds(0.1);
    EXPECT_EQ(scene(), 1);
}

}  // namespace
}  // namespace rf

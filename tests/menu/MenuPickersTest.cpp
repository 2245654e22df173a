/*
 * Checks two ways of choosing a level: calls to the picker's methods, and a tap on a box in front
 * of the camera. Either way the level static and the loading panel change at once, and the next
 * scene loads about two seconds later. Tests therefore check the statics first, then let time pass
 * and look at `built`. Statics and panels are put back before each case, because the cases of a
 * test share one menu.
 */
#include "MenuFixture.h"
#include "level/GameManager.h"
#include "menu/LevelSelection.h"
#include "menu/PlayScript.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/Analytics.h"

namespace rf::testing {
namespace {

class MenuPickersTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Analytics::install(nullptr);
        picker = &menuObject->addComponent<LevelSelection>();
        run(1);
    }
    void TearDown() override {
        Analytics::install(nullptr);
        MenuFixture::TearDown();
    }
    LevelSelection* picker = nullptr;
};

TEST_F(MenuPickersTest, PickersSetTheLevelAndLoadTheNextSceneTwoSecondsLater) {
    struct Case {
        const char* name;
        // A plain function pointer; the lambdas below capture nothing and so convert to it.
        void (*pick)(LevelSelection&);
        int currentLevel, secondMode;
        const char* event;
        int levelIndex;
    };
    // The challenge pick keeps CurrentLevel at 41 and reports its own number, 4. The race pick
    // takes no number and leaves 61 in both statics and in the event.
    const Case cases[] = {
        {"free ride", [](LevelSelection& p) { p.levNumberrr(5); }, 5, 0, "level_start_45", 5},
        {"challenge", [](LevelSelection& p) { p.SecondModelevNumberrr(4); }, 41, 4, "level_start_45_mode2",
         4},
        {"race", [](LevelSelection& p) { p.thirdModeLevNum(); }, 61, 61, "level_start_45_mode2", 61},
    };
    for (const Case& c : cases) {
        // The case before ended in the next scene, so each case goes back to the menu first;
        // `built` is cleared after that to forget this load.
        engine.loadSceneNow(sceneflow::kMenuScene);
        built.clear();
        MenuManager::CurrentLevelSecondMode = 0;
        // Any value other than 3 would do: the pick must be what sets it to 3.
        GameManager::star = 1;
        loading->setActive(false);
        levelPage->setActive(true);

        c.pick(*picker);
        EXPECT_EQ(MenuManager::CurrentLevel, c.currentLevel) << c.name;
        EXPECT_EQ(MenuManager::CurrentLevelSecondMode, c.secondMode) << c.name;
        EXPECT_EQ(GameManager::star, 3) << c.name;
        EXPECT_TRUE(loading->activeSelf()) << c.name;
        EXPECT_FALSE(levelPage->activeSelf()) << c.name;
        const AnalyticsEvent* sent = Analytics::current().last(c.event);
        // Stops here when the event was not sent, as `sent` is dereferenced next.
        ASSERT_NE(sent, nullptr) << c.name;
        EXPECT_EQ(sent->params.at("level_index"), AnalyticsValue(c.levelIndex)) << c.name;

        // Just short of two seconds nothing may have loaded; 0.1 s later the load must have
        // happened exactly once.
        runSeconds(1.96);
        EXPECT_TRUE(built.empty()) << c.name;
        runSeconds(0.1);
        EXPECT_EQ(built, std::vector<int>{sceneflow::kMenuScene + 1}) << c.name;
    }
}

// A 3D picker: boxes named by level number in front of the menu camera.
class MenuTapPickerTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        registerRenderTypes();
        registerPhysicsTypes();
        PhysicsWorld::of(engine);
        input = std::make_shared<Input>(&engine);
        engine.addSystem(input);
        input->setWindowSize({1280, 720});
        engine.defineTag("MainCamera");
        engine.defineTag("Level1");
        auto camera = engine.createObject("Main Camera");
        camera->tag = "MainCamera";
        camera->addComponent<Camera>();
        // A successful tap loads another scene while the test goes on with the same camera, picker
        // and boards, so all of them are kept across loads.
        engine.dontDestroyOnLoad(*camera);
        picker = &engine.createObject("Picker")->addComponent<PlayScript>();
        engine.dontDestroyOnLoad(picker->gameObject());
        Analytics::install(nullptr);
        // Differs from the expected -10, so that the gravity test sees a change made by the
        // picker's start.
        Physics::setGravity({0, -9.81f, 0});
        run(1);
    }
    void TearDown() override {
        Analytics::install(nullptr);
        MenuFixture::TearDown();
    }
    void boardAhead(const std::string& name, const char* tag) {
        auto board = engine.createObject(name);
        board->tag = tag;
        // Ten units ahead on the camera's axis; the 4 by 4 face reaches 2 units to each side, so a
        // tap at the screen centre meets it.
        board->transform().setPosition({0, 0, 10});
        board->addComponent<BoxCollider>().setSize({4, 4, 1});
        engine.dontDestroyOnLoad(*board);
        boards.push_back(board);
        run(2);
    }
    void tapCentre() {
        // (640, 360) is the middle of the 1280 by 720 window set in SetUp. A frame runs between
        // down and up, so the touch is seen held before it ends.
        input->touchDown(1, {640, 360});
        run(1);
        input->touchUp(1, {640, 360});
        run(1);
    }
    std::shared_ptr<Input> input;
    std::vector<std::shared_ptr<GameObject>> boards;
    PlayScript* picker = nullptr;
};

TEST_F(MenuTapPickerTest, StartsTheGameAndSetsItsGravity) {
    EXPECT_EQ(PlayScript::ins.get(), picker);
    EXPECT_EQ(Analytics::current().count(Analytics::kGameStartEvent), 1u);
    EXPECT_EQ(Physics::gravity(), Vec3(0, -10, 0));
}

TEST_F(MenuTapPickerTest, ATapOnANumberedBoardChoosesThatLevel) {
    struct Case {
        const char* name;
        const char* tag;
        bool picks;
        int level;
    };
    // A board picks only with the right tag and a name that is a whole number: "12a" fails on its
    // letter and "12" without the tag fails too, while the spaces around 7 do no harm.
    for (Case c :
         {Case{"Level", "Level1", false, 0}, Case{"12a", "Level1", false, 0},
          Case{"12", "Untagged", false, 0}, Case{" 7 ", "Level1", true, 7}, Case{"12", "Level1", true, 12}}) {
        // Every board is put in the same place, so an old one could catch the tap meant for the
        // new one.
        for (auto& old : boards) engine.destroy(*old);
        boardAhead(c.name, c.tag);
        MenuManager::CurrentLevel = 0;
        loading->setActive(false);
        built.clear();
        tapCentre();
        // A board that picks nothing must leave the 0 written above, which is why its expected
        // level is 0.
        EXPECT_EQ(MenuManager::CurrentLevel, c.level) << "'" << c.name << "'";
        EXPECT_EQ(loading->activeSelf(), c.picks) << "'" << c.name << "'";
        runSeconds(2.1);
        EXPECT_EQ(built.size(), c.picks ? 1u : 0u) << "'" << c.name << "'";
        if (c.picks) {
            EXPECT_TRUE(called("_show_pelto_Banner:topLeft"));
        }
    }
}

}  // namespace
}  // namespace rf::testing

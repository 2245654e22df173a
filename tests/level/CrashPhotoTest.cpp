// The crash photo of the middle levels: taken on every second plain crash, shown in its frame with
// a flash, saved to the photos folder or closed, and followed by the fail panel in every case; and
// the level's share and web-page buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "camera/SmoothFollow.h"
#include "game/GameRuntime.h"
#include "level/LevelLinks.h"
#include "level/LevelTestKit.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"
#include "platform/text/DeviceClock.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SceneFlow.h"

namespace rf {
namespace {

namespace fs = std::filesystem;
using leveltest::LevelSetup;
using leveltest::LevelWorld;

// A photos folder of its own, removed afterwards.
struct PhotoFolder {
    fs::path path;
    PhotoFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() / (std::string("rf-photos-") + test->test_suite_name() + "-" +
                                            test->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(path);
    }
    ~PhotoFolder() { fs::remove_all(path); }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        if (fs::exists(path))
            for (const auto& entry : fs::directory_iterator(path)) out.push_back(entry.path());
        std::sort(out.begin(), out.end());
        return out;
    }
};

size_t failAdRequests() {
    const auto& calls = levelads::calls();
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), "_level_fail_ads"));
}

// A level of the middle range on the game's own canvas, one plain crash already behind it.
struct CrashPhoto : testing::Test {
    LevelWorld w;
    PhotoFolder photos;
    std::shared_ptr<DeviceServices> services = std::make_shared<DeviceServices>();
    ScopedFakeClock clock{*DateTime::fromParts(2024, 1, 31, 13, 5, 9)};

    void SetUp() override {
        w.engine.addSystem(std::make_shared<AnimationSystem>(w.engine));
        w.useContentCanvas();
        w.start(LevelSetup::freeRide(15));
        DeviceServices::install(services);
        services->setPictureFolder(photos.path);
        levelads::clearCalls();
    }
    void TearDown() override { DeviceServices::install(nullptr); }

    GameManager& gm() { return w.gm(); }
    bool shown(const std::string& path) { return w.ui->isShown(path); }
    // A tap, and the frame that takes it.
    void tap(const std::string& path) {
        ASSERT_TRUE(w.ui->clickButton(path)) << path << " is not on screen";
        w.frames(1);
    }
    // A key pressed and let go, as the keyboard sends it.
    void key(Key k) {
        w.input->pressKey(k);
        w.frames(1);
        w.input->releaseKey(k);
    }
    bool failPanelShowing() { return LevelWorld::showing(gm().LevelFailedPanel); }

    // The second plain crash, as the rider's body reports it in levels 11-19, until the photo
    // is up in its frame.
    void crashIntoThePhoto() {
        GameManager::isFail = 1;
        gm().CheckLevelFail();
        w.run(1.0);
        ASSERT_TRUE(gm().tempPhototexture) << "no photo taken";
        w.run(0.54);
        ASSERT_TRUE(shown("Snapshot/Frame/Photo"));
    }
};

TEST_F(CrashPhoto, ThePhotoIsTheCamerasOpaquePictureInTheFrameWithAFlash) {
    Camera* cam = w.level->cam.get();
    ASSERT_TRUE(cam);
    cam->backgroundColor = Color{0.2f, 0.4f, 0.6f, 1.0f};
    GameManager::isFail = 1;
    gm().CheckLevelFail();
    w.run(1.02);

    const auto& photo = gm().tempPhototexture;
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 1024);
    EXPECT_EQ(photo->height, 576);
    EXPECT_EQ(gm().RAWimageBG->getComponent<RawImage>()->texture, photo);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40.0f);
    // Nothing renders headless: the photo is the camera's background colour, fully opaque.
    EXPECT_EQ(photo->rgba[0], 51);
    EXPECT_EQ(photo->rgba[1], 102);
    EXPECT_EQ(photo->rgba[2], 153);
    for (size_t a = 3; a < photo->rgba.size(); a += 4) ASSERT_EQ(photo->rgba[a], 255) << "pixel " << a / 4;

    EXPECT_TRUE(shown("Flash"));
    EXPECT_FALSE(shown("Snapshot"));
    w.run(0.5);
    EXPECT_FALSE(shown("Flash")) << "the flash did not fade away";
    EXPECT_TRUE(shown("Snapshot/Frame/Photo"));
    EXPECT_TRUE(shown("Snapshot/Frame/Tape"));
    EXPECT_FALSE(failPanelShowing());
}

// Every way out of the photo ends on the fail panel, with one fail interstitial.
TEST_F(CrashPhoto, EveryWayOutOfThePhotoOpensTheFailPanelOnce) {
    struct Case {
        const char* name;
        bool permission;
        std::function<void(CrashPhoto&)> leave;
        float panelAfter;  // seconds from the last tap to the fail panel
        bool saved;
    };
    const Case cases[] = {
        {"save", true, [](CrashPhoto& t) { t.tap("Snapshot/SaveSnap"); }, 0.2f, true},
        {"close", true, [](CrashPhoto& t) { t.tap("Snapshot/CloseSnap"); }, 0.1f, false},
        {"Return", true, [](CrashPhoto& t) { t.key(Key::Return); }, 0.2f, true},
        {"Escape", true, [](CrashPhoto& t) { t.key(Key::Escape); }, 0.1f, false},
        {"left alone", true, [](CrashPhoto& t) { t.w.run(1.94); }, 0.1f, false},
        {"asked, then allowed", false,
         [](CrashPhoto& t) {
             t.tap("Snapshot/SaveSnap");
             ASSERT_TRUE(t.shown("AskPermissionPanel/Card/Allow"));
             t.w.run(4.0);  // the photo waits for the answer
             EXPECT_FALSE(t.failPanelShowing());
             EXPECT_TRUE(t.shown("Snapshot/Frame/Photo"));
             t.services->setStoragePermission(true);  // the player allows it in the system dialog
             t.tap("AskPermissionPanel/Card/Allow");
         },
         0.2f, true},
        {"asked, then denied", false,
         [](CrashPhoto& t) {
             t.tap("Snapshot/SaveSnap");
             t.tap("AskPermissionPanel/Card/Deny");
         },
         0.2f, false},
        {"asked, then Escape", false,
         [](CrashPhoto& t) {
             t.tap("Snapshot/SaveSnap");
             t.key(Key::Escape);
         },
         0.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services->setStoragePermission(c.permission);
        crashIntoThePhoto();
        c.leave(*this);
        w.run(c.panelAfter - 0.05f);
        EXPECT_FALSE(failPanelShowing());
        w.run(0.1);
        EXPECT_TRUE(failPanelShowing());
        EXPECT_FALSE(shown("AskPermissionPanel"));
        w.run(3.0);  // past the automatic close
        EXPECT_FALSE(shown("Snapshot"));
        EXPECT_EQ(failAdRequests(), 1u);
        EXPECT_EQ(photos.files().size(), c.saved ? 1u : 0u);
        if (c.saved) {
            const Image back = readPng(photos.files()[0].string());
            EXPECT_EQ(back.width, 1024);
            EXPECT_EQ(back.height, 576);
        }

        // The next case starts from a fresh attempt of the level.
        fs::remove_all(photos.path);
        gm().Buttonsargs("Retry");
        w.frames(3);
        levelads::clearCalls();
    }
}

TEST_F(CrashPhoto, SavedPhotosAreNamedByTheirSizeAndTimeAndNeverOverwritten) {
    EXPECT_EQ(GameManager::ScreenShotName(1280, 720),
              (photos.path / "screen_1280x720_2024-01-31_13-05-09.png").string());

    auto photo = std::make_shared<Image>();
    photo->width = 1024, photo->height = 576;
    photo->rgba.assign(static_cast<size_t>(1024) * 576 * 4, 200);
    gm().SavePhoto(photo);
    gm().SavePhoto(photo);  // within the same second
    gm().SavePhoto(nullptr);
    const auto files = photos.files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "screen_1024x576_2024-01-31_13-05-09.png");
    EXPECT_EQ(files[1].filename(), "screen_1024x576_2024-01-31_13-05-09_2.png");
    for (const fs::path& file : files) EXPECT_EQ(readPng(file.string()).width, 1024) << file;
}

TEST_F(CrashPhoto, ALevelWithoutACameraStillEndsOnTheFailPanel) {
    w.level->cam->setEnabled(false);
    w.level->cam = {};
    GameManager::isFail = 1;
    gm().CheckLevelFail();
    w.run(1.02);
    EXPECT_FALSE(gm().tempPhototexture);
    w.run(0.6);
    EXPECT_FALSE(shown("Snapshot")) << "an empty frame came in";
    w.run(2.0);
    EXPECT_TRUE(failPanelShowing());
}

TEST_F(CrashPhoto, ThePauseButtonsShareTheLinkAndOpenThePagesOfTheGame) {
    gm().Buttonsargs("Pause");
    w.frames(2);
    tap("LevelPausePanel/Social/Privacy");
    tap("LevelPausePanel/Social/Community");
    EXPECT_EQ(services->openedUrls(),
              (std::vector<std::string>{levellinks::kPrivacyPolicyPage, levellinks::kSocialPage}));

    gm().link = "";
    tap("LevelPausePanel/Social/Share");
    EXPECT_EQ(services->sharedTexts(), std::vector<std::string>{""});
    EXPECT_EQ(w.ui->labelText("LevelPausePanel/Social/ShareNotice"),
              "Link copied to the clipboard: paste it anywhere to share.");
}

// Level 12 as a player meets it: the first crash brings the fail panel; after a retry the next
// crash is photographed, and SAVE writes the photo before the fail panel opens.
TEST(CrashPhotoInPlay, TheSecondCrashInLevelTwelveIsPhotographedAndSavedFromThePanel) {
    constexpr double kFrame = 1.0 / 60.0;
    PhotoFolder photos;
    GameRuntime game(GameRuntime::Options::offline(11));
    ASSERT_EQ(game.contentError(), "");
    auto services = std::make_shared<DeviceServices>();
    services->setPictureFolder(photos.path);
    DeviceServices::install(services);
    auto runUntil = [&](const std::function<bool()>& done, double seconds) {
        for (int n = static_cast<int>(seconds / kFrame); n > 0 && !done(); --n) game.engine().frame(kFrame);
        return done();
    };
    auto crash = [&] {
        game.ui().pressButton("Throttle");
        game.ui().pressButton("LeanBack");
        const bool crashed = runUntil([] { return Motorcycle_Controller::crash; }, 20.0);
        game.ui().releaseButton("LeanBack");
        game.ui().releaseButton("Throttle");
        return crashed;
    };
    MenuManager::CurrentLevel = 12;
    MenuManager::CurrentBike = 0;
    game.engine().loadSceneNow(sceneflow::freeRideScene(12));
    ASSERT_TRUE(runUntil([] { return GameManager::instance && Motorcycle_Controller::instance; }, 3.0));
    runUntil([] { return false; }, 0.5);

    ASSERT_TRUE(crash()) << "a wheelie held from the start never crashed";
    ASSERT_TRUE(runUntil([&] { return game.ui().isShown("LevelFailedPanel/Options/Retry"); }, 4.0));
    EXPECT_FALSE(GameManager::instance->tempPhototexture) << "the first crash took a photo";

    ASSERT_TRUE(game.ui().clickButton("LevelFailedPanel/Options/Retry"));
    ASSERT_TRUE(runUntil([] { return GameManager::instance && !Motorcycle_Controller::crash; }, 3.0));
    runUntil([] { return false; }, 0.5);
    ASSERT_TRUE(crash());
    ASSERT_TRUE(runUntil([&] { return game.ui().isShown("Flash"); }, 2.0)) << "no flash";
    EXPECT_FALSE(SmoothFollow::ins->enabled()) << "the camera went on following";
    ASSERT_TRUE(runUntil([&] { return game.ui().isShown("Snapshot/SaveSnap"); }, 1.0));
    EXPECT_FALSE(game.ui().isShown("LevelFailedPanel"));
    ASSERT_TRUE(game.ui().clickButton("Snapshot/SaveSnap"));
    ASSERT_TRUE(runUntil([&] { return game.ui().isShown("LevelFailedPanel/Options/Retry"); }, 1.0));

    ASSERT_EQ(photos.files().size(), 1u);
    const Image saved = readPng(photos.files()[0].string());
    EXPECT_EQ(saved.width, 1024);
    EXPECT_EQ(saved.height, 576);
    DeviceServices::install(nullptr);
}

}  // namespace
}  // namespace rf

/*
 * Checks that the game's skies, sounds and coin sprite can be found once they are registered, by
 * name in scene JSON and directly in the global libraries. The fixture registers types and
 * content, then lays out a small content root on disk. build() writes its one scene and loads it
 * through ContentLibrary, so names are resolved by the real loader. The sky and sprite look tests
 * skip the disk scene and rely on the registration alone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/content/GameContent.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/particles/ParticleSprites.h"
#include "platform/render/particles/ParticleSystem.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// A one-scene content root in a temporary folder, gone with the fixture.
class GameContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerRenderTypes();
        registerAudioTypes();
        registerGameContent();
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process reuse the name, so each has to remove it when done.
        root = fs::temp_directory_path() / ("rf_game_content_" + std::to_string(::getpid()));
        fs::create_directories(root / "scenes");
        std::ofstream(root / "project.json") << "{}";
        std::ofstream(root / "scenes" / "index.json") << R"({"scenes": ["night.json"]})";
    }
    void TearDown() override { fs::remove_all(root); }
    std::vector<std::shared_ptr<GameObject>> build(const std::string& objects) {
        // The file name must match the entry in index.json. The stream is a temporary, destroyed
        // at the end of this statement, so the text is flushed and closed before the library reads
        // it.
        std::ofstream(root / "scenes" / "night.json") << R"({"objects": [)" + objects + "]}";
        ContentLibrary library(root);
        library.loadIndex();
        return library.buildFile(root / "scenes" / "night.json");
    }
    fs::path root;
};

TEST_F(GameContentTest, ContentNamesTheGameSkiesSoundsAndCoinSprite) {
    auto roots = build(R"(
      {"name": "Settings", "components": [{"type": "RenderSettings", "skybox": "SkyNight"}]},
      {"name": "Pickup", "components": [{"type": "AudioSource", "clip": "coin", "playOnAwake": false},
                                        {"type": "ParticleSystem", "effect": "coin_shower"}]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* settings = roots[0]->getComponent<SceneRenderSettings>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->skybox);
    EXPECT_EQ(settings->skybox->name, "SkyNight");
    EXPECT_GT(settings->skybox->sky.stars, 0.0f);
    EXPECT_EQ(roots[1]->getComponent<AudioSource>()->clip(), AudioClips::get("coin"));
    const ParticleSettings& effect = roots[1]->getComponent<ParticleSystem>()->settings;
    EXPECT_EQ(effect.sprite, "coin");
    EXPECT_GE(ParticleSprites::global().find("coin"), 4) << "after the built-in sprites";
}

TEST_F(GameContentTest, SkiesKeepTheirLookAndDayIsTheDefault) {
    MaterialLibrary& library = MaterialLibrary::global();
    EXPECT_EQ(library.defaultSky(), library.find("SkyDay"));
    EXPECT_EQ(RenderSettings().skybox, library.find("SkyDay"))
        << "a scene without settings shows the day sky";
    ASSERT_TRUE(library.find("SkyRain"));
    EXPECT_GT(library.find("SkyRain")->sky.clouds, 0.5f);
    EXPECT_EQ(library.find("SkyRain")->sky.sunSize, 0.0f);
    EXPECT_EQ(library.find("SkyDay")->shading, Material::Shading::Sky);
}

TEST_F(GameContentTest, CoinSpriteIsADiscWithADarkerRim) {
    const int coin = ParticleSprites::global().find("coin");
    ASSERT_GE(coin, 0);
    Image img = ParticleSprites::global().paint(static_cast<size_t>(coin), 64);
    ASSERT_EQ(img.width, 64);
    // Four bytes a pixel, row after row: (32, 4) starts at byte (4 * 64 + 32) * 4 = 1152. Offset 0
    // is red and offset 3 is alpha.
    auto at = [&](int x, int y) { return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4]; };
    EXPECT_EQ(at(0, 0)[3], 0) << "transparent outside the disc";
    EXPECT_GT(at(32, 32)[3], 200);
    // Both points are on the centre column; the second is only four rows in from the edge, so it
    // falls on the rim.
    EXPECT_GT(at(32, 32)[0], at(32, 4)[0]) << "the rim is darker than the face";
}

TEST_F(GameContentTest, AnEffectNamingAnUnknownSpriteIsReportedWithItsObject) {
    try {
        // The load has to throw; reaching FAIL means the misspelt name was accepted. An exception
        // of another type is not caught here, and gtest reports it as a failure.
        build(R"({"name": "Sparks", "components": [{"type": "ParticleSystem",
                  "effect": {"preset": "coin_shower", "sprite": "coins"}}]})");
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Sparks"), std::string::npos) << what;
        EXPECT_NE(what.find("unknown particle sprite 'coins'"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace rf

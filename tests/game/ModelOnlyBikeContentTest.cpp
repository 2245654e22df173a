/*
 * Writes a throwaway content folder whose single scene holds each of eight bike templates twice,
 * once with modelOnly set and once without. The folder is loaded through ContentLibrary and an
 * Engine, with no GameRuntime built, and each pair is then compared. The plain copy is the
 * yardstick: it shows what the template normally brings, so the checks need no fixed list of parts
 * per bike.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/GameRuntime.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "state/Statics.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// The shipped bikes stood up as display models, the way the showroom places them: every look of
// the ridden bike is there, nothing that moves or drives it is.
TEST(ModelOnlyBikeContent, EveryShippedBikeStandsAsADisplayModel) {
    resetAllStatics();
    registerAllTypes();
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("rf-modelonly-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    // The shipped scenes folder is left out, so the index written below lists this test's scene
    // alone, at index 0.
    for (const char* part : {"project.json", "templates", "particles"})
        fs::copy(contentRoot() / part, root / part, fs::copy_options::recursive);
    std::string objects;
    // Each pass adds a pair: for i = 2, Shown2 stands at x = 6 and Ridden2 at z = 16, both from
    // template Bike2.
    for (int i = 0; i < 8; ++i)
        objects += std::string(i ? ", " : "") + R"({"name": "Shown)" + std::to_string(i) +
                   R"(", "template": "Bike)" + std::to_string(i) + R"(", "modelOnly": true, "position": [)" +
                   std::to_string(i * 3) + R"(, 0, 0]}, {"name": "Ridden)" + std::to_string(i) +
                   R"(", "template": "Bike)" + std::to_string(i) + R"(", "position": [0, 0, )" +
                   std::to_string(10 + i * 3) + "]}";
    // The unnamed streams close at the end of their statements, so both files are complete before
    // loadIndex runs.
    std::ofstream(root / "scenes" / "modelonly.json") << R"({"objects": [)" << objects << "]}";
    std::ofstream(root / "scenes" / "index.json") << R"({"scenes": ["modelonly.json"]})";

    ContentLibrary library(root);
    library.loadIndex();
    Engine engine;
    library.attachTo(engine);
    engine.loadSceneNow(0);
    ASSERT_TRUE(library.loadFailures().empty()) << library.loadFailures()[0];
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("Bike" + std::to_string(i));
        GameObject* shown = engine.find("Shown" + std::to_string(i));
        GameObject* ridden = engine.find("Ridden" + std::to_string(i));
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(ridden, nullptr);
        EXPECT_TRUE(shown->getComponentsInChildren<Rigidbody>(true).empty());
        EXPECT_TRUE(shown->getComponentsInChildren<Collider>(true).empty());
        EXPECT_TRUE(shown->getComponentsInChildren<Joint>(true).empty());
        EXPECT_TRUE(shown->getComponentsInChildren<Behaviour>(true).empty());
        EXPECT_TRUE(shown->getComponentsInChildren<AudioSource>(true).empty());
        EXPECT_EQ(shown->getComponentsInChildren<MeshRenderer>(true).size(),
                  ridden->getComponentsInChildren<MeshRenderer>(true).size());
        // Equal counts would also hold if both copies had no renderers; this floor rules that out.
        EXPECT_GT(shown->getComponentsInChildren<MeshRenderer>(true).size(), 10u);
        // Shows that the template does carry bodies, so their absence from the display copy means
        // something.
        EXPECT_FALSE(ridden->getComponentsInChildren<Rigidbody>(true).empty());
        // Must stop the test on a mismatch, because the loop indexes both child lists with one
        // counter. Positions are compared locally since the two roots stand apart.
        ASSERT_EQ(shown->transform().childCount(), ridden->transform().childCount());
        for (size_t c = 0; c < shown->transform().childCount(); ++c)
            EXPECT_EQ(shown->transform().child(c).localPosition(),
                      ridden->transform().child(c).localPosition());
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace rf

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentLibrary.h"
#include "platform/core/TypeBuilder.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

struct Spinner : Behaviour {
    float speed = 1.0f;
    int count = 0;
    std::string label;
    Ref<GameObject> target;
    Ref<GameObject> prefab;
    std::vector<Vec3> points;
    static void describe(TypeBuilder<Spinner>& t) {
        t.field("speed", &Spinner::speed)
            .field("count", &Spinner::count)
            .field("label", &Spinner::label)
            .field("target", &Spinner::target)
            .field("prefab", &Spinner::prefab)
            .field("points", &Spinner::points);
    }
};

struct Aimer : Behaviour {
    Ref<Spinner> spinner;
    static void describe(TypeBuilder<Aimer>& t) { t.field("spinner", &Aimer::spinner); }
};

class ContentLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerType<Spinner>("Spinner");
        registerType<Aimer>("Aimer");
        root = fs::temp_directory_path() / ("rf-content-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        write("project.json", R"({"tags": ["Ground"], "layers": {"8": "Motorcycle"}})");
        write("scenes/index.json", R"({"scenes": ["level.json"]})");
        write("templates/Coin.json", R"({"name": "Coin", "components": [{"type": "Spinner", "target": "Shine"}],
                                         "children": [{"name": "Shine"}]})");
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    std::string checkScene(const std::string& sceneText) {
        write("scenes/level.json", sceneText);
        ContentLibrary lib(root);
        return lib.checkAll();
    }
    fs::path root;
};

TEST_F(ContentLibraryTest, BuildsSceneWithReferencesTemplatesAndLayers) {
    write("scenes/level.json", R"({"objects": [
        {"name": "Track", "tag": "Ground", "layer": "Motorcycle", "position": [1, 2, 3],
         "components": [{"type": "Spinner", "speed": 2.5, "count": 3, "label": "x", "target": "Flag",
                         "prefab": "@Coin", "points": [[0, 0, 0], [1, 1, 0]]}],
         "children": [{"name": "Flag", "active": false}]},
        {"name": "Camera", "components": [{"type": "Aimer", "spinner": "/Track"}]},
        {"template": "Coin", "name": "Coin1", "position": [5, 0, 0]}
    ]})");
    ContentLibrary lib(root);
    lib.loadIndex();
    Engine engine;
    lib.attachTo(engine);
    engine.loadSceneNow(0);
    auto* track = engine.find("Track");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->layer, 8);
    EXPECT_EQ(track->tag, "Ground");
    auto* s = track->getComponent<Spinner>();
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_EQ(s->count, 3);
    EXPECT_EQ(s->target->name, "Flag");
    EXPECT_FALSE(s->target->activeSelf());
    EXPECT_EQ(s->points.size(), 2u);
    EXPECT_EQ(engine.find("Camera")->getComponent<Aimer>()->spinner.get(), s);
    auto* coin = engine.find("Coin1");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getComponent<Spinner>()->target->name, "Shine");
    EXPECT_EQ(coin->getComponent<Spinner>()->target.get(), &coin->transform().child(0).gameObject());

    auto copy = engine.instantiate(*s->prefab, Vec3(0), Quat(1, 0, 0, 0));
    EXPECT_EQ(copy->name, "Coin(Clone)");
    EXPECT_EQ(copy->getComponent<Spinner>()->target.get(), &copy->transform().child(0).gameObject());
}

TEST_F(ContentLibraryTest, BrokenFilesNameFileObjectAndField) {
    struct Case {
        const char* scene;
        std::vector<std::string> mustMention;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", {"scenes/level.json", "'A'", "type", "Nope"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "sped": 1}]}]})", {"'A'", "Spinner.sped"}},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Spinner", "count": 1.5}]}]}]})",
         {"'A/B'", "Spinner.count", "integer"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "target": "Missing"}]}]})",
         {"'A'", "Spinner.target", "leads nowhere"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "target": "/B"}]}, {"name": "B"}, {"name": "B"}]})",
         {"'A'", "Spinner.target", "ambiguous"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Aimer", "spinner": "/B"}]}, {"name": "B"}]})",
         {"Aimer.spinner", "no component"}},
        {R"({"objects": [{"name": "A", "tag": "Nonsense"}]})", {"'A'", "tag", "Nonsense"}},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", {"'A'", "position"}},
        {R"({"objects": [{"name": "A", "template": "NoSuchTemplate"}]})", {"'A'", "template", "NoSuchTemplate"}},
        {R"({"objects": [ {"name": "A",, } ]})", {"scenes/level.json", "JSON"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "prefab": "@Ghost"}]}]})", {"Spinner.prefab", "Ghost"}},
    };
    for (const Case& c : cases) {
        std::string error = checkScene(c.scene);
        ASSERT_FALSE(error.empty()) << c.scene;
        for (auto& m : c.mustMention) EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing in: " << error;
    }
}

TEST_F(ContentLibraryTest, BrokenTemplateIsReportedByTheChecker) {
    write("scenes/level.json", R"({"objects": []})");
    write("templates/Bad.json", R"({"name": "Bad", "components": [{"type": "Spinner", "speed": "fast"}]})");
    ContentLibrary lib(root);
    std::string error = lib.checkAll();
    EXPECT_NE(error.find("templates/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Spinner.speed"), std::string::npos) << error;
}

TEST_F(ContentLibraryTest, TemplateNamesCannotLeaveTheTemplatesFolder) {
    write("scenes/level.json", R"({"objects": [{"template": "../scenes/index"}]})");
    ContentLibrary lib(root);
    EXPECT_NE(lib.checkAll().find("there is no template"), std::string::npos);
}

}  // namespace
}  // namespace rf

/*
 * Tests the checker for content files, and the game's own start-up, on private copies of the
 * shipped content that are edited one at a time. A copy goes through check(), which adds the
 * game's content kinds to a library and returns an error string, empty when nothing is wrong; the
 * tests look for fragments of that string. The particle presets are shared by the whole process,
 * so the fixture loads the shipped ones again after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/ContentCopy.h"
#include "game/ContentKinds.h"
#include "game/GameRuntime.h"
#include "platform/core/Log.h"
#include "platform/render/particles/ParticleSettings.h"

namespace rf {
namespace {

using testing_support::ContentCopy;

class ContentCheck : public testing::Test {
  protected:
    // check() runs on a bare ContentLibrary with no GameRuntime, so the types are registered here.
    void SetUp() override { registerAllTypes(); }
    // The presets of the shipped content again for the tests that follow.
    void TearDown() override { ParticlePresets::global().loadFrom(contentRoot()); }
    // A new library for each call, so it reads the copy as last edited. The kinds go in before
    // checkAll(), because a file that matches no kind is itself an error.
    static std::string check(const ContentCopy& copy) {
        ContentLibrary library(copy.root());
        addGameContentKinds(library);
        return library.checkAll();
    }
};

// The baseline for the broken copies below: an untouched copy gives no error, so an error there
// comes from the edit.
TEST_F(ContentCheck, ShippedContentPassesEveryKind) {
    ContentCopy copy("shipped");
    EXPECT_EQ(check(copy), "");
}

// The checker takes every form of script line the game plays.
TEST_F(ContentCheck, AutopilotScriptsMayUseEveryLineForm) {
    ContentCopy copy("script-forms");
    // The times run 0.5, 0.1, 0.3 and 2: a time may be lower than the one before it when an `at`
    // line stands between them.
    copy.write(
        "autopilot/level01.txt",
        "at scene 2\n0.5 click /Master Canves/MenuPanel/Play\nat shown CombinedModeSelection/FreeRide\n"
        "0.1 click CombinedModeSelection/FreeRide\nat scene 3\n0.3 press HUDPanel/Throttle\n"
        "2 release Throttle\n");
    EXPECT_EQ(check(copy), "");
}

// Every file under content/ is checked by its kind; each broken copy names file, object or
// line, and field.
TEST_F(ContentCheck, EveryKindOfFileIsCheckedAndNamed) {
    struct Case {
        const char* what;
        std::function<void(const ContentCopy&)> breakIt;
        std::vector<std::string> mustMention;
    };
    const Case cases[] = {
        {"a preset rate past float",
         [](auto& c) { ASSERT_TRUE(c.replace("particles/presets.json", "\"rate\": 24", "\"rate\": 1e39")); },
         {"particles/presets.json", "object 'exhaust_smoke'", "field 'rate'"}},
        {"a preset count past int",
         [](auto& c) {
             // 4294967386 is 2^32 + 90. Cut down to 32 bits it would read as 90, a believable
             // count, so the value has to be refused before it is narrowed.
             ASSERT_TRUE(
                 c.replace("particles/presets.json", "\"maxParticles\": 80", "\"maxParticles\": 4294967386"));
         },
         {"particles/presets.json", "'exhaust_smoke'", "'maxParticles'"}},
        {"presets that are not JSON",
         [](auto& c) { c.write("particles/presets.json", "{\"rain\": {\"rate\": 3"); },
         {"particles/presets.json", "not valid JSON"}},
        {"an unknown preset setting",
         [](auto& c) { ASSERT_TRUE(c.replace("particles/presets.json", "\"rate\": 24", "\"rait\": 24")); },
         {"particles/presets.json", "'exhaust_smoke'", "field 'rait'", "unknown particle setting"}},
        {"an unknown button in an autopilot ride",
         [](auto& c) {
             c.write("autopilot/level01.txt", "# a ride\n0.5 press Throttle\n1 press lean_back\n");
         },
         {"autopilot/level01.txt: line 3: unknown button 'lean_back'"}},
        {"a broken autopilot line",
         [](auto& c) { c.write("autopilot/level02.txt", "1 push Throttle\n"); },
         {"autopilot/level02.txt: line 1: expected press, release or click"}},
        {"an autopilot mark past the build list",
         [](auto& c) { c.write("autopilot/level03.txt", "at scene 3\n0.5 press Throttle\nat scene 99\n"); },
         {"autopilot/level03.txt: line 3: no scene '99' (the build list has scenes 0-51)"}},
        {"a file of no known kind",
         [](auto& c) { c.write("scenes/notes.txt", "todo"); },
         {"scenes/notes.txt: not a kind of content file"}},
        {"an int field past int",
         [](auto& c) {
             // Here 2^32 + 90 would wrap to exactly the shipped 90, so a silent narrowing would
             // leave no trace in the ride.
             ASSERT_TRUE(
                 c.replace("scenes/level01.json", "\"levelTimer\": 90", "\"levelTimer\": 4294967386"));
         },
         {"scenes/level01.json", "object 'LevelManager'", "LevelManager.levelTimer", "does not fit"}},
        {"a project setting past double",
         [](auto& c) { ASSERT_TRUE(c.replace("project.json", "\"9\": \"Ragdoll\"", "\"9\": 1e400")); },
         {"project.json", "field '9'", "1e400"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentCopy copy("kinds");
        // A failed ASSERT_TRUE in breakIt leaves only the lambda. The copy is then unedited, and
        // the empty error ends the test below.
        c.breakIt(copy);
        const std::string error = check(copy);
        ASSERT_FALSE(error.empty());
        for (auto& m : c.mustMention)
            EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing in: " << error;
    }
}

// The game and the checker read the presets of the content folder they run on, not the
// shipped ones.
TEST_F(ContentCheck, PresetsComeFromTheContentFolderInUse) {
    ContentCopy copy("presets");
    // The first brace opens the whole file's object, so the new preset lands in front of the
    // shipped ones.
    ASSERT_TRUE(
        copy.replace("particles/presets.json", "{", R"({"test_drizzle": {"rate": 3, "sprite": "streak"},)"));
    {
        GameRuntime::Options options;
        options.silent = true;
        options.memoryStore = true;
        options.contentDir = copy.root();
        GameRuntime game(options);
        ASSERT_EQ(game.contentError(), "");
        ParticleSettings s;
        ASSERT_NO_THROW(readParticleSettings(nlohmann::json("test_drizzle"), s));
        EXPECT_EQ(s.rate, 3.0f);
    }
    // replace() takes the first match, and this text would also match the start of a rate such as
    // 30. The new preset stands first in the file, so its own rate is the one that turns negative.
    ASSERT_TRUE(copy.replace("particles/presets.json", "\"rate\": 3", "\"rate\": -3"));
    GameRuntime::Options options;
    options.silent = true;
    options.memoryStore = true;
    options.contentDir = copy.root();
    log::Capture quiet;
    GameRuntime game(options);
    EXPECT_NE(game.contentError().find("particles/presets.json: object 'test_drizzle', field 'rate'"),
              std::string::npos)
        << game.contentError();
}

}  // namespace
}  // namespace rf

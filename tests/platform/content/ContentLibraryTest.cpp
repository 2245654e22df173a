/*
 * Checks that JSON content on disk becomes the right objects in an Engine, and that wrong content
 * is answered with a message naming file, object and field. The fixture writes a small content
 * folder for each test, which the test then changes before building a ContentLibrary on it. There
 * are two ways in: checkAll() needs no engine from the caller and returns the problem as text,
 * empty when there is none. To build a scene, loadIndex(), attachTo() and loadSceneNow() are
 * called in that order, and errors met while building are kept in loadFailures().
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// Has a field for each kind of value these tests feed the loader. target and prefab share one C++
// type; it is the JSON text that decides what they get: "Flag" is a path starting at the
// component's own object, "/Track" starts at the top of the scene, and "@Coin" means the template
// Coin.
struct Spinner : Behaviour {
    float speed = 1.0f;
    int count = 0;
    std::string label;
    Ref<GameObject> target;
    Ref<GameObject> prefab;
    std::vector<Vec3> points;
    // The names given here are the keys content must use, and errors quote them with the type, as
    // in "Spinner.speed". A key that is not listed, such as "sped", is refused.
    static void describe(TypeBuilder<Spinner>& t) {
        t.field("speed", &Spinner::speed)
            .field("count", &Spinner::count)
            .field("label", &Spinner::label)
            .field("target", &Spinner::target)
            .field("prefab", &Spinner::prefab)
            .field("points", &Spinner::points);
    }
};

// Refers to a component instead of an object. Content still gives an object path, and the loader
// takes the Spinner found on that object; without one there, the error says "no component".
struct Aimer : Behaviour {
    Ref<Spinner> spinner;
    static void describe(TypeBuilder<Aimer>& t) { t.field("spinner", &Aimer::spinner); }
};

class ContentLibraryTest : public ::testing::Test {
  protected:
    // Types must be registered before content that names them is read, so this comes first. Tests
    // that need other scenes or templates overwrite these files afterwards.
    void SetUp() override {
        registerType<Spinner>("Spinner");
        registerType<Aimer>("Aimer");
        // Process id and test name together keep tests that run at the same time, in one process
        // or several, out of each other's folders.
        root = fs::temp_directory_path() / ("rf-content-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left under the same name; a path
        // that does not exist is no error here.
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        // Scenes may only use tags known to the project, so "Ground" is declared. Layer names map
        // to numbers: "Motorcycle" in a scene becomes layer 8.
        write("project.json", R"({"tags": ["Ground"], "layers": {"8": "Motorcycle"}})");
        write("scenes/index.json", R"({"scenes": ["level.json"]})");
        // The Spinner points at the template's own child, so tests can tell whether each built
        // copy refers to its own Shine or to that of the prototype.
        write("templates/Coin.json",
              R"({"name": "Coin", "components": [{"type": "Spinner", "target": "Shine"}],
                                         "children": [{"name": "Shine"}]})");
    }
    void TearDown() override { fs::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line reads it. An existing file is replaced. The folder must already exist: a stream
    // that cannot open its file writes nothing and does not throw.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    // level.json is the one scene SetUp lists in the index, so the check reaches it. A new library
    // for each call keeps a table of cases independent: nothing read for one case is carried over
    // to the next.
    std::string checkScene(const std::string& sceneText) {
        write("scenes/level.json", sceneText);
        ContentLibrary lib(root);
        return lib.checkAll();
    }
    fs::path root;
};

TEST_F(ContentLibraryTest, BuildsSceneWithReferencesTemplatesAndLayers) {
    // "Flag" is found below Track although it is inactive, and Camera reaches Track's Spinner from
    // the top of the scene. Coin1 takes its components and child from the template but its name
    // and position from this entry.
    write("scenes/level.json", R"({"objects": [
        {"name": "Track", "tag": "Ground", "layer": "Motorcycle", "position": [1, 2, 3],
         "components": [{"type": "Spinner", "speed": 2.5, "count": 3, "label": "x", "target": "Flag",
                         "prefab": "@Coin", "points": [[0, 0, 0], [1, 1, 0]]}],
         "children": [{"name": "Flag", "active": false}]},
        {"name": "Camera", "components": [{"type": "Aimer", "spinner": "/Track"}]},
        {"template": "Coin", "name": "Coin1", "position": [5, 0, 0]}
    ]})");
    ContentLibrary lib(root);
    // Reads the scene list, which gives scene 0 its meaning: the first entry of index.json, here
    // level.json.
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
    // Compares addresses, so the component reference must lead to the very Spinner on Track and
    // not to an equal one.
    EXPECT_EQ(engine.find("Camera")->getComponent<Aimer>()->spinner.get(), s);
    auto* coin = engine.find("Coin1");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getComponent<Spinner>()->target->name, "Shine");
    // The name alone would also match the Shine of the prototype, so the address is checked
    // against this copy's first child.
    EXPECT_EQ(coin->getComponent<Spinner>()->target.get(), &coin->transform().child(0).gameObject());

    // The prefab reference yields a prototype that can be copied at run time. A copy made this way
    // gets "(Clone)" added to its name, and its inner reference must again point to its own child.
    auto copy = engine.instantiate(*s->prefab, Vec3(0), Quat(1, 0, 0, 0));
    EXPECT_EQ(copy->name, "Coin(Clone)");
    EXPECT_EQ(copy->getComponent<Spinner>()->target.get(), &copy->transform().child(0).gameObject());
}

TEST_F(ContentLibraryTest, BrokenFilesNameFileObjectAndField) {
    // mustMention holds fragments the message has to contain, so its wording can change as long as
    // file, object path, field and cause stay in it.
    struct Case {
        const char* scene;
        std::vector<std::string> mustMention;
    };
    // Each scene is wrong in one respect. A nested object is named by its whole path, 'A/B'. A
    // count of 1.5 is refused instead of being cut to 1, and "/B" with two objects called B is
    // refused instead of taking the first.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         {"scenes/level.json", "'A'", "type", "Nope"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "sped": 1}]}]})",
         {"'A'", "Spinner.sped"}},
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
        {R"({"objects": [{"name": "A", "template": "NoSuchTemplate"}]})",
         {"'A'", "template", "NoSuchTemplate"}},
        {R"({"objects": [ {"name": "A",, } ]})", {"scenes/level.json", "JSON"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "prefab": "@Ghost"}]}]})",
         {"Spinner.prefab", "Ghost"}},
    };
    for (const Case& c : cases) {
        std::string error = checkScene(c.scene);
        // Stops at the first scene that is wrongly accepted, since there is no message to search;
        // the EXPECT below goes on, so one run lists every missing fragment.
        ASSERT_FALSE(error.empty()) << c.scene;
        for (auto& m : c.mustMention)
            EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing in: " << error;
    }
}

// nested(2, "[", "", "]") gives "[[]]", balanced so that depth is the only thing wrong. A level of
// children costs two JSON levels, the object and its list: 70 levels make 140, plus 2 around them,
// which is below the reader's limit of 160, so the limit of 64 objects answers. With 10,000 levels
// the reader's limit is met first.
std::string nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += open;
    out += inner;
    for (int i = 0; i < depth; ++i) out += close;
    return out;
}

// Values that used to crash the loader (an uncaught exception or a stack overflow) or load as
// something else are refused with file, object or line, and field; the message stays short.
TEST_F(ContentLibraryTest, OutOfRangeNumbersDeepNestingAndOddNamesAreRefused) {
    // scene is a std::string because some cases are put together at run time and the table must
    // own the text. what stands for the case in failure output, as a scene can be 100,000
    // characters long.
    struct Case {
        const char* what;
        std::string scene;
        std::vector<std::string> mustMention;
    };
    // Longer than the 255 bytes common file systems allow for a name, so looking for the file can
    // fail with an error instead of plain absence. Both must be reported as a template that is not
    // there.
    const std::string longName(300, 'T');
    // The numbers lie just past a type's range. 1e400 is too large for a double; 1e39 fits a
    // double but not a float, which ends near 3.4e38. 4294967386 is 2^32 + 90 and 4294967304 is
    // 2^32 + 8, so cutting them to 32 bits would quietly give a count of 90 and the valid layer 8.
    // An object without a usable name appears as '?' in the path.
    const Case cases[] = {
        {"a number past double",
         R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
         {"scenes/level.json", "line 1", "'position'", "1e400"}},
        {"a float field past float",
         R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "speed": 1e39}]}]})",
         {"'A'", "Spinner.speed", "does not fit"}},
        {"an int field past int",
         R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "count": 4294967386}]}]})",
         {"'A'", "Spinner.count", "does not fit"}},
        {"a vector past float",
         R"({"objects": [{"name": "A", "scale": [1, 1e39, 1]}]})",
         {"'A'", "'scale'", "too large"}},
        {"a layer past int", R"({"objects": [{"name": "A", "layer": 4294967304}]})", {"'A'", "'layer'"}},
        {"a name that is no text",
         R"({"objects": [{"name": 5}]})",
         {"scenes/level.json", "field 'name'", "expected a text"}},
        {"a name that is a list",
         R"({"objects": [{"name": "A", "children": [{"name": ["x"]}]}]})",
         {"'A/?'", "field 'name'"}},
        {"a template name past a file name",
         R"({"objects": [{"name": "A", "template": ")" + longName + R"("}]})",
         {"'A'", "'template'", "there is no template"}},
        {"10,000 levels of children",
         R"({"objects": [)" + nested(10000, R"({"name": "a", "children": [)", "", "]}") + "]}",
         {"scenes/level.json", "nest deeper than"}},
        {"70 levels of children",
         R"({"objects": [)" + nested(70, R"({"name": "a", "children": [)", "", "]}") + "]}",
         {"'a/a/a", "'children'", "objects nest deeper than 64 levels"}},
        {"a 10,000-deep list in a field",
         R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "points": )" +
             nested(10000, "[", "", "]") + "}]}]}",
         {"scenes/level.json", "'points'", "nest deeper than 160 levels"}},
        {"an unterminated comment",
         R"({"objects": [] /* )" + std::string(100000, 'x'),
         {"scenes/level.json", "missing closing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error = checkScene(c.scene);
        ASSERT_FALSE(error.empty());
        for (auto& m : c.mustMention)
            EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing in: " << error;
        // Long names, deep paths and long input must not be copied whole into the message. This is
        // also why the 70-level case asks only for the start of the path, 'a/a/a.
        EXPECT_LT(error.size(), 400u) << error;
    }
}

// The scene list and the files it leads to: every entry must be a file inside the content folder.
TEST_F(ContentLibraryTest, SceneListEntriesMustBeFilesInsideTheContentFolder) {
    // A valid scene, so whatever is reported comes from the list entry under test.
    write("scenes/level.json", R"({"objects": []})");
    struct Case {
        // Raw JSON, quotes included, so that the bare number 7 can stand in the list as well.
        const char* entry;
        std::vector<std::string> mustMention;
    };
    // Entries are resolved from the scenes folder. "../project.json" leaves that folder but not
    // the content folder, so it is accepted as an entry, read as a scene and then refused for its
    // keys. An absolute path is refused even before anything is read from it.
    const Case cases[] = {
        {R"("")", {"scenes/index.json", "scenes[0]", "empty"}},
        {R"(".")", {"scenes/index.json", "scenes[0]", "folder"}},
        {R"("../../../../../../etc/passwd")",
         {"scenes/index.json", "scenes[0]", "outside the content folder"}},
        {R"("/etc/passwd")", {"scenes/index.json", "scenes[0]", "inside the content folder"}},
        {R"("../project.json")", {"project.json", "unknown object key"}},
        {R"("missing.json")", {"scenes/missing.json", "does not exist"}},
        {R"("sub")", {"scenes/sub", "a folder, not a file"}},
        {R"(7)", {"scenes/index.json", "scenes[0]", "scene file"}},
    };
    // Makes "sub" exist as a folder, so that its case differs from the one for "missing.json".
    fs::create_directories(root / "scenes" / "sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        write("scenes/index.json", std::string(R"({"scenes": [)") + c.entry + "]}");
        std::string error = ContentLibrary(root).checkAll();
        ASSERT_FALSE(error.empty());
        for (auto& m : c.mustMention)
            EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing in: " << error;
    }
}

TEST_F(ContentLibraryTest, PipesLinkLoopsAndUnknownFilesAreRefusedWithoutBlocking) {
    write("scenes/level.json", R"({"objects": [{"name": "A", "template": "Loop"}]})");
    // A link's target is resolved from the link's own folder, so this link points to itself and
    // can never be opened. The directory entry exists all the same, and the message must name both
    // the file and the object that uses it.
    fs::create_symlink("Loop.json", root / "templates" / "Loop.json");
    std::string error = ContentLibrary(root).checkAll();
    EXPECT_NE(error.find("templates/Loop.json"), std::string::npos) << error;
    EXPECT_NE(error.find("'A'"), std::string::npos) << error;
    // Each bad file is removed before the next is made, so that a later message can only come from
    // the new one.
    fs::remove(root / "templates" / "Loop.json");

    write("scenes/level.json", R"({"objects": []})");
    // No scene list names the pipe: the checker comes upon it by going through the folder, and
    // must look at the file's kind before opening it.
    ASSERT_EQ(::mkfifo((root / "scenes" / "pipe.json").c_str(), 0600), 0);
    error = ContentLibrary(root).checkAll();  // opening the pipe would wait for a writer for ever
    EXPECT_NE(error.find("scenes/pipe.json: this is not a regular file"), std::string::npos) << error;
    fs::remove(root / "scenes" / "pipe.json");

    write("notes.md", "remember the milk");
    error = ContentLibrary(root).checkAll();
    EXPECT_NE(error.find("notes.md: not a kind of content file"), std::string::npos) << error;
    fs::remove(root / "notes.md");
    // With all the odd files gone the same folder passes, which shows that they alone caused the
    // errors above.
    EXPECT_EQ(ContentLibrary(root).checkAll(), "");

    error = ContentLibrary(root / "nowhere").checkAll();
    EXPECT_NE(error.find("the content folder is missing (looked in " + (root / "nowhere").string()),
              std::string::npos)
        << error;
    // For the same missing folder, checkAll() returns text while loadIndex() throws. Callers that
    // skip the check must be ready to catch ContentError.
    ContentLibrary missing(root / "nowhere");
    try {
        missing.loadIndex();
        ADD_FAILURE() << "a missing folder loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("the content folder is missing"), std::string::npos) << e.what();
    }
}

// A scene that fails to load in a running game is reported with file, object and field and kept
// for the caller, whatever the loader threw; the world is left empty.
TEST_F(ContentLibraryTest, FailedSceneLoadsAreKeptWithTheirContentError) {
    // Track is valid and stands before the bad object, so its absence afterwards shows that a
    // half-built scene is cleared. 1e39 is a valid double that does not fit the float vector.
    write("scenes/level.json",
          R"({"objects": [{"name": "Track"}, {"name": "Bad", "position": [0, 1e39, 0]}]})");
    ContentLibrary lib(root);
    lib.loadIndex();
    Engine engine;
    lib.attachTo(engine);
    log::Capture quiet;
    engine.loadSceneNow(0);
    // An ASSERT, because the next statement reads element 0.
    ASSERT_EQ(lib.loadFailures().size(), 1u);
    EXPECT_NE(lib.loadFailures()[0].find("scenes/level.json: object 'Bad', field 'position'"),
              std::string::npos)
        << lib.loadFailures()[0];
    EXPECT_EQ(engine.find("Track"), nullptr);
}

TEST_F(ContentLibraryTest, BrokenTemplateIsReportedByTheChecker) {
    write("scenes/level.json", R"({"objects": []})");
    // No scene uses this template: the checker goes through the templates on its own account, so a
    // mistake shows up before anything needs the file.
    write("templates/Bad.json", R"({"name": "Bad", "components": [{"type": "Spinner", "speed": "fast"}]})");
    ContentLibrary lib(root);
    std::string error = lib.checkAll();
    EXPECT_NE(error.find("templates/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Spinner.speed"), std::string::npos) << error;
}

// Loading a scene reads the templates it names ahead, on other threads; what the game gets is
// what a plain read would give: nested templates built, the first broken one used reported with
// its file and line, and a broken one that is only mentioned never reported.
TEST_F(ContentLibraryTest, TemplatesReadAheadBuildAndFailAsTheyWouldInOrder) {
    // Names Coin in two ways, as a reference in a field and as a nested child, so that building
    // Pickup needs another template along both routes.
    write("templates/Pickup.json",
          R"({"name": "Pickup", "components": [{"type": "Spinner", "prefab": "@Coin"}],
                                       "children": [{"template": "Coin", "name": "Inner"}]})");
    // Neither file is valid JSON, so any use of them must fail. That makes them markers: a scene
    // that loads while naming them shows that the mention alone did no harm.
    write("templates/Broken.json", "{\"name\": \"Broken\",\n \"components\": [}");
    write("templates/AlsoBroken.json", "{\"name\": ");
    struct Case {
        const char* scene;
        const char* failure;  // "" when the scene loads
    };
    // In the first scene the broken names stand in a comment and in label, a text field where
    // "@Broken" is plain text. The other two use both broken templates, in opposite order. The
    // failure must name the one the scene uses first, whichever file a thread finished reading
    // first.
    const Case cases[] = {
        {R"({"comment": "Broken and @AlsoBroken are named here only",
             "objects": [{"name": "Holder", "components": [{"type": "Spinner", "prefab": "@Pickup"}]},
                         {"template": "Pickup", "name": "P1"}, {"template": "Pickup", "name": "P2"},
                         {"name": "Label", "components": [{"type": "Spinner", "label": "@Broken"}]}]})",
         ""},
        {R"({"objects": [{"template": "Coin"}, {"name": "Holder", "components": [
             {"type": "Spinner", "prefab": "@Broken"}]}, {"name": "Other", "components": [
             {"type": "Spinner", "prefab": "@AlsoBroken"}]}]})",
         "templates/Broken.json"},
        {R"({"objects": [{"template": "AlsoBroken"}, {"name": "Holder", "components": [
             {"type": "Spinner", "prefab": "@Broken"}]}]})",
         "templates/AlsoBroken.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        write("scenes/level.json", c.scene);
        ContentLibrary lib(root);
        lib.loadIndex();
        Engine engine;
        lib.attachTo(engine);
        log::Capture quiet;
        engine.loadSceneNow(0);
        // Tests the first character: for "" that is the terminating zero, meaning the scene should
        // load.
        if (*c.failure) {
            ASSERT_EQ(lib.loadFailures().size(), 1u);
            EXPECT_NE(lib.loadFailures()[0].find(c.failure), std::string::npos) << lib.loadFailures()[0];
            continue;
        }
        ASSERT_TRUE(lib.loadFailures().empty()) << lib.loadFailures()[0];
        auto* holder = engine.find("Holder");
        ASSERT_NE(holder, nullptr);
        const Ref<GameObject>& pickup = holder->getComponent<Spinner>()->prefab;
        ASSERT_TRUE(pickup);
        EXPECT_EQ(pickup->getComponent<Spinner>()->prefab->name, "Coin") << "a template named by a template";
        // Both copies come from the same template, and each must have its own Inner, the nested
        // Coin renamed by Pickup.
        for (const char* copy : {"P1", "P2"}) {
            ASSERT_NE(engine.find(copy), nullptr) << copy;
            EXPECT_NE(engine.find(std::string(copy) + "/Inner"), nullptr) << copy;
        }
        // Loading again, with the prototypes built, reads nothing ahead and gives the same.
        engine.loadSceneNow(0);
        EXPECT_TRUE(lib.loadFailures().empty());
        EXPECT_EQ(engine.find("Holder")->getComponent<Spinner>()->prefab.get(), pickup.get());
    }
}

TEST_F(ContentLibraryTest, TemplateNamesCannotLeaveTheTemplatesFolder) {
    // Joined to the templates folder, this name would lead to scenes/index.json, which SetUp has
    // written. The refusal therefore has to come from the name itself and not from a file that is
    // absent.
    write("scenes/level.json", R"({"objects": [{"template": "../scenes/index"}]})");
    ContentLibrary lib(root);
    EXPECT_NE(lib.checkAll().find("there is no template"), std::string::npos);
}

// A bike-like template: a driven body with a collider and a behaviour, a jointed wheel, and
// a nested template for the rider; only the looks are presentation.
class ModelOnlyTest : public ContentLibraryTest {
  protected:
    void SetUp() override {
        // Must come first: it creates the templates folder the writes below need and registers
        // Spinner and Aimer, which the templates use.
        ContentLibraryTest::SetUp();
        registerPhysicsTypes();
        registerRenderTypes();
        // The helmet mixes a body and a collider with a mesh, so leaving parts out has to work
        // inside a nested template too.
        write("templates/Rider.json", R"({"name": "Rider", "components": [{"type": "Spinner"}],
            "children": [{"name": "Helmet", "components": [
                {"type": "Rigidbody"}, {"type": "SphereCollider"},
                {"type": "MeshRenderer", "mesh": {"kind": "sphere", "radius": 0.2}}]}]})");
        // ".." leads from Body up to Bike and its Spinner, and "../Body" leads from Wheel to its
        // sibling. With Rider included, the whole template has three rigidbodies, one joint, one
        // Aimer, two Spinners, three mesh renderers and one light; the test below counts on these
        // numbers.
        write("templates/Bike.json", R"({"name": "Bike", "components": [{"type": "Spinner", "speed": 3}],
            "children": [
              {"name": "Body", "components": [{"type": "Rigidbody", "mass": 50}, {"type": "BoxCollider"},
                 {"type": "Aimer", "spinner": ".."}],
               "children": [{"name": "Tank", "components": [
                   {"type": "MeshRenderer", "mesh": {"kind": "box", "size": [1, 1, 1]}}]},
                 {"name": "Lamp", "components": [{"type": "Light"}]}]},
              {"name": "Wheel", "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"},
                 {"type": "HingeJoint", "connectedBody": "../Body"},
                 {"type": "MeshRenderer", "mesh": {"kind": "cylinder", "radius": 0.3, "height": 0.2}}]},
              {"template": "Rider"}]})");
    }
};

TEST_F(ModelOnlyTest, DisplayModelKeepsLooksAndDropsBodiesCollidersJointsAndBehaviours) {
    write("scenes/level.json", R"({"objects": [
        {"name": "Showroom", "children": [{"name": "Bike3", "template": "Bike", "modelOnly": true,
                                           "position": [1, 0, 0]}]},
        {"name": "Ridden", "template": "Bike", "modelOnly": false}]})");
    ContentLibrary lib(root);
    ASSERT_EQ(lib.checkAll(), "");
    lib.loadIndex();
    Engine engine;
    lib.attachTo(engine);
    engine.loadSceneNow(0);
    // The counts are taken after a frame has run, so the model must also get through physics and
    // updates without its bodies.
    engine.frame(0.02);

    GameObject* model = engine.find("Bike3");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->transform().localPosition(), Vec3(1, 0, 0));
    EXPECT_TRUE(model->getComponentsInChildren<Rigidbody>(true).empty());
    EXPECT_TRUE(model->getComponentsInChildren<Collider>(true).empty());
    EXPECT_TRUE(model->getComponentsInChildren<Joint>(true).empty());
    // Asking for the base types covers every derived one: Spinner and Aimer here, box, sphere and
    // hinge above. Light and MeshRenderer must not derive from Behaviour, or this would contradict
    // the counts below.
    EXPECT_TRUE(model->getComponentsInChildren<Behaviour>(true).empty());
    EXPECT_EQ(model->getComponentsInChildren<MeshRenderer>(true).size(), 3u) << "tank, wheel, helmet";
    EXPECT_EQ(model->getComponentsInChildren<Light>(true).size(), 1u);
    ASSERT_EQ(model->transform().childCount(), 3u) << "the objects themselves all stay";
    EXPECT_EQ(model->transform().child(2).gameObject().name, "Rider");

    // The same template without the key is whole: the display build leaves nothing behind.
    GameObject* ridden = engine.find("Ridden");
    ASSERT_NE(ridden, nullptr);
    // Body, Wheel and Helmet.
    EXPECT_EQ(ridden->getComponentsInChildren<Rigidbody>(true).size(), 3u);
    EXPECT_EQ(ridden->getComponentsInChildren<Joint>(true).size(), 1u);
    EXPECT_EQ(ridden->getComponentsInChildren<Aimer>(true).size(), 1u);
    EXPECT_EQ(ridden->getComponentsInChildren<Spinner>(true).size(), 2u);
}

TEST_F(ModelOnlyTest, ValuesThatAreNotTrueOrFalseAreContentErrors) {
    // Raw JSON values again: "yes" keeps its quotes. 1 and null are refused as well and not read
    // as true and false.
    for (const char* value : {R"("yes")", "1", "null", "[true]"}) {
        SCOPED_TRACE(value);
        std::string error = checkScene(std::string(R"({"objects": [{"name": "Shown", "template": "Bike", )") +
                                       R"("modelOnly": )" + value + "}]}");
        for (const char* m : {"scenes/level.json", "'Shown'", "modelOnly", "true or false"})
            EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing in: " << error;
    }
    // A left-out component still has to be a known type with known fields.
    std::string error = checkScene(R"({"objects": [{"name": "Shown", "modelOnly": true,
        "components": [{"type": "Spinner", "sped": 1}]}]})");
    EXPECT_NE(error.find("Spinner.sped"), std::string::npos) << error;
}

}  // namespace
}  // namespace rf

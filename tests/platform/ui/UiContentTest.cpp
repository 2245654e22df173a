/*
 * Builds UI objects from JSON text and checks that they work as if set up in code: layout, button
 * calls by method name, key bindings, sliders, scroll views, styles and focus. The fixture writes
 * the text to a file in a temporary folder and has a ContentLibrary build it. Built roots stand
 * apart from the world until a test adopts them into the engine or instantiates a copy. Broken
 * content must raise a ContentError that names the file, the object and the field.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/content/ContentLibrary.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/KeyBinding.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTestKit.h"

namespace rf {
namespace {

namespace fs = std::filesystem;
using uitest::UiWorld;

class HudController : public Behaviour {
  public:
    // Calls in the order they arrived, so a test can check both what was called and when. The bool
    // and string parameters take the "arg" values from the content.
    std::vector<std::string> heard;
    void isThrottledefine(bool on) { heard.push_back(on ? "throttle on" : "throttle off"); }
    void Buttonsargs(const std::string& name) { heard.push_back(name); }
    static void describe(TypeBuilder<HudController>& t) {
        t.method("isThrottledefine", &HudController::isThrottledefine)
            .method("Buttonsargs", &HudController::Buttonsargs);
    }
};

// A content folder of its own, removed afterwards.
class UiContent : public testing::Test {
  protected:
    void SetUp() override {
        registerType<HudController>("HudController");
        // The process id keeps test processes running at the same time apart, and the counter
        // keeps tests within one process apart, so none deletes a folder another still uses.
        static std::atomic<int> n{0};
        root_ = fs::temp_directory_path() /
                ("rf-ui-content-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::vector<std::shared_ptr<GameObject>> build(const std::string& text) {
        fs::path file = root_ / "hud.json";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the library reads it. Each call overwrites the same hud.json.
        std::ofstream(file) << text;
        ContentLibrary library(root_);
        return library.buildFile(file);
    }
    // Returns an empty string when the build succeeds, which then fails the caller's search for
    // the field name. Other exception types pass through and fail the test.
    std::string errorOf(const std::string& text) {
        try {
            build(text);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    UiWorld w;
    fs::path root_;
};

// Shared by the two HUD tests. Throttle acts on press and release with a rooted target,
// "/Canvas/GameManager"; Pause acts on click with a relative one, where "../.." climbs from Pause
// through HUDPanel to Canvas. Progress asks for 400 with a maximum of 250 to show that content
// values are limited too.
const char* kHud = R"({ "objects": [
  { "name": "Canvas", "components": [{ "type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5 }],
    "children": [
      { "name": "GameManager", "components": [{ "type": "HudController" }] },
      { "name": "HUDPanel", "components": [{ "type": "UiRect", "anchors": "stretch", "size": [0, 0] }],
        "children": [
          { "name": "Throttle",
            "components": [
              { "type": "UiRect", "anchors": "bottomRight", "anchoredPosition": [-40, 40], "size": [160, 160] },
              { "type": "Image", "color": "#FFFFFFC0", "image": "circle" },
              { "type": "Button",
                "onPress":   { "target": "/Canvas/GameManager", "method": "isThrottledefine", "arg": true },
                "onRelease": { "target": "/Canvas/GameManager", "method": "isThrottledefine", "arg": false } },
              { "type": "KeyBinding", "preset": "throttle" } ] },
          { "name": "Pause",
            "components": [
              { "type": "UiRect", "anchors": "topRight", "anchoredPosition": [-20, -20], "size": [80, 80] },
              { "type": "Image" },
              { "type": "Button", "onClick": [{ "target": "../../GameManager", "method": "Buttonsargs", "arg": "Pause" }] },
              { "type": "KeyBinding", "keys": ["P"], "gamepad": ["Start"] } ] },
          { "name": "Clock",
            "components": [
              { "type": "UiRect", "anchors": "top", "anchoredPosition": [0, -10], "size": [300, 60] },
              { "type": "Label", "text": "<color=yellow>00</color> : 00", "fontSize": 40, "alignment": "MiddleCenter" } ] },
          { "name": "Progress",
            "components": [
              { "type": "UiRect", "anchors": "top", "size": [600, 20] },
              { "type": "Slider", "minValue": 0, "maxValue": 250, "value": 400, "interactable": false } ] },
          { "name": "Levels",
            "components": [
              { "type": "UiRect", "anchors": "center", "size": [800, 200] },
              { "type": "ScrollView", "content": "Content", "movementType": "Elastic", "inertia": true } ],
            "children": [{ "name": "Content", "components": [{ "type": "UiRect", "anchors": "left", "pivot": [0, 0.5], "size": [2000, 200] }] }] }
        ] }
    ] }
] })";

TEST_F(UiContent, AHudFromContentWorksByFingerAndByKey) {
    auto roots = build(kHud);
    ASSERT_EQ(roots.size(), 1u);
    w.engine.adopt(roots[0]);
    HudController* gm = w.engine.find("Canvas/GameManager")->getComponent<HudController>();

    std::optional<UiRectF> r = w.ui->windowRect("Canvas/HUDPanel/Throttle");
    ASSERT_TRUE(r);
    // The button hangs by its bottom right corner: 1280 - 40 = 1240 across and, with window y
    // running down, 720 - 40 = 680.
    EXPECT_NEAR(r->max.x, 1240, 0.01f);
    EXPECT_NEAR(r->max.y, 680, 0.01f);
    // The colour markup in the clock's text is gone from what labelText returns.
    EXPECT_EQ(w.ui->labelText("Canvas/HUDPanel/Clock"), "00 : 00");
    EXPECT_EQ(w.engine.find("Canvas/HUDPanel/Progress")->getComponent<Slider>()->value(), 250.0f);

    w.ui->pressButton("Canvas/HUDPanel/Throttle");
    w.frame();
    w.ui->releaseButton("Canvas/HUDPanel/Throttle");
    w.frame();
    // D is one of the keys behind the "throttle" preset, so holding it must make the same two
    // calls as the finger did.
    w.input->pressKey(Key::D);
    w.frame();
    w.input->releaseKey(Key::D);
    // P goes down in the frame in which D comes up. Pause listens for onClick, which needs the
    // release, so the list checked next must not hold "Pause" yet.
    w.input->pressKey(Key::P);
    w.frame();
    EXPECT_EQ(gm->heard,
              (std::vector<std::string>{"throttle on", "throttle off", "throttle on", "throttle off"}));
    w.input->releaseKey(Key::P);
    w.frame();
    EXPECT_EQ(gm->heard.back(), "Pause");

    ScrollView* levels = w.engine.find("Canvas/HUDPanel/Levels")->getComponent<ScrollView>();
    levels->setHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(levels->horizontalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(UiContent, CopiesOfATemplateCallTheirOwnObjects) {
    auto roots = build(kHud);
    // The template itself is never adopted, so the clicks can reach only the copy. The copy gets
    // "(Clone)" added to its name, which the path below has to include.
    std::shared_ptr<GameObject> copy = w.engine.instantiate(*roots[0]);
    HudController* mine = copy->transform().find("GameManager")->gameObject().getComponent<HudController>();
    w.ui->clickButton("Canvas(Clone)/HUDPanel/Pause");
    w.frame();
    EXPECT_EQ(mine->heard, std::vector<std::string>{"Pause"});
    // If the copied button still pointed at the template's GameManager, "Pause" would turn up here
    // and not in mine.
    EXPECT_TRUE(
        roots[0]->transform().find("GameManager")->gameObject().getComponent<HudController>()->heard.empty());
}

TEST_F(UiContent, BrokenUiContentIsReportedWithItsField) {
    struct Case {
        const char* components;
        const char* mentions;
    };
    // Each row breaks a single field: an unknown name, a value of the wrong type, an array of the
    // wrong length, or a call that cannot be resolved. The misspelt "metod" must be reported
    // against onClick, not skipped.
    const Case cases[] = {
        {R"([{ "type": "KeyBinding", "keys": ["Rigth"] }])", "KeyBinding.keys"},
        {R"([{ "type": "KeyBinding", "gamepad": ["Z"] }])", "KeyBinding.gamepad"},
        {R"([{ "type": "KeyBinding", "preset": "wheelie" }])", "KeyBinding.preset"},
        {R"([{ "type": "Label", "alignment": "Middle" }])", "Label.alignment"},
        {R"([{ "type": "UiRect", "anchors": "middle" }])", "UiRect.anchors"},
        {R"([{ "type": "Image", "image": "triangle" }])", "Image.image"},
        {R"([{ "type": "Button", "onClick": { "target": "/Nowhere", "method": "Go" } }])", "Button.onClick"},
        {R"([{ "type": "Button", "onClick": { "target": "/Box", "metod": "Go" } }])", "Button.onClick"},
        {R"([{ "type": "Button", "onClick": { "target": "/Box", "method": "Go", "arg": [1] } }])",
         "Button.onClick"},
        {R"([{ "type": "ScrollView", "movementType": "Bouncy" }])", "ScrollView.movementType"},
        {R"([{ "type": "Image", "gradient": "downwards" }])", "Image.gradient"},
        {R"([{ "type": "Image", "outlineColor": 7 }])", "Image.outlineColor"},
        {R"([{ "type": "Image", "outlineWidth": "thick" }])", "Image.outlineWidth"},
        {R"([{ "type": "Image", "cornerRadius": true }])", "Image.cornerRadius"},
        {R"([{ "type": "Image", "shadow": [0.1] }])", "Image.shadow"},
        {R"([{ "type": "Label", "bold": "yes" }])", "Label.bold"},
        {R"([{ "type": "Label", "shadowColor": "dark" }])", "Label.shadowColor"},
        {R"([{ "type": "Label", "outlineColor": {} }])", "Label.outlineColor"},
        {R"([{ "type": "Label", "outlineWidth": [2] }])", "Label.outlineWidth"},
        {R"([{ "type": "Canvas", "navigation": "on" }])", "Canvas.navigation"},
        {R"([{ "type": "Button", "defaultFocus": "first" }])", "Button.defaultFocus"},
    };
    for (const Case& c : cases) {
        // Wraps the components in one object named Box, the name the error has to mention.
        std::string text =
            std::string(R"({ "objects": [{ "name": "Box", "components": )") + c.components + "}]}";
        std::string error = errorOf(text);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.components << " -> " << error;
        EXPECT_NE(error.find("hud.json"), std::string::npos) << error;
        EXPECT_NE(error.find("Box"), std::string::npos) << error;
    }
}

TEST_F(UiContent, StylesAndNavigationComeFromContent) {
    auto roots = build(R"({ "objects": [
  { "name": "Menu", "components": [{ "type": "Canvas", "navigation": true }],
    "children": [
      { "name": "Play",
        "components": [
          { "type": "UiRect", "anchors": "center", "size": [300, 90] },
          { "type": "Image", "image": "pill", "color": "#FFC040", "gradient": "#FF8000",
            "outlineColor": "#FFFFFF", "outlineWidth": 3, "shadow": "#00000080" },
          { "type": "Button", "defaultFocus": true } ],
        "children": [{ "name": "Caption",
          "components": [{ "type": "Label", "text": "PLAY", "bold": true, "shadowColor": "#00000099",
                           "outlineColor": "#40200080", "outlineWidth": 1.5 }] }] },
      { "name": "Settings",
        "components": [
          { "type": "UiRect", "anchors": "topLeft", "anchoredPosition": [20, -20], "size": [80, 80] },
          { "type": "Image", "image": "gear", "cornerRadius": 12 },
          { "type": "Button" } ] } ] }
] })");
    for (auto& r : roots) w.engine.adopt(r);
    w.frame();
    // One arrow is enough, and the key can stay down: the focus appears in the frame of the press.
    w.input->pressKey(Key::Down);
    w.frame();
    EXPECT_EQ(w.ui->focusedPath(), "Menu/Play") << "the content's default focus, not the top-left gear";

    // These point into the draw list, so the list must not be built again before the checks are
    // done. Commands come back to front, which is why the shadow is expected ahead of the shape it
    // belongs to.
    std::vector<const UiDrawCommand*> play, caption;
    for (const UiDrawCommand& c : w.ui->buildDrawList().commands) {
        if (c.owner == "Menu/Play") play.push_back(&c);
        if (c.owner == "Menu/Play/Caption") caption.push_back(&c);
    }
    ASSERT_EQ(play.size(), 2u) << "shadow and pill";
    EXPECT_EQ(play[0]->kind, UiDrawCommand::Kind::Shape);
    EXPECT_GT(play[0]->softness, 0);
    EXPECT_EQ(play[1]->kind, UiDrawCommand::Kind::Shape);
    EXPECT_TRUE(play[1]->gradient);
    EXPECT_FLOAT_EQ(play[1]->outlineWidth, 3.0f);
    // The button is 90 high, so a fully rounded end has a radius of 90 / 2 = 45.
    EXPECT_FLOAT_EQ(play[1]->cornerRadius, 45.0f) << "a pill is rounded over its whole height";
    ASSERT_EQ(caption.size(), 3u) << "shadow, outline, text";
    for (const UiDrawCommand* c : caption) EXPECT_TRUE(c->bold);
    EXPECT_FLOAT_EQ(caption[1]->outlineWidth, 1.5f);
    // The label sets no colour of its own, so the text, drawn last, must be the default opaque
    // white and not take on the shadow or outline colour.
    EXPECT_EQ(caption[2]->color, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace rf

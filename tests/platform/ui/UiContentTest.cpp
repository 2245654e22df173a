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
        static std::atomic<int> n{0};
        root_ = fs::temp_directory_path() /
                ("rf-ui-content-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::vector<std::shared_ptr<GameObject>> build(const std::string& text) {
        fs::path file = root_ / "hud.json";
        std::ofstream(file) << text;
        ContentLibrary library(root_);
        return library.buildFile(file);
    }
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
    EXPECT_NEAR(r->max.x, 1240, 0.01f);
    EXPECT_NEAR(r->max.y, 680, 0.01f);
    EXPECT_EQ(w.ui->labelText("Canvas/HUDPanel/Clock"), "00 : 00");
    EXPECT_EQ(w.engine.find("Canvas/HUDPanel/Progress")->getComponent<Slider>()->value(), 250.0f);

    w.ui->pressButton("Canvas/HUDPanel/Throttle");
    w.frame();
    w.ui->releaseButton("Canvas/HUDPanel/Throttle");
    w.frame();
    w.input->pressKey(Key::D);
    w.frame();
    w.input->releaseKey(Key::D);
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
    std::shared_ptr<GameObject> copy = w.engine.instantiate(*roots[0]);
    HudController* mine = copy->transform().find("GameManager")->gameObject().getComponent<HudController>();
    w.ui->clickButton("Canvas(Clone)/HUDPanel/Pause");
    w.frame();
    EXPECT_EQ(mine->heard, std::vector<std::string>{"Pause"});
    EXPECT_TRUE(
        roots[0]->transform().find("GameManager")->gameObject().getComponent<HudController>()->heard.empty());
}

TEST_F(UiContent, BrokenUiContentIsReportedWithItsField) {
    struct Case {
        const char* components;
        const char* mentions;
    };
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
    };
    for (const Case& c : cases) {
        std::string text =
            std::string(R"({ "objects": [{ "name": "Box", "components": )") + c.components + "}]}";
        std::string error = errorOf(text);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.components << " -> " << error;
    }
}

}  // namespace
}  // namespace rf

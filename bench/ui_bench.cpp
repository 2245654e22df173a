// Cost of the UI on a menu-sized screen, headless (no GL):
//
//   MenuFrame/focus:0|1: one engine frame plus the draw list of a canvas with navigation — a
//     level list of 40 slots (icon, number, three stars each) in a scroll view, a row of styled
//     pill buttons and a hidden dialog — with the focus ring hidden (0) or shown (1). With the
//     ring shown, every frame checks which buttons can take the focus (a hit test per button).
//   FocusMove: an arrow press and the frame that moves the focus to the next slot.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace rf {
namespace {

struct Menu {
    Engine engine;
    std::shared_ptr<Input> input = std::make_shared<Input>(&engine);
    std::shared_ptr<UiSystem> ui = std::make_shared<UiSystem>(engine);

    GameObject& rect(GameObject& parent, const std::string& name, Vec2 at, Vec2 size) {
        auto o = engine.createObject(name, &parent.transform());
        auto& r = o->addComponent<UiRect>();
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = at;
        r.sizeDelta = size;
        return *o;
    }

    Menu() {
        registerUiTypes();
        registerInputTypes();
        engine.addSystem(input);
        engine.addSystem(ui);
        auto canvas = engine.createObject("Menu");
        canvas->addComponent<Canvas>().navigation = true;
        GameObject& list = rect(*canvas, "Levels", {100, 200}, {1080, 300});
        list.addComponent<UiImage>().cornerRadius = 16;
        GameObject& content = rect(list, "Content", {0, 0}, {40 * 180.0f, 300});
        list.addComponent<ScrollView>().content = content.refAs<GameObject>();
        for (int i = 0; i < 40; ++i) {
            GameObject& slot = rect(content, "Slot" + std::to_string(i), {20 + 180.0f * i, 40}, {160, 220});
            auto& img = slot.addComponent<UiImage>();
            img.setImageName("roundedRect");
            img.cornerRadius = 18;
            img.gradient = Color{0.7f, 0.75f, 0.9f, 1};
            img.outlineWidth = 2;
            img.shadow = {0, 0, 0, 0.4f};
            slot.addComponent<Button>();
            rect(slot, "Lock", {50, 120}, {60, 60}).addComponent<UiImage>().setImageName("lock");
            auto& number = rect(slot, "Number", {0, 20}, {160, 60}).addComponent<Label>();
            number.text = std::to_string(i + 1);
            number.bold = true;
            number.shadowColor = {0, 0, 0, 0.5f};
            for (int s = 0; s < 3; ++s)
                rect(slot, "Star" + std::to_string(s), {20 + 40.0f * s, 180}, {36, 36})
                    .addComponent<UiImage>()
                    .setImageName("star");
        }
        for (int i = 0; i < 4; ++i) {
            GameObject& b = rect(*canvas, "Button" + std::to_string(i), {100 + 280.0f * i, 40}, {260, 90});
            auto& img = b.addComponent<UiImage>();
            img.setImageName("pill");
            img.gradient = Color{0.1f, 0.5f, 0.2f, 1};
            img.shadow = {0, 0, 0, 0.5f};
            b.addComponent<Button>();
            auto& caption = rect(b, "Caption", {0, 0}, {260, 90}).addComponent<Label>();
            caption.text = "BUTTON";
            caption.bold = true;
            caption.outlineColor = {0, 0, 0, 0.5f};
        }
        GameObject& dialog = rect(*canvas, "Dialog", {0, 0}, {1280, 720});
        dialog.addComponent<UiImage>();
        rect(dialog, "Ok", {500, 300}, {280, 90}).addComponent<Button>();
        dialog.setActive(false);
        engine.frame(1.0 / 60.0);
    }

    void tap(Key k) {
        input->pressKey(k);
        engine.frame(1.0 / 60.0);
        input->releaseKey(k);
    }
};

void MenuFrame(benchmark::State& state) {
    Menu menu;
    if (state.range(0)) menu.tap(Key::Down);
    for (auto _ : state) {
        menu.engine.frame(1.0 / 60.0);
        menu.ui->render();
        benchmark::DoNotOptimize(menu.ui->drawList().commands.size());
    }
    state.counters["commands"] = static_cast<double>(menu.ui->drawList().commands.size());
}
BENCHMARK(MenuFrame)->Arg(0)->Arg(1)->ArgName("focus")->Unit(benchmark::kMicrosecond);

void FocusMove(benchmark::State& state) {
    Menu menu;
    menu.tap(Key::Up);
    int step = 0;
    for (auto _ : state) {
        menu.tap(++step % 80 < 40 ? Key::Right : Key::Left);
        benchmark::DoNotOptimize(menu.ui->focusedButton());
    }
}
BENCHMARK(FocusMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf

/*
 * Steps a recorded ride forward in real time and shows it on a copy of the bike. processInput()
 * only changes the pause flag, the speed and the position; animate() sets the scene up when there
 * is no copy yet, then moves step_, poses the copy, hides the HUD, aims the camera and writes the
 * text line. step_ counts physics steps, not seconds, and may lie between two.
 */
#include "ghost/ReplayViewer.h"

#include <cstdio>

#include "camera/SmoothFollow.h"
#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "riding/Motorcycle_Controller.h"

namespace rf::ghost {

ReplayViewer::ReplayViewer(RideRecording recording) : recording_(std::move(recording)) {}

// With rider_ empty, the next animate() calls start() again and the replay begins from step 0;
// speed and pause carry over.
void ReplayViewer::sceneUnloaded() {
    rider_.reset();
    overlay_ = {};
}

void ReplayViewer::start() {
    // Without a bike controller rider_ stays empty, and animate() tries again on its next call.
    Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
    if (!mc) return;
    rider_ = std::make_unique<GhostRider>(mc->gameObject(), recording_.poses, GhostRider::Look::Solid);
    // The player's bike waits out of sight: the replay's bike takes its place on the course.
    mc->gameObject().setActive(false);
    Engine& engine = Engine::current();
    auto canvas = engine.createObject("Replay Canvas", nullptr);
    canvas->addComponent<Canvas>().sortOrder = 50;
    auto line = engine.createObject("Replay Controls", &canvas->transform());
    UiRect& rect = line->addComponent<UiRect>();
    rect.setAnchorPreset("bottom");
    rect.anchoredPosition = Vec2(0, 40);
    rect.sizeDelta = Vec2(1100, 40);
    Label& label = line->addComponent<Label>();
    label.fontSize = 24;
    label.bold = true;
    label.alignment = TextAlign::MiddleCenter;
    label.color = Color{1, 1, 1, 1};
    label.outlineColor = Color{0.05f, 0.08f, 0.14f, 0.9f};
    label.wrap = false;
    overlay_ = label.refAs<Label>();
    step_ = 0.0;
}

void ReplayViewer::processInput() {
    const Input& in = Input::current();
    if (in.keyDown(Key::Space) || in.keyDown(Key::P)) paused_ = !paused_;
    if (in.keyDown(Key::R)) step_ = 0.0;
    const Key speedKeys[5] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5};
    for (int i = 0; i < 5; ++i)
        if (in.keyDown(speedKeys[i])) speed_ = kSpeeds[i];
}

void ReplayViewer::animate(float) {
    if (!rider_) start();
    if (!rider_) return;
    const Engine& engine = Engine::current();
    // Seconds become steps: with steps 0.02 s apart, a 0.01 s frame at 2x moves 0.01 * 2 / 0.02 =
    // 1 step. Unscaled time keeps the replay running when the time scale is 0.
    if (!paused_) step_ += engine.time().unscaledDeltaTime * speed_ / TimeState::kFixedStep;
    // A track of 500 steps ends at step 499, and that pose stays up until R is pressed.
    const double last = recording_.poses.steps() - 1;
    if (step_ > last) step_ = last;
    rider_->showStep(step_);
    // The level's clock and buttons belong to a ride of the player's: the replay's line stands in.
    if (GameManager* gm = GameManager::instance.get())
        if (GameObject* hud = gm->HUDPanel.get(); hud && hud->activeSelf()) hud->setActive(false);
    if (SmoothFollow* follow = SmoothFollow::ins.get())
        if (GameObject* body = rider_->body()) follow->target = body->refAs<GameObject>();
    showOverlay();
}

void ReplayViewer::showOverlay() {
    Label* label = overlay_.get();
    if (!label) return;
    char buf[160];
    std::snprintf(buf, sizeof buf, "Replay %s %d  %.2f / %.2f s  %gx%s   Space pause  R restart  1-5 speed",
                  modeWord(recording_.mode), recording_.level, step_ * TimeState::kFixedStep,
                  recording_.finishTime, speed_, paused_ ? "  (paused)" : "");
    label->text = buf;
}

}  // namespace rf::ghost

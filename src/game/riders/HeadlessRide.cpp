#include "game/riders/HeadlessRide.h"

#include "game/RideRunner.h"
#include "game/ScriptedPresses.h"
#include "level/GameManager.h"
#include "level/LevelNumbers.h"
#include "menu/MenuManager.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiSystem.h"
#include "riding/BodyTrigger.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"

namespace rf {

HeadlessRide::HeadlessRide(GameRuntime& game, int level, int bike, Hands hands) : game_(game), hands_(hands) {
    MenuManager::CurrentLevel = level;
    MenuManager::CurrentBike = bike;
    // A rider in code knows the controls: the riding school and the trainings, which stop the
    // game until a card is answered, are done.
    state::set(keys::TutorialRace_level1, 1);
    state::set(keys::TutorialRace, 1);
    state::set(keys::TutorialBrake, 1);
    game_.engine().loadSceneNow(sceneflow::freeRideScene(level));
    start_ = game_.engine().time().time;
}

namespace {
// Where a race's riding buttons and a flip race's information panel sit on the level canvas.
constexpr const char* kRidingButtons = "Throttle";
constexpr const char* kFlipInfoClose = "FlipInformationPanel/Card/Ok";
// The challenge's objective panel: its Go starts the three-two-one, whose last figure is GO!.
constexpr const char* kObjectiveGo = "Contract/Card/Go";
constexpr const char* kIntroGo = "Go321/Go";
constexpr double kIntroLimit = 6.0;
// A player reads the flip race's information before closing it.
constexpr double kReadFlipInfo = 0.5;
constexpr double kRaceStartLimit = 20.0;
}  // namespace

HeadlessRide::HeadlessRide(GameRuntime& game, Race race, Hands hands) : game_(game), hands_(hands) {
    rideOnBike(race.bike);
    startLevel(game_.engine(), GameMode::Race, race.race);
    start_ = game_.engine().time().time;
    if (waitUntilShown(kFlipInfoClose, 3.0)) {
        presses_.push_back(InputEvent::atShown(kFlipInfoClose));
        const double shownAt = game_.engine().time().time;
        while (game_.engine().time().time - shownAt < kReadFlipInfo - 1e-9) game_.engine().frame(1.0 / 60.0);
        InputEvent close{kReadFlipInfo, true, kFlipInfoClose};
        close.click = true;
        OnScreenPresser(game_.engine(), game_.ui(), "race start").apply(close);
        presses_.push_back(close);
    }
    if (waitUntilShown(kRidingButtons, kRaceStartLimit))
        presses_.push_back(InputEvent::atShown(kRidingButtons));
    start_ = game_.engine().time().time;
}

HeadlessRide::HeadlessRide(GameRuntime& game, Challenge challenge, Hands hands) : game_(game), hands_(hands) {
    rideOnBike(challenge.bike);
    startLevel(game_.engine(), GameMode::Challenge, challenge.challenge);
    // The objective panel stops the game, and a script's clock with it: its Go is pressed the
    // moment it shows.
    if (waitUntilShown(kObjectiveGo, 3.0)) {
        presses_.push_back(InputEvent::atShown(kObjectiveGo));
        InputEvent go{0.0, true, kObjectiveGo};
        go.click = true;
        OnScreenPresser(game_.engine(), game_.ui(), "challenge start").apply(go);
        presses_.push_back(go);
        // The three-two-one hides the riding buttons as it starts; they show again after it.
        game_.engine().frame(1.0 / 60.0);
    }
    // The riding buttons may still be up while the three-two-one begins (it hides them for its
    // run): the ride waits for the intro's GO! before it waits for the buttons.
    if (waitUntilShown(kIntroGo, kIntroLimit)) presses_.push_back(InputEvent::atShown(kIntroGo));
    if (waitUntilShown(kRidingButtons, kRaceStartLimit))
        presses_.push_back(InputEvent::atShown(kRidingButtons));
    start_ = game_.engine().time().time;
}

bool HeadlessRide::waitUntilShown(const std::string& path, double limit) {
    for (int frame = 0; !game_.ui().isShown(path); ++frame) {
        if (frame > limit * 60.0) return false;
        game_.engine().frame(1.0 / 60.0);
    }
    return true;
}

double HeadlessRide::time() const {
    return game_.engine().time().time - start_;
}

BikeView HeadlessRide::view() const {
    BikeView v;
    v.t = time();
    v.crashed = Motorcycle_Controller::crash;
    v.finished = BodyTrigger::finish;
    v.outOfTime = level::isChallenge() && GameManager::currentTimer <= 0.0f;
    if (auto gm = GameManager::instance.get()) {
        v.frontFlips = gm->front_flips;
        v.backFlips = gm->back_flips;
    }
    Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
    if (!mc || !mc->body) return v;
    v.spawned = true;
    const float theta = mc->bodyPitch();
    v.pitch = theta > 180.0f ? theta - 360.0f : theta;
    v.position = mc->body->transform().position();
    v.velocity = mc->body->velocity();
    v.frontDown = mc->_is_front_wheel_on_ground;
    v.rearDown = mc->_is_rear_wheel_on_ground;
    v.inAir = mc->inAir;
    return v;
}

void HeadlessRide::set(bool& held, bool want, const char* button, double t) {
    if (held == want) return;
    held = want;
    InputEvent e{t, want, button};
    if (hands_ == Hands::Buttons) pressOnScreen(game_.ui(), e, t, warnedButtons_);
    presses_.push_back(e);
}

void HeadlessRide::frame(const RiderControls& c) {
    // Times go down to the millisecond below the frame's time, so a replayed script presses in the
    // very frame the ride did.
    const double t = std::floor(time() * 1000.0) / 1000.0;
    set(held_.throttle, c.throttle, "Throttle", t);
    set(held_.brake, c.brake, "Brake", t);
    set(held_.back, c.back, "LeanBack", t);
    set(held_.forward, c.forward, "LeanForward", t);
    if (hands_ == Hands::BikeControls) {
        if (Motorcycle_Controller* mc = Motorcycle_Controller::instance.get()) {
            mc->externalControls = true;
            mc->controls.throttle = held_.throttle;
            mc->controls.brake = held_.brake;
            mc->controls.leanBack = held_.back;
            mc->controls.leanForward = held_.forward;
        }
    }
    game_.engine().frame(1.0 / 60.0);
}

std::string scriptText(const std::vector<InputEvent>& presses, const std::vector<std::string>& header) {
    std::string out;
    for (const std::string& line : header) out += "# " + line + "\n";
    for (const InputEvent& e : presses) out += formatInputEvent(e) + "\n";
    return out;
}

}  // namespace rf

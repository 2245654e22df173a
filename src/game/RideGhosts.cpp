/*
 * Follows one level at a time, from its load to its unload. Button presses reach a shared capture
 * through a UI observer, physics steps add poses to the track and move the ghost, and the first
 * rendered frame after the finish turns both into a kept recording. The flags riding_, finished_
 * and recordable_ steer this: the ride is set up lazily on the first step that finds a controller
 * and a game manager, and unloading the scene clears them for the next level.
 */
#include "game/RideGhosts.h"

#include "game/InputScript.h"
#include "game/ScriptedPresses.h"
#include "ghost/ContentHash.h"
#include "ghost/RigBodies.h"
#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/text/Format.h"
#include "platform/ui/UiSystem.h"
#include "riding/BodyTrigger.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingLevel.h"
#include "state/RideKeys.h"
#include "state/SharedStatics.h"

namespace rf {

struct RideGhosts::Capture {
    InputRecorder presses;
    double loadedAt = -1.0;  // a load the presses have not marked yet
};

namespace {
// Seconds of physics steps a recording holds at most (the level clock's own limit is far below).
constexpr int kMaxSteps = 50 * 60 * 30;

// As PressRecorder: the press is timed from the start of the frame it reached the button in.
double madeAt(const Engine& engine) {
    // With the clock at 10.00 s and a frame of 0.02 s, the press is noted at 9.98 s.
    const TimeState& t = engine.time();
    return t.time - t.frameDelta;
}
}  // namespace

// A key the store does not hold is noted as 0, so a replay writes an explicit 0 for it.
std::vector<std::pair<std::string, int>> rideStartState() {
    std::vector<std::pair<std::string, int>> state;
    for (std::string_view key : keys::kRideStartKeys) state.emplace_back(key, Store::getInt(key, 0));
    return state;
}

// Joins the names of the active children with commas, handles before exhausts. A rig without one
// of the groups adds nothing for it.
std::string bikePartsOf(GameObject& rig) {
    std::string parts;
    for (const char* group : {"Body/Handles", "Body/Exhausts"}) {
        Transform* holder = rig.transform().find(group);
        if (!holder) continue;
        for (size_t i = 0; i < holder->childCount(); ++i) {
            GameObject& part = holder->child(i).gameObject();
            if (part.activeSelf()) parts += (parts.empty() ? "" : ",") + part.name;
        }
    }
    return parts;
}

RideGhosts::RideGhosts(Engine& engine, UiSystem& ui, const ContentLibrary& content,
                       std::filesystem::path folder)
    : engine_(engine), content_(content), folder_(std::move(folder)), capture_(std::make_shared<Capture>()) {
    // The scene is already loaded when this is built, so its load time and start state are taken
    // here; later levels get theirs in sceneUnloaded.
    capture_->loadedAt = engine.time().time;
    startState_ = rideStartState();
    // The observer holds the capture weakly: once this object is gone the lock fails and presses
    // are ignored. The engine is captured by reference and has to outlive the observer.
    std::weak_ptr<Capture> weak = capture_;
    ui.addPressObserver([&engine, weak](const GameObject& button, bool pressed) {
        auto capture = weak.lock();
        if (!capture) return;
        // The load is marked only when its first press arrives, and before that press is recorded,
        // so a load without presses leaves no mark.
        if (capture->loadedAt >= 0) {
            capture->presses.sceneLoaded(engine.activeSceneIndex(), capture->loadedAt);
            capture->loadedAt = -1.0;
        }
        capture->presses.record(madeAt(engine), pressed, scriptTargetFor(engine, button));
    });
}

// The capture's contents are replaced but not the shared object itself, as the observer's weak
// pointer must go on finding it. The start state is read now, before the next ride can change the
// progress it depends on.
void RideGhosts::sceneUnloaded() {
    ghost_.reset();
    riding_ = finished_ = recordable_ = false;
    track_ = ghost::PoseTrack();
    step_ = 0;
    *capture_ = Capture{};
    capture_->loadedAt = engine_.time().time;
    startState_ = rideStartState();
}

// Fixes the mode, level, bike and content hash of the ride, which noteFinish uses later, and
// decides whether it is recorded and whether a ghost comes along.
void RideGhosts::startRide() {
    riding_ = true;
    mode_ = levels::runningMode();
    level_ = levels::runningLevelInMode();
    bike_ = shared::MenuManager::CurrentBike;
    // riding_ false with finished_ true marks a scene to be left alone: without a ghost, fixedStep
    // returns at once until the scene is unloaded.
    if (mode_ == GameMode::Race || level_ < 1 || !rides::switchedOn()) {
        riding_ = false;
        finished_ = true;  // nothing to do in this scene
        return;
    }
    Motorcycle_Controller& mc = *Motorcycle_Controller::instance;
    const auto bodies = ghost::rigBodies(mc.gameObject());
    track_ = ghost::PoseTrack(static_cast<int>(bodies.size()));
    contentHash_ = ghost::rideContentHash(content_, mode_, level_, bike_);
    const bool fromStart = !shared::GameManager::isRespawn;
    // A rig without bodies rules out a recording, but a ghost is still looked for below.
    recordable_ = fromStart && !folder_.empty() && !bodies.empty();
    if (!fromStart || folder_.empty()) return;
    if (auto best = ghost::fastestRecording(folder_, mode_, level_, contentHash_))
        ghost_ = std::make_unique<ghost::GhostRider>(mc.gameObject(), std::move(best->poses));
}

void RideGhosts::fixedStep(double) {
    // After the finish the steps go on only for a ghost that may still be riding.
    if (finished_ && !ghost_) return;
    guardedStep("following the ride", [&] { followRide(); });
}

void RideGhosts::render() {
    // noteFinish sets finished_, so the finish is handled once although its flag stays readable in
    // later frames.
    if (riding_ && !finished_ && BodyTrigger::finish) guardedStep("keeping the ride", [&] { noteFinish(); });
}

// Nothing of recordings or ghosts may stop the game: a failure is logged and the rest of this
// level rides without them.
void RideGhosts::guardedStep(const char* what, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        log::warn(text::concat("rides and ghosts: ", what, " failed (", e.what(), "); off for this level"));
        ghost_.reset();
        riding_ = recordable_ = false;
        finished_ = true;
    }
}

void RideGhosts::followRide() {
    Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
    // Until both exist the step is not counted, so step 0 is the first one of the ride proper.
    if (!mc || !GameManager::instance) return;
    if (!riding_ && !finished_) {
        startRide();
        if (!riding_) return;
    }
    // The track ends with the step that reached the finish, as a replay's does.
    if (recordable_ && !finished_ && !BodyTrigger::finish) {
        const auto bodies = ghost::rigBodies(mc->gameObject());
        // A track has a fixed number of bodies per step, so a rig that gains or loses one ends the
        // recording, as does reaching 90000 steps (50 * 60 * 30). The ghost rides on either way.
        if (static_cast<int>(bodies.size()) != track_.bodies() || track_.steps() >= kMaxSteps)
            recordable_ = false;
        else
            track_.add(ghost::posesOf(bodies));
    }
    if (ghost_) {
        // step_ rises by one for each followed step, the same pace at which poses are added, so
        // the ghost's step n is shown beside the player's step n.
        ghost_->showStep(step_);
        if (GameObject* finish = riding::levelCompleteObject(); finish && ghost_->body() && mc->body) {
            const Vec3 goal = finish->transform().position();
            hud_.showProgress(glm::distance(ghost_->body()->transform().position(), goal),
                              glm::distance(mc->body->transform().position(), goal));
        }
    }
    ++step_;
}

// finished_ is set before anything can fail or return early, so a finish is never handled twice.
void RideGhosts::noteFinish() {
    finished_ = true;
    GameManager* gm = GameManager::instance.get();
    Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
    if (!gm || !mc) return;
    const float time = GameManager::currentTimer;
    // The old best has to be read before notePersonalBest, which may replace it; the note on
    // screen compares the two.
    const auto before = rides::personalBest(mode_, level_);
    const bool newBest = rides::notePersonalBest(mode_, level_, time, gm->front_flips + gm->back_flips);
    hud_.showCompletionNote(newBest, before ? std::optional<float>(before->time) : std::nullopt, time);
    if (!recordable_) return;
    ghost::RideRecording ride;
    ride.mode = mode_;
    ride.level = level_;
    ride.bike = bike_;
    ride.parts = bikePartsOf(mc->gameObject());
    ride.gameVersion = shared::versionCode();
    ride.contentHash = contentHash_;
    ride.finishTime = time;
    ride.frontFlips = gm->front_flips;
    ride.backFlips = gm->back_flips;
    ride.presses = capture_->presses.text();
    ride.startState = startState_;
    // Moving the track out is fine here, because followRide adds no more poses once finished_ is
    // set.
    ride.poses = std::move(track_);
    lastKept_ = ghost::keepFinishedRide(folder_, ride);
    if (!lastKept_->error.empty()) log::warn("the ride is not kept: " + lastKept_->error);
}

}  // namespace rf

#include "game/RideWatch.h"

#include "ai/Motorcycle_Controller_AI.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "riding/BodyTrigger.h"
#include "riding/Checkpoint.h"
#include "riding/Motorcycle_Controller.h"

namespace rf {

RideWatch::RideWatch(Engine& engine, int level, double maxSeconds, double settleSeconds)
    : engine_(engine),
      start_(engine.time().time),
      maxSeconds_(maxSeconds),
      settleSeconds_(settleSeconds),
      lastTime_(start_) {
    out_.level = level;
    out_.mode = levels::modeOf(shared::MenuManager::CurrentLevel);
    out_.bike = shared::MenuManager::CurrentBike;
}

double RideWatch::seconds() const {
    return engine_.time().time - start_;
}

bool RideWatch::over() const {
    if (engine_.quitRequested() || seconds() + frozenFrames_ / 60.0 >= maxSeconds_) return true;
    return endAt_ >= 0 && engine_.time().time >= endAt_;
}

void RideWatch::afterFrame() {
    if (engine_.time().time == lastTime_) ++frozenFrames_;
    lastTime_ = engine_.time().time;
    if (Motorcycle_Controller::instance) started_ = true;
    // The opponent's finish: its controller stops taking the throttle when it crosses the line.
    // The level clock stops at the player's finish, so a later one is timed on from there.
    if (out_.mode == GameMode::Race && out_.opponentTime < 0.0f && Motorcycle_Controller_AI::instance &&
        !Motorcycle_Controller_AI::isControllable)
        out_.opponentTime = endAt_ >= 0 && out_.result == RideOutcome::Result::Finished
                                ? out_.time + static_cast<float>(seconds() - out_.seconds)
                                : GameManager::currentTimer;
    if (endAt_ >= 0 || !started_) return;
    if (BodyTrigger::finish)
        out_.result = RideOutcome::Result::Finished;
    else if (Motorcycle_Controller::crash)
        out_.result = RideOutcome::Result::Crashed;
    else if (out_.mode == GameMode::Challenge && GameManager::currentTimer <= 0.0f)
        out_.result = RideOutcome::Result::TimedOut;  // the challenge clock ran out
    else
        return;
    endAt_ = engine_.time().time + settleSeconds_;
    out_.time = GameManager::currentTimer;
    out_.seconds = seconds();
    if (auto gm = GameManager::instance.get()) {
        out_.frontFlips = gm->front_flips;
        out_.backFlips = gm->back_flips;
        // The finish rule shows the race's result at once: won, or lost (second over the line,
        // flips not done, a bike below the race's requirement).
        out_.raceWon = out_.mode == GameMode::Race && out_.result == RideOutcome::Result::Finished &&
                       gm->Race_Won && gm->Race_Won->activeInHierarchy();
    }
    out_.checkpoints = Checkpoint::lastCheckPoint;
}

RideOutcome RideWatch::outcome() const {
    RideOutcome out = out_;
    if (out.result == RideOutcome::Result::TimedOut) {
        out.time = GameManager::currentTimer;
        out.seconds = seconds();
        out.checkpoints = Checkpoint::lastCheckPoint;
    }
    if (out.result == RideOutcome::Result::Finished && out.mode != GameMode::Race)
        out.stars = GameManager::star;
    out.coins = Store::getInt("Coins");
    out.progress = Store::getInt("Levels");
    out.raceProgress = Store::getInt("LevelsThirdMode");
    return out;
}

}  // namespace rf

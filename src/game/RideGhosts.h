#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ghost/GhostHud.h"
#include "ghost/GhostRider.h"
#include "ghost/RideFiles.h"
#include "platform/core/Engine.h"

namespace rf {

class ContentLibrary;
class UiSystem;
class InputRecorder;

// Records every free-ride and challenge ride as it is played, keeps the finished ones in the rides
// folder (the best and the last of each level), sends the fastest recording of the level along as
// a ghost and notes personal bests. Does nothing while the player has switched it off
// (keys::RideGhosts) or there is no rides folder.
//
// A ride counts from the level's load to the finish. A ride that started at a checkpoint (a
// respawn) is not recorded, as it cannot be played again from the start, and shows no ghost;
// its finish still counts as a personal best.
class RideGhosts : public EngineSystem {
  public:
    RideGhosts(Engine& engine, UiSystem& ui, const ContentLibrary& content,
               std::filesystem::path ridesFolder);

    void fixedStep(double dt) override;
    void render() override;
    void sceneUnloaded() override;

    // What keeping the last finished ride did (tests read it).
    const std::optional<ghost::KeptRide>& lastKept() const { return lastKept_; }
    // The ghost riding in the running level, or nullptr.
    const ghost::GhostRider* ghost() const { return ghost_.get(); }

  private:
    struct Capture;  // the presses of this level's ride, shared with the UI's observer
    void startRide();
    void followRide();
    void noteFinish();
    void guardedStep(const char* what, const std::function<void()>& step);

    Engine& engine_;
    const ContentLibrary& content_;
    std::filesystem::path folder_;
    std::shared_ptr<Capture> capture_;
    std::vector<std::pair<std::string, int>> startState_;
    bool riding_ = false;
    bool finished_ = false;
    bool recordable_ = false;
    GameMode mode_ = GameMode::FreeRide;
    int level_ = 0;
    int bike_ = 0;
    uint64_t contentHash_ = 0;
    ghost::PoseTrack track_;
    std::unique_ptr<ghost::GhostRider> ghost_;
    ghost::GhostHud hud_;
    int step_ = 0;
    std::optional<ghost::KeptRide> lastKept_;
};

// The values of keys::kRideStartKeys now.
std::vector<std::pair<std::string, int>> rideStartState();

// The parts the bike wears, as a recording keeps them: the shown variant of each part group.
std::string bikePartsOf(GameObject& rig);

}  // namespace rf

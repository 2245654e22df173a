#pragma once
#include <memory>
#include <vector>

#include "ghost/PoseTrack.h"
#include "platform/core/Ref.h"

namespace rf {
class GameObject;
}

namespace rf::ghost {

// A see-through copy of the player's bike and rider that rides a pose track: one object per rigid
// body of the rig, holding copies of the meshes that body carries, drawn with translucent
// materials (or its own, for a replay). It has no colliders and no rigid bodies, so nothing of it reaches the
// physics.
class GhostRider {
  public:
    enum class Look { Ghost, Solid };  // see-through and pale, or as the bike itself looks (replays)
    // Copies the looks of `rig` (the player's bike) as it stands now.
    GhostRider(GameObject& rig, PoseTrack track, Look look = Look::Ghost);
    ~GhostRider();
    GhostRider(const GhostRider&) = delete;
    GhostRider& operator=(const GhostRider&) = delete;

    // Stands the ghost where the track was after `step` physics steps (fractions blend between
    // two steps); past the end it stays at the finish.
    void showStep(double step);
    void setShown(bool shown);
    bool shown() const;
    // The main body (the first of the track), or nullptr once the scene that held it is gone.
    GameObject* body() const;
    const PoseTrack& track() const { return track_; }

  private:
    PoseTrack track_;
    Ref<GameObject> root_;
    std::vector<Ref<GameObject>> parts_;  // one per body of the track
};

}  // namespace rf::ghost

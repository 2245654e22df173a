#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rf::ghost {

// Where one rigid body of the bike and its rider stood after a physics step.
struct BodyPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

// The poses of a rig's bodies after every physics step of a ride (0.02 s apart), in the order the
// rig lists its bodies. Stored quantised (2 mm, 1/4096 of a unit quaternion's component) as
// deltas from the step before, deflated: a two-minute ride of a six-body rig is a few tens of KB.
class PoseTrack {
  public:
    PoseTrack() = default;
    explicit PoseTrack(int bodies) : bodies_(bodies) {}

    int bodies() const { return bodies_; }
    int steps() const { return bodies_ > 0 ? static_cast<int>(poses_.size()) / bodies_ : 0; }
    bool empty() const { return steps() == 0; }
    // One step: exactly `bodies()` poses.
    void add(const std::vector<BodyPose>& step);
    // Body `body` after step `step` (0 = the first step); the last step past the end.
    const BodyPose& at(int step, int body) const;

    std::string encode() const;
    // Nullopt, with `error` set, for data that is cut short, inflates past `maxSteps` steps or
    // does not describe `bodies` bodies.
    static std::optional<PoseTrack> decode(const std::string& bytes, int bodies, int steps,
                                           std::string& error);

    // The track as it reads back after encode(): what a ghost of this ride shows.
    PoseTrack quantised() const;

  private:
    int bodies_ = 0;
    std::vector<BodyPose> poses_;
};

}  // namespace rf::ghost

#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "platform/core/Math.h"

namespace rf {

class Engine;
class GameObject;

// The world matrices of the scene's objects at the end of the last two game frames, so a
// picture drawn between game frames can show every object (and camera) part way between them.
//
//   history.note(engine);                      // at the end of each game frame
//   Mat4 shown = history.blend(object, world, t);  // when drawing, t in [0, 1]
class PoseHistory {
  public:
    using PoseHook = std::function<bool(const GameObject& object, Mat4& world)>;

    // Keeps the poses of the game frame that just ended; the ones before become the previous.
    void note(const Engine& engine, const PoseHook& hook = {});
    // The pose `t` of the way from the previous game frame's pose to `world` (the latest one).
    // Objects new in the latest frame, and ones that jumped (a respawn, a camera cut), show
    // `world` as it is.
    Mat4 blend(const GameObject& object, const Mat4& world, float t) const;
    // Forgets everything (a scene load).
    void clear();
    size_t size() const { return latest_.size(); }

  private:
    struct Pose {
        uint64_t id;  // the object's instance id: a new object at a freed address is not the old one
        Mat4 world;
    };
    using Poses = std::unordered_map<const GameObject*, Pose>;
    void visit(const GameObject& object, const Mat4& parentWorld, const PoseHook& hook);

    Poses previous_;
    Poses latest_;
};

// The pose t of the way from a to b: positions and scales linearly, rotations along the shorter
// arc. Matrices that are not rotation and scale (a mirror, a zero scale) give b.
Mat4 blendWorld(const Mat4& a, const Mat4& b, float t);

}  // namespace rf

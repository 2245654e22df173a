#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

// Shakes the object it sits on (the rendering camera) by adding smooth noise to its local
// position and rotation. Each shake fades in, then straight out again; concurrent shakes add up.
// The offset is laid over whatever pose others give the object and is removed exactly once the
// last shake has faded, or at once when the shaker is switched off.
class CameraShaker : public Component {
  public:
    CameraShaker();
    ~CameraShaker() override;
    static void describe(TypeBuilder<CameraShaker>& t);
    using Component::describe;

    // Offset per unit of magnitude: metres along each local axis, degrees about each axis.
    Vec3 positionInfluence{0.15f, 0.15f, 0.15f};
    Vec3 rotationInfluence{1.0f, 1.0f, 1.0f};

    // magnitude: strength; roughness: how fast the noise moves; times in seconds. Bad values
    // (negative, NaN) are ignored with a warning.
    void shakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    size_t shakeCount() const { return shakes_.size(); }
    const Vec3& positionOffset() const { return positionOffset_; }
    const Vec3& rotationOffset() const { return rotationOffset_; }  // Euler degrees

    // One step of `dt` scaled seconds (the AnimationSystem calls this each frame).
    void step(float dt);

    // The first active, enabled shaker of the current engine, or nullptr.
    static CameraShaker* current();

    void OnDisable() override;

  private:
    struct Shake {
        float magnitude, roughness, fadeIn, fadeOut;
        float fade;
        bool fadingIn;
        float tick;
        uint32_t seed;
    };
    void apply();
    void removeOffset();

    std::vector<Shake> shakes_;
    Vec3 positionOffset_{0, 0, 0};
    Vec3 rotationOffset_{0, 0, 0};
    uint32_t nextSeed_ = 1;
    // The pose without the offset, and what was last written, to notice writes by others.
    bool applied_ = false;
    Vec3 basePosition_{0, 0, 0};
    Quat baseRotation_{1, 0, 0, 0};
    Vec3 writtenPosition_{0, 0, 0};
    Quat writtenRotation_{1, 0, 0, 0};
};

}  // namespace rf

/*
 * Remembers where each active object stood in the last two game frames and blends between them.
 * note() turns the latest map into the previous one and refills the latest by walking the object
 * tree; blend() looks an object up in the previous map and passes both matrices to blendWorld(),
 * which interpolates or, for a jump, gives the newer matrix.
 */
#include "platform/render/PoseHistory.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"

namespace rf {

namespace {
// Farther than this in one game frame (over 600 m/s) is a jump, not a motion.
constexpr float kJumpDistance = 10.0f;
// Turning more than this in one game frame is a cut too: cos of half of 90 degrees.
constexpr float kJumpHalfAngleCos = 0.7071f;

Mat4 localMatrix(const Transform& t) {
    return glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Mat4(1.0f), t.localScale());
}

// Splits a rotation-and-scale matrix; false for anything else.
bool split(const Mat4& m, Vec3& position, Quat& rotation, Vec3& scale) {
    glm::mat3 basis(m);
    scale = Vec3(glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2]));
    // Written as a negated test so that a NaN scale fails too. A negative determinant means a
    // mirrored basis, which no quaternion can express.
    if (!(scale.x > 1e-6f && scale.y > 1e-6f && scale.z > 1e-6f) || glm::determinant(basis) <= 0.0f)
        return false;
    basis[0] /= scale.x;
    basis[1] /= scale.y;
    basis[2] /= scale.z;
    rotation = glm::normalize(glm::quat_cast(basis));
    position = Vec3(m[3]);
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
           std::isfinite(rotation.w);
}
}  // namespace

Mat4 blendWorld(const Mat4& a, const Mat4& b, float t) {
    if (t >= 1.0f || a == b) return b;
    Vec3 pa, pb, sa, sb;
    Quat ra, rb;
    if (!split(a, pa, ra, sa) || !split(b, pb, rb, sb)) return b;
    // The dot product of two unit quaternions is the cosine of half the angle between them, up to
    // sign. A 60 degree turn gives 0.866 and is blended; 120 degrees gives 0.5 and counts as a
    // cut.
    const float turn = std::fabs(glm::dot(ra, rb));
    if (glm::length(pb - pa) > kJumpDistance || turn < kJumpHalfAngleCos) return b;
    t = std::max(0.0f, t);
    // A quaternion and its negative are the same rotation, so flipping rb changes only which way
    // round the blend goes.
    const Quat r = glm::slerp(ra, glm::dot(ra, rb) < 0.0f ? -rb : rb, t);
    return glm::translate(Mat4(1.0f), glm::mix(pa, pb, t)) * glm::mat4_cast(r) *
           glm::scale(Mat4(1.0f), glm::mix(sa, sb, t));
}

void PoseHistory::note(const Engine& engine, const PoseHook& hook) {
    previous_.swap(latest_);
    latest_.clear();
    for (const auto& root : engine.roots())
        if (root) visit(*root, Mat4(1.0f), hook);
}

void PoseHistory::visit(const GameObject& object, const Mat4& parentWorld, const PoseHook& hook) {
    // An inactive object hides its whole subtree. None of it is stored, so it counts as new when
    // it is switched on again.
    if (!object.activeSelf()) return;
    Mat4 world = parentWorld * localMatrix(object.transform());
    // The hook may rewrite `world`, so it has to run before the pose is stored and passed on to
    // the children.
    if (hook) hook(object, world);
    latest_[&object] = {object.instanceId(), world};
    for (const auto& child : object.transform().children())
        if (child) visit(*child, world, hook);
}

Mat4 PoseHistory::blend(const GameObject& object, const Mat4& world, float t) const {
    auto it = previous_.find(&object);
    if (it == previous_.end() || it->second.id != object.instanceId()) return world;
    return blendWorld(it->second.world, world, t);
}

void PoseHistory::clear() {
    previous_.clear();
    latest_.clear();
}

}  // namespace rf

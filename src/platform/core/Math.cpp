/*
 * Implements scalar, colour and rotation helpers; angles go in and out in degrees and are
 * converted to radians just around the trigonometric calls. The interpolators other than
 * lerpUnclamped pass t through clamp01, so they stop at their end values. euler and eulerAngles
 * are a pair: the matrix entries read back rely on the order composed in euler, so a change to one
 * needs a matching change in the other.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace rf::math {

float clamp01(float v) {
    if (v < 0.0f) return 0.0f;
    if (v > 1.0f) return 1.0f;
    return v;
}
float clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float repeat(float t, float length) {
    // floor makes negatives wrap upward: repeat(-30, 360) is -30 + 360 = 330. The clamp catches
    // rounding that lands just outside the range.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float lerpAngle(float a, float b, float t) {
    // From 350 to 10 the difference -340 wraps to 20, so t = 0.5 gives 360. A wrapped difference
    // of 270 becomes -90.
    float d = repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return a + d * clamp01(t);
}
float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
float roundHalfEven(float v) {
    return std::nearbyint(v);
}  // default rounding mode is to-nearest-even
int roundToInt(float v) {
    return static_cast<int>(roundHalfEven(v));
}
Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}
Color lerp(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat euler(float x, float y, float z) {
    return angleAxis(y, {0, 1, 0}) * angleAxis(x, {1, 0, 0}) * angleAxis(z, {0, 0, 1});
}

namespace {
float wrapDegrees(float d) {
    if (d < -0.0057296f) d += 360.0f;
    if (d > 359.99427f) d -= 360.0f;
    return d;
}
}  // namespace

Vec3 eulerAngles(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    auto at = [&](int row, int col) { return m[col][row]; };
    // For this rotation order row 1, column 2 holds -sin x. The entries read in the else branch
    // carry a factor cos x, which cancels in atan2 but vanishes near 90 degrees.
    float sx = -at(1, 2);
    float x, y, z;
    if (sx >= 0.99999f || sx <= -0.99999f) {
        // Gimbal: x at +-90 degrees, put all remaining turn into y.
        x = std::asin(clamp(sx, -1.0f, 1.0f));
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    } else {
        x = std::asin(sx);
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    }
    return {wrapDegrees(x * kRad2Deg), wrapDegrees(y * kRad2Deg), wrapDegrees(z * kRad2Deg)};
}

Quat quatLerp(const Quat& a, const Quat& bIn, float t) {
    t = clamp01(t);
    Quat b = bIn;
    // b and -b are the same rotation; a negative dot product means the blend would take the longer
    // way, so b is flipped.
    if (glm::dot(a, b) < 0.0f) b = -b;
    Quat r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return glm::normalize(r);
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) x = glm::cross(Vec3(0, 0, 1), z);  // forward parallel to up
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace rf::math

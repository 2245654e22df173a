#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// Math helpers with the exact semantics the game logic was tuned against.
namespace math {
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

float clamp01(float v);  // NaN passes through
float clamp(float v, float lo, float hi);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
float repeat(float t, float length);
float lerpAngle(float a, float b, float t);  // result not wrapped
float sign(float v);                         // 1 for v >= 0, including -0
float roundHalfEven(float v);
int roundToInt(float v);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
Color lerp(const Color& a, const Color& b, float t);

// Euler angles in degrees, composed as R_y(y) * R_x(x) * R_z(z).
Quat euler(float x, float y, float z);
inline Quat euler(const Vec3& e) {
    return euler(e.x, e.y, e.z);
}
// Reads the angles back, each in [-0.0057296, 359.99427] as the engine reports them.
Vec3 eulerAngles(const Quat& q);
// Componentwise lerp toward the shorter way, then normalised; t clamped.
Quat quatLerp(const Quat& a, const Quat& b, float t);
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation whose z axis points along forward and whose y axis is as close to up as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
}  // namespace math
}  // namespace rf

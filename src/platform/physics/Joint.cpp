/*
 * Holds the settings of the joint components, cleans incoming values and passes them to the
 * physics world. Enabling a joint hands it to the PhysicsWorld of its engine; while world_ is null
 * the setters only store, and after that they pass each change on as well. Each joint type
 * overrides fillSpec to copy its own fields into a JointSpec. Content comes in through describe,
 * which binds JSON keys either to those setters or to reader functions that write the member
 * directly.
 */
#include "platform/physics/Joint.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/sim/Simulation.h"

namespace rf {

namespace {
// One test covers all three components, since a NaN or infinity in any of them carries into the
// sum; opposite infinities add up to NaN, which is rejected too.
bool finite(const Vec3& v) {
    return std::isfinite(v.x + v.y + v.z);
}
// Infinity passes unchanged and means the joint does not break. NaN needs its own test because v <
// 0 is false for it. A bad value falls back to infinity, so -5 gives an unbreakable joint, not one
// that breaks at once.
float threshold(float v) {
    if (std::isnan(v) || v < 0.0f) {
        log::error("physics: a joint's break force and torque must be >= 0");
        return kInfinity;
    }
    return v;
}
float degrees(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

physics::JointMotion motion(ConfigurableJointMotion m) {
    switch (m) {
        case ConfigurableJointMotion::Locked:
            return physics::JointMotion::Locked;
        case ConfigurableJointMotion::Limited:
            return physics::JointMotion::Limited;
        case ConfigurableJointMotion::Free:
            return physics::JointMotion::Free;
    }
    // Reached only when m holds a number outside the three enumerators, through a cast for
    // instance; such an axis is left unconstrained.
    return physics::JointMotion::Free;
}
physics::LinearDrive linearDrive(const JointDrive& d) {
    return {d.positionSpring, d.positionDamper, d.maximumForce};
}
// Repairs drives set from code: spring and damper must be finite and non-negative or become 0,
// while an infinite maximumForce is kept. Spring -5, damper 2 and infinite force come out as 0, 2
// and infinite.
JointDrive checkedDrive(const JointDrive& d) {
    JointDrive c = d;
    if (!std::isfinite(c.positionSpring) || c.positionSpring < 0) c.positionSpring = 0;
    if (!std::isfinite(c.positionDamper) || c.positionDamper < 0) c.positionDamper = 0;
    if (std::isnan(c.maximumForce) || c.maximumForce < 0) c.maximumForce = 0;
    return c;
}

// Fields shared by both joint types, through the public accessors.
template <class T>
void describeJoint(TypeBuilder<T>& t) {
    // connectedBodyRef is bound because connectedBody returns a raw pointer while the setter takes
    // a Ref. The casts turn pointers to Joint members into pointers to members of T, the class
    // being described.
    t.property("connectedBody", static_cast<Ref<Rigidbody> (T::*)() const>(&Joint::connectedBodyRef),
               static_cast<void (T::*)(Ref<Rigidbody>)>(&Joint::setConnectedBody));
    t.property("anchor", static_cast<Vec3 (T::*)() const>(&Joint::anchor),
               static_cast<void (T::*)(Vec3)>(&Joint::setAnchor));
    t.property("axis", static_cast<Vec3 (T::*)() const>(&Joint::axis),
               static_cast<void (T::*)(Vec3)>(&Joint::setAxis));
    t.property("breakForce", static_cast<float (T::*)() const>(&Joint::breakForce),
               static_cast<void (T::*)(float)>(&Joint::setBreakForce));
    t.property("breakTorque", static_cast<float (T::*)() const>(&Joint::breakTorque),
               static_cast<void (T::*)(float)>(&Joint::setBreakTorque));
    t.property("enableCollision", static_cast<bool (T::*)() const>(&Joint::enableCollision),
               static_cast<void (T::*)(bool)>(&Joint::setEnableCollision));
}

ConfigurableJointMotion readMotion(const nlohmann::json& j) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "Locked") return ConfigurableJointMotion::Locked;
        if (s == "Limited") return ConfigurableJointMotion::Limited;
        if (s == "Free") return ConfigurableJointMotion::Free;
    }
    throw std::invalid_argument("expected \"Locked\", \"Limited\" or \"Free\"");
}

float readNumber(const nlohmann::json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw std::invalid_argument(std::string(key) + ": expected a number");
    return j[key].get<float>();
}

// Content is held to a stricter rule than code: a negative spring throws here, where checkedDrive
// would turn it into 0. Unknown keys throw as well, so a misspelt one cannot pass as a silent
// default.
JointDrive readDrive(const nlohmann::json& j) {
    if (!j.is_object())
        throw std::invalid_argument(
            "expected {\"positionSpring\": …, \"positionDamper\": …, \"maximumForce\": …}");
    for (auto& [key, value] : j.items())
        if (key != "positionSpring" && key != "positionDamper" && key != "maximumForce")
            throw std::invalid_argument("unknown drive field '" + key + "'");
    JointDrive d;
    d.positionSpring = readNumber(j, "positionSpring", 0.0f);
    d.positionDamper = readNumber(j, "positionDamper", 0.0f);
    // When the key is absent, maximumForce keeps the infinity from JointDrive, so
    // {"positionSpring": 100} yields spring 100, damper 0 and no force cap.
    if (j.contains("maximumForce")) d.maximumForce = physics_content::readLimit(j["maximumForce"]);
    if (d.positionSpring < 0 || d.positionDamper < 0)
        throw std::invalid_argument("spring and damper must be >= 0");
    return d;
}
}  // namespace

Joint::~Joint() = default;

void Joint::OnEnable() {
    if (hasOwner() && gameObject().engine()) PhysicsWorld::of(*gameObject().engine()).jointEnabled(*this);
}
void Joint::OnDisable() {
    if (world_) world_->jointDisabled(*this);
}
void Joint::OnDestroy() {
    if (world_) world_->jointDisabled(*this);
}

// Used for settings that leave the joint's frame alone, hence the false; the setters for the
// connected body, the anchor and both axes pass true instead.
void Joint::rebuild() {
    if (world_) world_->jointChanged(*this, false);
}

void Joint::setConnectedBody(Ref<Rigidbody> body) {
    connectedBody_ = std::move(body);
    if (world_) world_->jointChanged(*this, true);
}
void Joint::setAnchor(Vec3 anchor) {
    // A non-finite anchor is dropped and the old one stays, as with the axes and the target
    // position; break thresholds and limits are replaced by a fallback instead.
    if (!finite(anchor)) return;
    anchor_ = anchor;
    if (world_) world_->jointChanged(*this, true);
}
void Joint::setAxis(Vec3 axis) {
    if (!finite(axis)) return;
    axis_ = axis;
    if (world_) world_->jointChanged(*this, true);
}
void Joint::setBreakForce(float force) {
    breakForce_ = threshold(force);
    rebuild();
}
void Joint::setBreakTorque(float torque) {
    breakTorque_ = threshold(torque);
    rebuild();
}
void Joint::setEnableCollision(bool enable) {
    enableCollision_ = enable;
    rebuild();
}

// --- hinge -----------------------------------------------------------------------------------

void HingeJoint::setUseLimits(bool use) {
    useLimits_ = use;
    rebuild();
}
void HingeJoint::setLimits(JointLimits limits) {
    limits_ = {degrees(limits.min), degrees(limits.max)};
    rebuild();
}
// A simId of 0 counts as not simulated. The angle is then reported as 0, which a caller cannot
// tell from a real angle of 0.
float HingeJoint::angle() const {
    return world() && simId() ? world()->simulation().hingeAngle(simId()) : 0.0f;
}

void HingeJoint::fillSpec(physics::JointSpec& s) const {
    s.kind = physics::JointSpec::Kind::Hinge;
    s.useLimits = useLimits_;
    // The two ends may be given in either order: {30, -10} reaches the spec as -10 to 30, while
    // limits() still returns them as set.
    s.minAngleDeg = std::min(limits_.min, limits_.max);
    s.maxAngleDeg = std::max(limits_.min, limits_.max);
}

void HingeJoint::describe(TypeBuilder<HingeJoint>& t) {
    describeJoint(t);
    t.property("useLimits", &HingeJoint::useLimits, &HingeJoint::setUseLimits)
        .fieldWith("limits", &HingeJoint::limits_, "limits",
                   [](const nlohmann::json& j, JointLimits& v, FieldContext&) {
                       if (!j.is_object())
                           throw std::invalid_argument("expected {\"min\": degrees, \"max\": degrees}");
                       // A missing end reads as 0, so {"max": 90} means 0 to 90 degrees.
                       v.min = readNumber(j, "min", 0.0f);
                       v.max = readNumber(j, "max", 0.0f);
                   });
}

// --- configurable ----------------------------------------------------------------------------

void ConfigurableJoint::setSecondaryAxis(Vec3 axis) {
    if (!finite(axis)) return;
    secondaryAxis_ = axis;
    if (world()) world()->jointChanged(*this, true);
}
void ConfigurableJoint::setXMotion(ConfigurableJointMotion m) {
    xMotion_ = m, rebuild();
}
void ConfigurableJoint::setYMotion(ConfigurableJointMotion m) {
    yMotion_ = m, rebuild();
}
void ConfigurableJoint::setZMotion(ConfigurableJointMotion m) {
    zMotion_ = m, rebuild();
}
void ConfigurableJoint::setAngularXMotion(ConfigurableJointMotion m) {
    angularXMotion_ = m, rebuild();
}
void ConfigurableJoint::setAngularYMotion(ConfigurableJointMotion m) {
    angularYMotion_ = m, rebuild();
}
void ConfigurableJoint::setAngularZMotion(ConfigurableJointMotion m) {
    angularZMotion_ = m, rebuild();
}
void ConfigurableJoint::setLinearLimit(float limit) {
    // The limit is a distance, so its sign is dropped: -2 becomes 2, while NaN or infinity becomes
    // 0.
    linearLimit_ = std::isfinite(limit) ? std::fabs(limit) : 0.0f;
    rebuild();
}
void ConfigurableJoint::setAngularXLimits(float low, float high) {
    lowAngularX_ = degrees(low);
    highAngularX_ = degrees(high);
    rebuild();
}
void ConfigurableJoint::setAngularYLimit(float limit) {
    angularY_ = degrees(limit);
    rebuild();
}
void ConfigurableJoint::setAngularZLimit(float limit) {
    angularZ_ = degrees(limit);
    rebuild();
}
void ConfigurableJoint::setXDrive(const JointDrive& d) {
    xDrive_ = checkedDrive(d), rebuild();
}
void ConfigurableJoint::setYDrive(const JointDrive& d) {
    yDrive_ = checkedDrive(d), rebuild();
}
void ConfigurableJoint::setZDrive(const JointDrive& d) {
    zDrive_ = checkedDrive(d), rebuild();
}

// Sends the target straight to the live joint without a rebuild, which suits a value that changes
// every frame. With no simulated joint it is only stored, and fillSpec puts it into the spec
// later.
void ConfigurableJoint::setTargetPosition(Vec3 target) {
    if (!finite(target)) return;
    targetPosition_ = target;
    if (world() && simId()) world()->simulation().setJointTargetPosition(simId(), target);
}

// Limits and drives are copied whatever the motions are, so a Free axis still carries its limit.
// The grouped values are in x, y, z order.
void ConfigurableJoint::fillSpec(physics::JointSpec& s) const {
    s.kind = physics::JointSpec::Kind::Configurable;
    s.secondaryAxis = secondaryAxis_;
    s.linearMotion = {motion(xMotion_), motion(yMotion_), motion(zMotion_)};
    s.angularMotion = {motion(angularXMotion_), motion(angularYMotion_), motion(angularZMotion_)};
    s.linearLimit = linearLimit_;
    s.angularXLowDeg = lowAngularX_;
    s.angularXHighDeg = highAngularX_;
    s.angularYLimitDeg = angularY_;
    s.angularZLimitDeg = angularZ_;
    s.drives = {linearDrive(xDrive_), linearDrive(yDrive_), linearDrive(zDrive_)};
    s.targetPosition = targetPosition_;
}

void ConfigurableJoint::describe(TypeBuilder<ConfigurableJoint>& t) {
    describeJoint(t);
    // Bound to the member rather than the setter, because the JSON string has to go through
    // readMotion to become an enum value.
    auto motionField = [&](const char* name, ConfigurableJointMotion ConfigurableJoint::*member) {
        t.fieldWith(
            name, member, "jointMotion",
            [](const nlohmann::json& j, ConfigurableJointMotion& v, FieldContext&) { v = readMotion(j); });
    };
    motionField("xMotion", &ConfigurableJoint::xMotion_);
    motionField("yMotion", &ConfigurableJoint::yMotion_);
    motionField("zMotion", &ConfigurableJoint::zMotion_);
    motionField("angularXMotion", &ConfigurableJoint::angularXMotion_);
    motionField("angularYMotion", &ConfigurableJoint::angularYMotion_);
    motionField("angularZMotion", &ConfigurableJoint::angularZMotion_);
    auto driveField = [&](const char* name, JointDrive ConfigurableJoint::*member) {
        t.fieldWith(name, member, "jointDrive",
                    [](const nlohmann::json& j, JointDrive& v, FieldContext&) { v = readDrive(j); });
    };
    driveField("xDrive", &ConfigurableJoint::xDrive_);
    driveField("yDrive", &ConfigurableJoint::yDrive_);
    driveField("zDrive", &ConfigurableJoint::zDrive_);
    // The two X angle limits are bound as members because their one setter takes both ends at
    // once, which a single-value property cannot call. The properties here go through their
    // setters and get the checks made there.
    t.property("secondaryAxis", &ConfigurableJoint::secondaryAxis, &ConfigurableJoint::setSecondaryAxis)
        .property("linearLimit", &ConfigurableJoint::linearLimit, &ConfigurableJoint::setLinearLimit)
        .property("angularYLimit", &ConfigurableJoint::angularYLimit, &ConfigurableJoint::setAngularYLimit)
        .property("angularZLimit", &ConfigurableJoint::angularZLimit, &ConfigurableJoint::setAngularZLimit)
        .fieldWith(
            "lowAngularXLimit", &ConfigurableJoint::lowAngularX_, "float",
            [](const nlohmann::json& j, float& v, FieldContext& c) { FieldCodec<float>::read(j, v, c); })
        .fieldWith(
            "highAngularXLimit", &ConfigurableJoint::highAngularX_, "float",
            [](const nlohmann::json& j, float& v, FieldContext& c) { FieldCodec<float>::read(j, v, c); })
        .property("targetPosition", &ConfigurableJoint::targetPosition,
                  &ConfigurableJoint::setTargetPosition);
}

}  // namespace rf

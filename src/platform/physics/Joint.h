#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsTypes.h"

namespace rf {

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct JointSpec;
}

// Joins the body on this object to `connectedBody` (or to the world when none). The joint's
// frame is taken from the poses when it is first simulated. Destroying or disabling the
// component releases the bodies and lets them collide again.
class Joint : public Component {
  public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Ref<Rigidbody> body);
    Ref<Rigidbody> connectedBodyRef() const { return connectedBody_; }
    // In this object's frame.
    Vec3 anchor() const { return anchor_; }
    void setAnchor(Vec3 anchor);
    Vec3 axis() const { return axis_; }
    void setAxis(Vec3 axis);
    // Breaks (and is destroyed) when the force or torque it needs exceeds these; infinite by default.
    float breakForce() const { return breakForce_; }
    void setBreakForce(float force);
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float torque);
    // Off by default: the two bodies pass through each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    Joint() = default;
    virtual void fillSpec(physics::JointSpec& desc) const = 0;
    // A setting changed: the joint is rebuilt at the next step.
    void rebuild();
    PhysicsWorld* world() const { return world_; }
    uint32_t simId() const { return simId_; }

  private:
    friend class PhysicsWorld;
    Ref<Rigidbody> connectedBody_;
    Vec3 anchor_{0.0f};
    Vec3 axis_{1.0f, 0.0f, 0.0f};
    float breakForce_ = kInfinity;
    float breakTorque_ = kInfinity;
    bool enableCollision_ = false;
    PhysicsWorld* world_ = nullptr;
    uint32_t simId_ = 0;
};

struct JointLimits {
    float min = 0.0f;  // degrees
    float max = 0.0f;
};

// Turns about `axis` through `anchor`; the angle is this body's turn relative to the connected one.
class HingeJoint : public Joint {
  public:
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    JointLimits limits() const { return limits_; }
    void setLimits(JointLimits limits);
    float angle() const;  // degrees

    static void describe(TypeBuilder<HingeJoint>& t);

  protected:
    void fillSpec(physics::JointSpec& desc) const override;

  private:
    bool useLimits_ = false;
    JointLimits limits_;
};

enum class ConfigurableJointMotion { Locked, Limited, Free };

struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = kInfinity;
};

// Six axes, each locked, limited or free, in the joint frame (x = axis, y = secondaryAxis,
// z = their cross product). Positional drives pull this body's anchor toward `targetPosition`,
// measured from the connected anchor in the connected body's joint frame.
class ConfigurableJoint : public Joint {
  public:
    Vec3 secondaryAxis() const { return secondaryAxis_; }
    void setSecondaryAxis(Vec3 axis);
    ConfigurableJointMotion xMotion() const { return xMotion_; }
    ConfigurableJointMotion yMotion() const { return yMotion_; }
    ConfigurableJointMotion zMotion() const { return zMotion_; }
    void setXMotion(ConfigurableJointMotion m);
    void setYMotion(ConfigurableJointMotion m);
    void setZMotion(ConfigurableJointMotion m);
    ConfigurableJointMotion angularXMotion() const { return angularXMotion_; }
    ConfigurableJointMotion angularYMotion() const { return angularYMotion_; }
    ConfigurableJointMotion angularZMotion() const { return angularZMotion_; }
    void setAngularXMotion(ConfigurableJointMotion m);
    void setAngularYMotion(ConfigurableJointMotion m);
    void setAngularZMotion(ConfigurableJointMotion m);
    // Limits: linear distance (metres, every limited linear axis); angles in degrees.
    float linearLimit() const { return linearLimit_; }
    void setLinearLimit(float limit);
    float lowAngularXLimit() const { return lowAngularX_; }
    float highAngularXLimit() const { return highAngularX_; }
    void setAngularXLimits(float low, float high);
    float angularYLimit() const { return angularY_; }
    void setAngularYLimit(float limit);
    float angularZLimit() const { return angularZ_; }
    void setAngularZLimit(float limit);
    const JointDrive& xDrive() const { return xDrive_; }
    const JointDrive& yDrive() const { return yDrive_; }
    const JointDrive& zDrive() const { return zDrive_; }
    void setXDrive(const JointDrive& d);
    void setYDrive(const JointDrive& d);
    void setZDrive(const JointDrive& d);

    // May change every frame; the drives follow from the next step.
    Vec3 targetPosition() const { return targetPosition_; }
    void setTargetPosition(Vec3 target);

    static void describe(TypeBuilder<ConfigurableJoint>& t);

  protected:
    void fillSpec(physics::JointSpec& desc) const override;

  private:
    Vec3 secondaryAxis_{0.0f, 1.0f, 0.0f};
    ConfigurableJointMotion xMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion_ = ConfigurableJointMotion::Free;
    float linearLimit_ = 0.0f;
    float lowAngularX_ = 0.0f, highAngularX_ = 0.0f, angularY_ = 0.0f, angularZ_ = 0.0f;
    JointDrive xDrive_, yDrive_, zDrive_;
    Vec3 targetPosition_{0.0f};
};

}  // namespace rf

#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace rf::test {

// An engine with an empty scene, fresh physics settings and helpers to place bodies.
class PhysicsScene : public ::testing::Test {
  protected:
    void SetUp() override { PhysicsSettings::global().reset(); }
    void TearDown() override { PhysicsSettings::global().reset(); }

    // Frames of exactly one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02);
    }

    GameObject& object(const std::string& name, const Vec3& position = Vec3(0.0f),
                       Transform* parent = nullptr) {
        auto o = engine.createObject(name, parent);
        o->transform().setPosition(position);
        return *o;
    }
    // A box collider, with a body when mass > 0.
    GameObject& box(const std::string& name, const Vec3& position, const Vec3& size, float mass = 0.0f) {
        GameObject& o = object(name, position);
        o.addComponent<BoxCollider>().setSize(size);
        if (mass > 0.0f) o.addComponent<Rigidbody>().setMass(mass);
        return o;
    }
    GameObject& ball(const std::string& name, const Vec3& position, float radius, float mass = 1.0f) {
        GameObject& o = object(name, position);
        o.addComponent<SphereCollider>().setRadius(radius);
        o.addComponent<Rigidbody>().setMass(mass);
        return o;
    }
    // A body with no collider: only the step rules act on it.
    Rigidbody& freeBody(const std::string& name = "Body", float mass = 1.0f) {
        Rigidbody& rb = object(name).addComponent<Rigidbody>();
        rb.setMass(mass);
        return rb;
    }

    Engine engine;
};

}  // namespace rf::test

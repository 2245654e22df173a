#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rf {

class Collider;
struct Collision;
struct ComponentType;

// The single argument a named method may take (or none).
using MethodArg = std::variant<std::monostate, std::string, int, float, bool, Ref<GameObject>>;

// A component on a scene object. Engine components (bodies, colliders, renderers, sounds) and
// game behaviours share this lifecycle; game behaviours derive from Behaviour.
class Component : public Object {
  public:
    Component() = default;

    GameObject& gameObject() const;
    Transform& transform() const { return gameObject().transform(); }
    bool hasOwner() const { return owner_ != nullptr; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // "Root/Child/Leaf.TypeName", for log lines.
    std::string describe() const;

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}
    // Contacts (reach disabled components too, never inactive objects).
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}

    // Delayed calls by method name, in scaled game time.
    void invoke(const std::string& method, float delaySeconds);
    void cancelInvoke();
    void cancelInvoke(const std::string& method);
    bool isInvoking(const std::string& method) const;
    bool isInvoking() const;

    // Stepping routines. Returns an id for stopRoutine, or 0 when it could not start
    // (inactive object) or already ended.
    uint64_t startRoutine(Routine routine);
    void stopRoutine(uint64_t id);
    void stopAllRoutines();

    // Calls a registered method by name; false (and a logged error) when there is none or the
    // argument does not fit.
    bool callMethod(const std::string& name, const MethodArg& arg = {});

    // The registered type (name, fields, methods). Set when made through the registry.
    const ComponentType* type() const { return type_; }
    void setType(const ComponentType* t) { type_ = t; }
    std::string typeName() const;

    // Destroys this component at the end of the frame.
    void destroy();

    // Which of the per-frame steps a component's type overrides; the engine's frame passes skip
    // the others. Set where the type is known (addComponent, content types); a component attached
    // without it is called for every step.
    enum Steps : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllSteps = 7 };
    template <class T>
    static constexpr uint8_t stepsOf() {
        uint8_t steps = 0;
        // An override the engine cannot see (not public) counts as one.
        if constexpr (requires { &T::FixedUpdate; })
            steps |= std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()> ? 0 : kFixedUpdate;
        else
            steps |= kFixedUpdate;
        if constexpr (requires { &T::Update; })
            steps |= std::is_same_v<decltype(&T::Update), void (Component::*)()> ? 0 : kUpdate;
        else
            steps |= kUpdate;
        if constexpr (requires { &T::LateUpdate; })
            steps |= std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()> ? 0 : kLateUpdate;
        else
            steps |= kLateUpdate;
        return steps;
    }
    void setSteps(uint8_t steps) { steps_ = steps; }

  private:
    friend class Engine;
    friend class GameObject;
    GameObject* owner_ = nullptr;  // the owner outlives its components
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
    size_t slot_ = 0;              // index in the engine's update list
    uint8_t steps_ = kAllSteps;
};

// Base class of the game's script behaviours.
class Behaviour : public Component {};

}  // namespace rf

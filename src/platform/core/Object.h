#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace rf {

// Base of scene objects and components: an identity and the destroyed state.
class Object : public std::enable_shared_from_this<Object> {
  public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return id_; }
    // True from the deferred destruction on; references then read as empty.
    bool isDestroyed() const { return destroyed_; }
    // True once Destroy was called, before the deferred destruction happened.
    bool isMarkedForDestruction() const { return marked_; }

    template <class T>
    Ref<T> refAs() {
        return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

  private:
    friend class Engine;
    friend class GameObject;
    uint64_t id_;
    bool destroyed_ = false;
    bool marked_ = false;
};

inline bool isObjectAlive(const Object* object) {
    return object && !object->isDestroyed();
}

}  // namespace rf

#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace rf {

// Raised when game code uses a reference to an object that is gone or was never set.
class NullReferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Object;
bool isObjectAlive(const Object* object);

// A weak handle to a scene object or component. Reads as empty once the object is destroyed;
// using an empty one throws NullReferenceError, which the engine catches and logs.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : p_(other.weak()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& p) : p_(std::shared_ptr<T>(p)) {}

    // The object, or nullptr when it is destroyed or was never set.
    T* get() const {
        T* raw = p_.lock().get();
        return raw && isObjectAlive(raw) ? raw : nullptr;
    }
    std::shared_ptr<T> lock() const { return get() ? p_.lock() : nullptr; }
    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* o) const { return get() == o; }

    const std::weak_ptr<T>& weak() const { return p_; }
    void reset() { p_.reset(); }

    template <class U>
    Ref<U> as() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(p_.lock()));
    }

  private:
    T& checked() const {
        T* raw = get();
        if (!raw)
            throw NullReferenceError("the object of this reference has been destroyed or was never set");
        return *raw;
    }
    std::weak_ptr<T> p_;
};

}  // namespace rf

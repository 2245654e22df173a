#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace rf {

class Component;
class Engine;

// A scene object: name, tag, layer, active flag, a transform and components.
class GameObject : public Object {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Creates an object at the scene root of the current engine (active, awake at once).
    static std::shared_ptr<GameObject> create(const std::string& name);
    // Lookups among active objects of the current engine; "a/b" paths are allowed in find().
    static GameObject* find(const std::string& nameOrPath);
    static GameObject* findWithTag(const std::string& tag);  // unknown tag throws
    static std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool compareTag(const std::string& t) const { return tag == t; }

    // "Root/Child/Leaf": the path used in log lines and content references.
    std::string path() const;

    template <class T, class... A>
    T& addComponent(A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        c->setSteps(T::template stepsOf<T>());
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // Attaches a component made elsewhere (content loader, cloning).
    void attach(std::shared_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (const ComponentMatch& m : matchesOf<T>())
            if (!isGone(m.component)) return static_cast<T*>(m.typed);
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const ComponentMatch& m : matchesOf<T>())
            if (!isGone(m.component)) out.push_back(static_cast<T*>(m.typed));
        return out;
    }
    // A component destroyed during a frame is still found until the frame's deferred destruction.
    // The attached components that are a T, in attach order, including ones already destroyed
    // or marked for destruction (callers check). Cached; the list stays valid until a component
    // is attached to or removed from this object.
    struct ComponentMatch {
        Component* component;
        void* typed;  // the same component as a T*
    };
    template <class T>
    const std::vector<ComponentMatch>& matchesOf() const {
        const void* key = &typeKey<T>;
        for (const auto& entry : componentCache_)
            if (entry->key == key) return entry->matches;
        auto entry = std::make_unique<CachedMatches>();
        entry->key = key;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                entry->matches.push_back({c.get(), const_cast<void*>(static_cast<const void*>(t))});
        componentCache_.push_back(std::move(entry));
        return componentCache_.back()->matches;
    }
    // Calls fn(T&) for each T that is enabled and not destroyed or marked for destruction (the UI
    // neither draws nor hit-tests what is about to go).
    template <class T, class Fn>
    void forEachEnabled(Fn&& fn) const {
        for (const ComponentMatch& m : matchesOf<T>())
            if (isLive(m.component)) fn(*static_cast<T*>(m.typed));
    }
    // Searches this object and its descendants; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visitComponents(includeInactive, [&](Component& c) {
            if (!found) found = dynamic_cast<T*>(&c);
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visitComponents(includeInactive, [&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parentObject())
            if (o->activeInHierarchy_)
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    GameObject* parentObject() const { return transform_.parent_; }
    Engine* engine() const { return engine_; }
    // True for template objects that live outside any scene.
    bool isAsset() const { return engine_ == nullptr; }

    void visitComponents(bool includeInactive, const std::function<void(Component&)>& fn) const;

  private:
    friend class Engine;
    friend class Transform;
    static bool isGone(const Component* c);  // destroyed (marked ones are still there)
    static bool isLive(const Component* c);  // enabled, not destroyed, not marked
    void refreshActiveInHierarchy(bool parentActive);
    void componentsChanged() { componentCache_.clear(); }

    template <class T>
    static inline const char typeKey = 0;  // its address names T in the cache
    struct CachedMatches {
        const void* key;
        std::vector<ComponentMatch> matches;
    };

    Transform transform_{*this};
    std::vector<std::shared_ptr<Component>> components_;
    // Each list on its own, so one stays put while another type is looked up.
    mutable std::vector<std::unique_ptr<CachedMatches>> componentCache_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until it joins an engine
    bool persistent_ = false;         // survives scene changes
    Engine* engine_ = nullptr;
};

}  // namespace rf

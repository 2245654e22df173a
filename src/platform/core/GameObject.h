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
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // Attaches a component made elsewhere (content loader, cloning).
    void attach(std::shared_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isMarkedGone(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isMarkedGone(c.get())) out.push_back(t);
        return out;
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
    static bool isMarkedGone(const Component* c);
    void refreshActiveInHierarchy(bool parentActive);

    Transform transform_{*this};
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until it joins an engine
    bool persistent_ = false;         // survives scene changes
    Engine* engine_ = nullptr;
};

}  // namespace rf

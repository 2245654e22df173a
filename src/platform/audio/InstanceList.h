#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace rf {

class Engine;

// Every live instance of one component class, so an engine system can reach them each frame
// without scanning all components. Instances add themselves when made and leave when freed.
template <class T>
class InstanceList {
  public:
    static void add(T* instance) { items().push_back(instance); }
    static void remove(T* instance) {
        auto& v = items();
        auto it = std::find(v.begin(), v.end(), instance);
        if (it != v.end()) {
            *it = v.back();
            v.pop_back();
        }
    }
    // Owning handles to the instances attached to objects of `engine`, in a stable order, so
    // callbacks made while walking them may add, remove or destroy components safely.
    static std::vector<std::shared_ptr<T>> snapshot(const Engine& engine) {
        std::vector<std::shared_ptr<T>> out;
        for (T* item : items()) {
            if (!item->hasOwner() || item->gameObject().engine() != &engine || item->isDestroyed()) continue;
            if (auto self = std::static_pointer_cast<T>(item->weak_from_this().lock()))
                out.push_back(std::move(self));
        }
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a->instanceId() < b->instanceId(); });
        return out;
    }

    // The first instance (oldest) on an object of `engine` that satisfies pred, or nullptr.
    template <class Pred>
    static T* first(const Engine& engine, Pred pred) {
        T* best = nullptr;
        for (T* item : items()) {
            if (!item->hasOwner() || item->gameObject().engine() != &engine || item->isDestroyed()) continue;
            if (pred(*item) && (!best || item->instanceId() < best->instanceId())) best = item;
        }
        return best;
    }

  private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace rf

#pragma once
// A 3D level picker: a tap released on a collider tagged "Level1" chooses the level named by
// that collider object's name ("12" is free-ride level 12).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rf {

template <class T>
class TypeBuilder;

class PlayScript : public Behaviour {
  public:
    static Ref<PlayScript> ins;  // the running picker

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void NewLevelSeecltion();
    void Load();

    // The level a tapped object stands for, or false when its name is not a whole number.
    static bool levelFromName(const std::string& name, int& level);

    static void resetStatics();
    static void describe(TypeBuilder<PlayScript>& t);

  private:
    void pickAt(Vec2 windowPoint);
};

}  // namespace rf

#pragma once
// On-screen controls that step aside for the keyboard and the gamepad: once a key or a pad button
// goes down, the control shrinks towards its corner and turns translucent; the next touch or
// click brings it back. The control keeps working (and keeps its key binding) while faded.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rf {

class Label;
class UiImage;
template <class T>
class TypeBuilder;

class TouchControlsFade : public Behaviour {
  public:
    float fadedScale = 0.45f;   // size (and distance from the corner) while faded
    float fadedAlpha = 0.3f;    // opacity while faded
    float fadeSeconds = 0.25f;  // how long the change takes, real time

    void Start() override;
    void Update() override;
    float faded() const { return faded_; }

    static void describe(TypeBuilder<TouchControlsFade>& t);

  private:
    void apply();

    float faded_ = 0.0f;  // 0 full, 1 faded
    bool wantFaded_ = false;
    Vec2 homePosition_{0, 0};
    Vec3 homeScale_{1, 1, 1};
    std::vector<std::pair<UiImage*, float>> images_;  // with their own alpha
    std::vector<std::pair<Label*, float>> labels_;
};

}  // namespace rf

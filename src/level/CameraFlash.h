#pragma once
// The white flash of a camera: each time its object is shown, its image lights up fully and fades
// out over `fadeSeconds`, then the object hides itself. It never takes a tap meant for the panels
// below it.
#include "platform/core/Component.h"

namespace rf {

template <class T>
class TypeBuilder;

class CameraFlash : public Behaviour {
  public:
    float peakAlpha = 0.95f;
    float fadeSeconds = 0.45f;

    void OnEnable() override;
    void Update() override;

    // The image's opacity `seconds` after the flash began.
    float alphaAt(float seconds) const;

    static void describe(TypeBuilder<CameraFlash>& t);

  private:
    void apply(float alpha);
    float elapsed_ = 0.0f;
};

}  // namespace rf

#pragma once
// The look of one lightning flash: while its object is shown the sky turns to the storm's lit
// sky, the ambient light jumps and the object's own light flickers through a strike, a dip and
// a second strike that fades. Hiding the object puts the sky and the ambient light back as they
// were when the flash began.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rf {

struct Material;
template <class T>
class TypeBuilder;

class LightningFlash : public Behaviour {
  public:
    std::shared_ptr<Material> sky;  // the sky while the flash is lit; none keeps the level's
    float ambientBoost = 3.0f;      // ambient light at the peak, times the level's
    float peakIntensity = 3.0f;     // the light's intensity at the peak

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // How lit the flash is (0..1) `seconds` after it began.
    static float brightnessAt(float seconds);

    static void describe(TypeBuilder<LightningFlash>& t);

  private:
    void light(float brightness);
    bool saved_ = false;
    float elapsed_ = 0.0f;
    std::shared_ptr<Material> levelSky_;
    float levelAmbient_ = 1.0f;
    Color levelFog_{0, 0, 0, 1};
};

}  // namespace rf

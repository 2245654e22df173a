#pragma once
// Frame-rate read-out: averages over 1 / updateRateSeconds of real time and shows
// formatedString with "{value}" replaced by the rate, one decimal.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class Label;
template <class T>
class TypeBuilder;

class FPSCounter3Finger : public Behaviour {
  public:
    std::string formatedString = "{value} FPS";
    Ref<Label> txtFps;
    float updateRateSeconds = 4.0f;
    int frameCount = 0;
    float dt = 0.0f;
    float fps = 0.0f;

    void Update() override;

    // formatedString with the rate put in.
    std::string readout() const;

    static void describe(TypeBuilder<FPSCounter3Finger>& t);
};

}  // namespace rf

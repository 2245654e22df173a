#pragma once
// Ends the program when the back key (Escape, gamepad Back) goes down.
#include "platform/core/Component.h"

namespace rf {

class QuitOnBack : public Behaviour {
  public:
    void Update() override;
};

}  // namespace rf

#pragma once
// On the fail panel's revive offer (section 1): the end of the offer's countdown animation calls
// OfferRanOut, which hides the offer and tells the level controller (`cancel`). While a video is
// on screen the offer waits, so a revive being watched does not run out under it.
#include "platform/core/Component.h"

namespace rf {

template <class T>
class TypeBuilder;

class ReviveOfferTimeout : public Behaviour {
  public:
    void OfferRanOut();
    void OnDisable() override { cancelInvoke(); }

    static void describe(TypeBuilder<ReviveOfferTimeout>& t);
};

}  // namespace rf

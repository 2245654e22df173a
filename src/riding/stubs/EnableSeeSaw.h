#pragma once
// Stand-in for the level's see-saw set piece: the rider trigger starts it through `ins`. The
// real set piece replaces this file; until then `ins` stays empty and the call is skipped.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class EnableSeeSaw : public Behaviour {
public:
    static inline Ref<EnableSeeSaw> ins;
    void EnableSeeSawFunction() {}
    static void resetStatics() { ins.reset(); }
};

}  // namespace rf

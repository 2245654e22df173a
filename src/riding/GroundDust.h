#pragma once
// On a piece of riding ground: the colour of the dust a tyre kicks up from it.
#include "platform/core/Component.h"

namespace rf {

template <class T>
class TypeBuilder;

class GroundDust : public Component {
  public:
    Color color{0.78f, 0.68f, 0.52f, 1.0f};

    static void describe(TypeBuilder<GroundDust>& t);
};

}  // namespace rf

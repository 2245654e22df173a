#pragma once
// ShareNetwork: the menu's share action. Opens the platform's share sheet with `link` and
// marks a share as pending, so coming back to the game after it is checked like a page visit.
#include <string>

#include "platform/core/Component.h"

namespace rf {

template <class T>
class TypeBuilder;

class ShareNetwork : public Behaviour {
  public:
    std::string link;  // the text shared (content)

    void shareText();

    static void describe(TypeBuilder<ShareNetwork>& t);
};

}  // namespace rf

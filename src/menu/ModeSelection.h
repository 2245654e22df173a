#pragma once
// A mode button of the mode chooser: remembers its mode and forwards it to the menu's
// dispatcher ("select1" for modes 1-2, "select2" for modes 3-4; "select3" / "select4" for the
// others, which the dispatcher ignores).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class Button;
template <class T>
class TypeBuilder;

class ModeSelection : public Behaviour {
  public:
    int modeNumber = 0;
    Ref<GameObject> lockButton;  // shown while fewer than 20 free-ride levels are completed
    Ref<Button> modeButtons;

    void Start() override;
    void Mode(int modeNumberr);
    void Selct();

    static void describe(TypeBuilder<ModeSelection>& t);
};

}  // namespace rf

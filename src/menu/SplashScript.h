#pragma once
// The permission gate of the start-up: moves on to the next scene once the storage permission is
// granted, otherwise shows AskPermissionPanel and waits for Load to be called again.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

template <class T>
class TypeBuilder;

class SplashScript : public Behaviour {
  public:
    Ref<GameObject> AskPermissionPanel;

    void Start() override;
    void OnDestroy() override;
    // Checks the permission again 3 s later.
    void Load();
    void ShowInfoPanel();
    // The permission panel's button: asks the platform for the permission, then checks again.
    void RequestPermission();

    static void describe(TypeBuilder<SplashScript>& t);
};

}  // namespace rf

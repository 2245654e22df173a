#pragma once
// The menu share button's cooldown: after a share the button waits 12 hours, showing the time
// left on its caption, then reads "SHARE" again. The start of the wait is kept in the store
// ("shareTime", pattern "MM/dd/yyyy HH:mm:ss") so it runs on while the game is closed; a fresh
// installation gets its first share after a short 5-second wait.
//
// Self-contained: it reads the device clock and the store itself and is handed the share button
// (a Button whose child 0 holds the caption Label). The ad manager owns the running one.
#include <functional>

#include "platform/text/DateTime.h"

namespace rf {

class GameObject;

class ShareCooldown {
  public:
    static constexpr float kCooldownSeconds = 43200.0f;  // 12 hours after a share
    static constexpr float kFirstShareSeconds = 5.0f;    // before the first share ever

    bool isSharable = false;                         // the share button is available
    float RewardAfter_inSeconds = kCooldownSeconds;  // length of the running wait

    // The device clock unless a test passes another.
    explicit ShareCooldown(std::function<DateTime()> now = {});

    // The one the game runs (it lives for the whole run, like the ad manager that holds it).
    static ShareCooldown& running();
    static void resetStatics();

    // Every frame while the menu scene is the active one (build index 2).
    void frame(int activeScene, GameObject* shareButton);
    // reset = true starts a 12-hour wait (after a share); false checks the wait and shows it on
    // the button.
    void checkTotalTimeForShare(bool reset, GameObject* shareButton);

  private:
    DateTime startOfWait();
    std::function<DateTime()> now_;
};

}  // namespace rf

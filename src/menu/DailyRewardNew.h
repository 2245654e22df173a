#pragma once
// DailyRewardNew: the 24-hour wait between two daily rewards. One object for the whole run: it
// survives scene changes, counts the wait down with game time while the game runs, and measures
// the time spent away (in the background or closed) with the device clock, restoring the wait
// from the store at every return and launch.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/text/DateTime.h"

namespace rf {

template <class T>
class TypeBuilder;

class DailyRewardNew : public Behaviour {
  public:
    static Ref<DailyRewardNew> inst;  // the running timer

    DateTime startTimeDailyReward;  // when the game was left
    DateTime endTimeDailyReward;    // when it came back
    float myRewardTime = 86400.0f;  // length of the wait, seconds
    // Seconds left of the wait. Counted in double: a float near 86400 moves in steps of 1/128 s,
    // so taking 1/60 s off it every frame would lose about a minute and a half per day.
    double cTime = 86400.0;
    bool timeNow = false;  // the wait is counting down
    std::string t;         // cTime as the countdown shows it

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    // Leaving: remembers when, and how much of the wait was left.
    void InitializeRewardTime();
    // Back (and at launch): takes the time away off the wait, or ends it.
    void FinalizeRewardTime();
    void ReturnedFocused();

    static void resetStatics();
    static void describe(TypeBuilder<DailyRewardNew>& t);

  private:
    void returned();
    bool duplicate_ = false;
};

}  // namespace rf

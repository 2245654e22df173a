#include "menu/DailyRewardNew.h"

#include <algorithm>
#include <cmath>

#include "menu/DailyTrack.h"
#include "menu/MenuAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Guarded.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/text/DeviceClock.h"
#include "state/Keys.h"
#include "state/Statics.h"

namespace rf {

Ref<DailyRewardNew> DailyRewardNew::inst;

void DailyRewardNew::resetStatics() {
    inst = {};
}
RF_REGISTER_STATICS_RESET(DailyRewardNew, &DailyRewardNew::resetStatics)

namespace {
constexpr float kAwayTimeScale = 0.001f;
}

void DailyRewardNew::Start() {
    // The menu scene brings a timer each time it loads; the first one keeps the wait, so a
    // second one would only count the same wait twice.
    if (DailyRewardNew* running = inst.get(); running && running != this) {
        duplicate_ = true;
        rf::destroy(gameObject());
        return;
    }
    Engine::current().dontDestroyOnLoad(gameObject());
    inst = refAs<DailyRewardNew>();
}

void DailyRewardNew::OnDestroy() {
    cancelInvoke("ReturnedFocused");
    if (inst.get() == this) inst = {};
}

void DailyRewardNew::Update() {
    if (duplicate_ || !timeNow || state::get(keys::Claimed) != 1) return;
    if (cTime > 0.0) {
        // Real time: a paused level (time scale 0) must not hold the day back.
        cTime -= Time::unscaledDeltaTime();
        t = daily::countdownText(static_cast<int>(cTime));
    }
    if (cTime <= 0.0) {
        t = daily::countdownText(0);
        timeNow = false;
        state::set(keys::Claimed, 0);
    }
}

void DailyRewardNew::OnApplicationFocus(bool focused) {
    if (duplicate_) return;
    if (focused) {
        returned();
        return;
    }
    InitializeRewardTime();
    guarded("daily reward banners", [] {
        menuads::DesssssRelatedToSize();
        menuads::DessssBanner();
    });
    Time::setTimeScale(kAwayTimeScale);
}

void DailyRewardNew::OnApplicationPause(bool paused) {
    if (duplicate_) return;
    if (!paused) {
        returned();
        return;
    }
    InitializeRewardTime();
    Time::setTimeScale(kAwayTimeScale);
}

void DailyRewardNew::returned() {
    Time::setTimeScale(1.0f);
    invoke("ReturnedFocused", 0.5f);
}

void DailyRewardNew::InitializeRewardTime() {
    startTimeDailyReward = DeviceClock::localNow();
    state::set(keys::TimeAtLeave, startTimeDailyReward.toString());
    state::set(keys::Ctime, static_cast<float>(cTime));
}

void DailyRewardNew::ReturnedFocused() {
    FinalizeRewardTime();
}

void DailyRewardNew::FinalizeRewardTime() {
    endTimeDailyReward = DeviceClock::localNow();
    if (!state::has(keys::TimeAtLeave.name)) state::set(keys::TimeAtLeave, "0");
    const DateTime left = DateTime::parseOrMin(state::get(keys::TimeAtLeave));
    const double elapsed = (endTimeDailyReward - left).totalSeconds();
    if (elapsed >= myRewardTime) {
        timeNow = false;
        state::set(keys::Claimed, 0);
        cTime = 0.0;
        return;
    }
    // A clock set back while away makes the time away negative: it counts as no time, so the
    // wait goes on where it stopped instead of growing by however far the clock went back. The
    // stored rest is never more than a whole wait either.
    const double rest = std::min(state::get(keys::Ctime), myRewardTime);
    cTime = rest - std::max(elapsed, 0.0);
    timeNow = state::get(keys::Claimed) == 1;
}

void DailyRewardNew::describe(TypeBuilder<DailyRewardNew>& t) {
    t.field("myRewardTime", &DailyRewardNew::myRewardTime)
        .field("timeNow", &DailyRewardNew::timeNow)
        .method("InitializeRewardTime", &DailyRewardNew::InitializeRewardTime)
        .method("FinalizeRewardTime", &DailyRewardNew::FinalizeRewardTime)
        .method("ReturnedFocused", &DailyRewardNew::ReturnedFocused);
}

}  // namespace rf

#include "ads/ShareCooldown.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/text/DeviceClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {

namespace {
ShareCooldown runningCooldown;

void setButton(GameObject* shareButton, bool clickable, const std::string* caption) {
    if (!shareButton) return;
    if (auto* button = shareButton->getComponent<Button>()) button->interactable = clickable;
    if (!caption || shareButton->transform().childCount() == 0) return;
    if (auto* label = shareButton->transform().child(0).gameObject().getComponent<Label>())
        label->text = *caption;
}
}  // namespace

void ShareCooldown::resetStatics() {
    runningCooldown = ShareCooldown();
}
RF_REGISTER_STATICS_RESET(ShareCooldown, &ShareCooldown::resetStatics)

ShareCooldown::ShareCooldown(std::function<DateTime()> now) : now_(std::move(now)) {
    if (!now_) now_ = [] { return DeviceClock::localNow(); };
}

ShareCooldown& ShareCooldown::running() {
    return runningCooldown;
}

void ShareCooldown::frame(int activeScene, GameObject* shareButton) {
    if (!isSharable && activeScene == sceneflow::kMenuScene) checkTotalTimeForShare(false, shareButton);
}

DateTime ShareCooldown::startOfWait() {
    const DateTime now = now_();
    if (state::has(keys::shareTime.name)) {
        const auto start = DateTime::tryParseExact(state::get(keys::shareTime), keys::kShareTimePattern);
        // A start later than now means the clock was set back: the wait starts again from now
        // rather than lasting as long as the clock went back.
        if (start && *start <= now) return *start;
        if (start) {
            state::set(keys::shareTime, now.toString(keys::kShareTimePattern));
            return now;
        }
        // An unreadable start is treated like none.
    }
    state::set(keys::shareTime, now.toString(keys::kShareTimePattern));
    RewardAfter_inSeconds = kFirstShareSeconds;
    return now;
}

void ShareCooldown::checkTotalTimeForShare(bool reset, GameObject* shareButton) {
    if (reset) {
        RewardAfter_inSeconds = kCooldownSeconds;
        state::set(keys::shareTime, now_().toString(keys::kShareTimePattern));
        isSharable = false;
        return;
    }
    const DateTime start = startOfWait();
    const Duration remaining = Duration::fromSeconds(RewardAfter_inSeconds) - (now_() - start);
    // The seconds component, not the total: the button comes back once the wait has been over
    // for at least one whole second.
    if (remaining.seconds() < 0) {
        const std::string ready = "SHARE";
        setButton(shareButton, true, &ready);
        isSharable = true;
        state::remove(keys::shareTime.name);
        return;
    }
    isSharable = false;
    if (remaining.ticks() >= 0) {
        const std::string left = cutBeforeFraction(remaining.toString());
        setButton(shareButton, false, &left);
    } else {
        setButton(shareButton, false, nullptr);
    }
}

}  // namespace rf

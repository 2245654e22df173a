// The level's calls into the ad manager, and the level's side of the ad manager's reward
// dispatch (GameManager's requester flags, revive, skip, doubled coins, notices, placeholder).
#include "level/LevelAds.h"

#include <algorithm>
#include <functional>

#include "ads/AdSceneSides.h"
#include "ads/AdsManager.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"

namespace rf::levelads {
namespace {
// The list is a local static, built on first use, so a call made while other globals are still
// being set up finds it ready.
std::vector<std::string>& log() {
    static std::vector<std::string> calls;
    return calls;
}
// Logs the call and runs it on the ad manager, if there is one (a level started on its own in a
// test or the demo has none).
void call(const char* name, const std::function<void(_ads_manager&)>& fn = {}) {
    // The name is logged before anything else can go wrong, so calls() and count() include calls
    // made without an ad manager and calls that fail inside it.
    log().emplace_back(name);
    if (!fn) return;
    guarded(name, [&] {
        if (_ads_manager* ads = _ads_manager::Instance()) fn(*ads);
    });
}

// Holds no state: each member looks the GameManager up again through level(), so one object serves
// one level after another.
class GameManagerVideoSide final : public ads::LevelVideoSide {
  public:
    bool skipAd() const override { return level().skipAd; }
    bool doubleCashAd() const override { return level().doubleCashAd; }
    bool videoAd() const override { return level().videoAd; }
    void clearVideoAd() override { level().videoAd = false; }
    void revive() override { level().Buttonsargs("WatchVideo"); }
    void SkipPaanaal() override { level().SkipPaanaal(); }
    void CashDoublerPaanaal() override { level().CashDoublerPaanaal(); }
    void NoVideoAvailable() override { level().NoVideoAvailable(); }
    void bannerPlaceholder(bool on) override {
        if (on)
            level().GameBannerContainerEnable();
        else
            level().GameBannerContainerDisable();
    }

  private:
    static GameManager& level() {
        GameManager* gm = GameManager::instance.get();
        // A caller may still hold this side after its GameManager has gone; throwing here avoids
        // using a null pointer.
        if (!gm) throw std::runtime_error("no level controller in this scene");
        return *gm;
    }
};

// The variable exists for its initialiser: the comma expression registers the source during static
// initialisation and then yields true. The source is asked anew each time and gives null while
// there is no GameManager.
[[maybe_unused]] const bool kLevelSideRegistered = (ads::setLevelSideSource([]() -> ads::LevelVideoSide* {
                                                        static GameManagerVideoSide side;
                                                        return GameManager::instance.get() ? &side : nullptr;
                                                    }),
                                                    true);
}  // namespace

void CheckBanneerAvailablity() {
    call("CheckBanneerAvailablity", [](_ads_manager& m) { m.CheckBanneerAvailablity(); });
}
// Logged under the ad manager's method name, so count() finds it as
// "_show_pelto_Banner_according_deviceSize", not as "showBannerTopRight". showBannerTop works the
// same way with "_show_pelto_Banner".
void showBannerTopRight(ads::AdPlacement placement) {
    call("_show_pelto_Banner_according_deviceSize", [placement](_ads_manager& m) {
        m._show_pelto_Banner_according_deviceSize(ads::AdPosition::TopRight, placement);
    });
}
void showBannerTop(ads::AdPlacement placement) {
    call("_show_pelto_Banner",
         [placement](_ads_manager& m) { m._show_pelto_Banner(ads::AdPosition::Top, placement); });
}
void hideBanner() {
    call("hideBanner", [](_ads_manager& m) { m.hideBanner(); });
}
void hideBannerRelatedToSize() {
    call("hideBannerRelatedToSize", [](_ads_manager& m) { m.hideBannerRelatedToSize(); });
}
void DesBannerRelatedToSize() {
    call("DesBannerRelatedToSize", [](_ads_manager& m) { m.DesBannerRelatedToSize(); });
}
void DesssssRelatedToSize() {
    call("DesssssRelatedToSize", [](_ads_manager& m) { m.DesssssRelatedToSize(); });
}
void DessssBanner() {
    call("DessssBanner", [](_ads_manager& m) { m.DessssBanner(); });
}
void _level_pause_ads() {
    call("_level_pause_ads", [](_ads_manager& m) { m._level_pause_ads(); });
}
void _level_complete_ads() {
    call("_level_complete_ads", [](_ads_manager& m) { m._level_complete_ads(); });
}
void _level_fail_ads() {
    call("_level_fail_ads", [](_ads_manager& m) { m._level_fail_ads(); });
}
void _show_rewarded_vexa_pelto() {
    // The request is logged in either case. Without an ad manager the call above does nothing
    // more, and the notice goes out through levelSide(), which is null when no GameManager is
    // running, so then nothing is shown.
    call("_show_rewarded_vexa_pelto", [](_ads_manager& m) { m._show_rewarded_vexa_pelto(); });
    // A level started on its own (--level) has no ad manager: no video, and the player is told.
    if (!_ads_manager::Instance())
        guarded("no ad manager", [] {
            if (ads::LevelVideoSide* level = ads::levelSide()) level->NoVideoAvailable();
        });
}

// Returns the live list, not a snapshot: later calls extend it and clearCalls() empties it.
const std::vector<std::string>& calls() {
    return log();
}
void clearCalls() {
    log().clear();
}
// Compares whole names: after one hideBanner() and one hideBannerRelatedToSize(),
// count("hideBanner") is 1.
int count(const std::string& name) {
    return static_cast<int>(std::count(log().begin(), log().end(), name));
}

}  // namespace rf::levelads

#include "state/Statics.h"
RF_REGISTER_STATICS_RESET(LevelAds, &rf::levelads::clearCalls)

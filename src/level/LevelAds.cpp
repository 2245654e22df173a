// Until the ad manager lands, the banner calls go to its stand-in and the interstitial and video
// requests are only logged.
#include "level/LevelAds.h"

#include <algorithm>
#include <functional>

#include "ads/AdsManagerStandIn.h"
#include "platform/core/Engine.h"

namespace rf::levelads {
namespace {
std::vector<std::string>& log() {
    static std::vector<std::string> calls;
    return calls;
}
void call(const char* name, const std::function<void()>& fn = {}) {
    log().emplace_back(name);
    if (fn) guarded(name, fn);
}
}  // namespace

void CheckBanneerAvailablity() {
    call("CheckBanneerAvailablity");
}
void showBannerTopRight() {
    call("_show_pelto_Banner_according_deviceSize",
         [] { AdsManagerStandIn::_show_pelto_Banner_according_deviceSize(BannerPosition::TopRight); });
}
void hideBanner() {
    call("hideBanner", [] { AdsManagerStandIn::hideBanner(); });
}
void hideBannerRelatedToSize() {
    call("hideBannerRelatedToSize", [] { AdsManagerStandIn::hideBannerRelatedToSize(); });
}
void DesBannerRelatedToSize() {
    call("DesBannerRelatedToSize", [] { AdsManagerStandIn::DesBannerRelatedToSize(); });
}
void DesssssRelatedToSize() {
    call("DesssssRelatedToSize", [] { AdsManagerStandIn::DesssssRelatedToSize(); });
}
void DessssBanner() {
    call("DessssBanner", [] { AdsManagerStandIn::DessssBanner(); });
}
void _level_pause_ads() {
    call("_level_pause_ads");
}
void _level_complete_ads() {
    call("_level_complete_ads");
}
void _level_fail_ads() {
    call("_level_fail_ads");
}
void _show_rewarded_vexa_pelto() {
    call("_show_rewarded_vexa_pelto");
}

const std::vector<std::string>& calls() {
    return log();
}
void clearCalls() {
    log().clear();
}
int count(const std::string& name) {
    return static_cast<int>(std::count(log().begin(), log().end(), name));
}

}  // namespace rf::levelads

#include "state/Statics.h"
RF_REGISTER_STATICS_RESET(LevelAds, &rf::levelads::clearCalls)

#pragma once
// STAND-IN until the economy and ads work builds the ad manager and its two networks.
//
// AdStartupStandIn is the ad manager's start-up scene timer: after `loadingTime` seconds it loads
// the next build index. AdsManagerStandIn takes the banner calls the menu makes and only records
// them (tests read the record). Both go away when the real ad manager lands.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace rf {

template <class T>
class TypeBuilder;

class AdStartupStandIn : public Behaviour {
  public:
    float loadingTime = 3.0f;

    void Start() override;
    void OnDestroy() override;
    void LoadNextScene();

    static void describe(TypeBuilder<AdStartupStandIn>& t);
};

enum class BannerPosition { Top, TopLeft, TopRight };

class AdsManagerStandIn {
  public:
    static void hideBanner() { record("hideBanner"); }
    static void hideBannerRelatedToSize() { record("hideBannerRelatedToSize"); }
    static void DessssBanner() { record("DessssBanner"); }
    static void DesssssRelatedToSize() { record("DesssssRelatedToSize"); }
    static void DesBannerRelatedToSize() { record("DesBannerRelatedToSize"); }
    static void _show_pelto_Banner(BannerPosition position) { record("_show_pelto_Banner", position); }
    // The menu's "watch a video for coins" request; the real manager shows the video or tells
    // the menu that none is ready.
    static void _show_rewarded_vexa_pelto() { record("_show_rewarded_vexa_pelto"); }
    static void _show_pelto_Banner_according_deviceSize(BannerPosition position) {
        record("_show_pelto_Banner_according_deviceSize", position);
    }

    // "name" or "name:top" / "name:topLeft" / "name:topRight", oldest first.
    static const std::vector<std::string>& calls() { return calls_; }
    static void clearCalls() { calls_.clear(); }

  private:
    static void record(const std::string& name);
    static void record(const std::string& name, BannerPosition position);
    static std::vector<std::string> calls_;
};

}  // namespace rf

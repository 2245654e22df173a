// The rewarded video behind a video part: asked of the ad manager, whose reward dispatch calls
// back RewardPartVideo() (or NoVideoForParts() when neither network has a video).
#include "ads/AdSceneSides.h"
#include "ads/AdsManager.h"
#include "garage/BikeCustomise.h"
#include "platform/core/Guarded.h"

namespace rf {

namespace {

class BikeCustomiseVideoSide final : public ads::GarageVideoSide {
  public:
    bool anyPartVideoFlag() const override { return garage().anyPartVideoFlag(); }
    bool RewardPartVideo() override { return garage().RewardPartVideo(); }
    void NoVideoForParts() override { garage().NoVideoForParts(); }

  private:
    static BikeCustomise& garage() {
        BikeCustomise* g = BikeCustomise::Instance.get();
        if (!g) throw std::runtime_error("no customisation in this scene");
        return *g;
    }
};

[[maybe_unused]] const bool kGarageSideRegistered =
    (ads::setGarageSideSource([]() -> ads::GarageVideoSide* {
         static BikeCustomiseVideoSide side;
         return BikeCustomise::Instance.get() ? &side : nullptr;
     }),
     true);

}  // namespace

void BikeCustomise::requestRewardedVideo() {
    _ads_manager* ads = _ads_manager::Instance();
    if (!ads) {
        NoVideoForParts();  // a garage started on its own has no ad manager
        return;
    }
    guarded(this, "part video", [&] { ads->_show_rewarded_vexa_pelto(); });
}

}  // namespace rf

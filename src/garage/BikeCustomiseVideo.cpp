// The rewarded video behind a video part. The ad manager with its two networks is not in the
// game yet: until it is, no video is ever available and the garage says so. When it lands, this
// asks `_ads_manager::Instance->_show_rewarded_vexa_pelto()` instead; its reward dispatch then
// calls RewardPartVideo() (or NoVideoForParts() when neither network has a video).
#include "garage/BikeCustomise.h"

namespace rf {

void BikeCustomise::requestRewardedVideo() {
    NoVideoForParts();
}

}  // namespace rf

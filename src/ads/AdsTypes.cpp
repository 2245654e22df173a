/*
 * Registers the ad manager's type under its content name, then the promotion pictures.
 */
#include "ads/AdsTypes.h"

#include "ads/AdsManager.h"
#include "ads/networks/PromoArt.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

void registerAdsTypes() {
    registerType<_ads_manager>("_ads_manager");
    ads::registerPromoArt();
}

}  // namespace rf

#pragma once

namespace rf {
// The ad manager's content type ("_ads_manager") and the pictures of the networks' cards.
void registerAdsTypes();
}  // namespace rf

#pragma once
// The ad manager calls of a level. Each call is guarded: a failure inside the ad manager is
// logged and the level goes on; without an ad manager (a level started on its own) nothing is
// shown. Every call is also written to a short log that tests read.
#include <string>
#include <vector>

#include "ads/AdPlacement.h"

namespace rf::levelads {

void CheckBanneerAvailablity();
// The size-dependent banner at the top right, and the small banner at the top, for a place of
// the level; the ad manager hides the banner instead when that place's ads are switched off.
void showBannerTopRight(ads::AdPlacement placement);
void showBannerTop(ads::AdPlacement placement);
void hideBanner();
void hideBannerRelatedToSize();
void DesBannerRelatedToSize();
void DesssssRelatedToSize();
void DessssBanner();
void _level_pause_ads();
void _level_complete_ads();
void _level_fail_ads();
void _show_rewarded_vexa_pelto();

// Calls made since the last clear, oldest first, by the names above.
const std::vector<std::string>& calls();
void clearCalls();
// How many times `name` was called since the last clear.
int count(const std::string& name);

}  // namespace rf::levelads

#pragma once
// The menu's calls into the ad manager. Each call is guarded: a failure inside the ad manager is
// logged and the menu goes on; without an ad manager (a menu started on its own) nothing is
// shown. Every call is also written to a short log that tests read.
#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "ads/networks/PeltoNetwork.h"

namespace rf::menuads {

void hideBanner();
void hideBannerRelatedToSize();
void DessssBanner();
void DesssssRelatedToSize();
void DesBannerRelatedToSize();
// Each banner is shown for a place of the menu; the ad manager hides it instead when that
// place's ads are switched off.
void _show_pelto_Banner(ads::AdPosition position, ads::AdPlacement placement);
void _show_pelto_Banner_according_deviceSize(ads::AdPosition position, ads::AdPlacement placement);
void _show_rewarded_vexa_pelto();

// "name" or "name:top" / "name:topLeft" / "name:topRight", oldest first.
const std::vector<std::string>& calls();
void clearCalls();

}  // namespace rf::menuads

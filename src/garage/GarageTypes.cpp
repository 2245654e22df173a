#include "garage/GarageTypes.h"

#include "garage/BikeCustomise.h"
#include "garage/BikeRotationScript.h"
#include "garage/BikeStats.h"
#include "garage/SliderAnimationStats.h"
#include "garage/SmoothFollow_BikeCustom.h"
#include "garage/bikeModification_1.h"
#include "garage/garagecamer.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

void registerGarageTypes() {
    registerType<garagecamer>("garagecamer");
    registerType<SmoothFollow_BikeCustom>("SmoothFollow_BikeCustom");
    registerType<BikeRotationScript>("BikeRotationScript");
    // Bike 0's customisation: the garage view, the parts on the bike, the statistics bars.
    registerType<BikeCustomise>("BikeCustomise");
    registerType<bikeModification_1>("bikeModification_1");
    registerType<BikeStats>("BikeStats");
    registerType<SliderAnimationStats>("SliderAnimationStats");
}

}  // namespace rf

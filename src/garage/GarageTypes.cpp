#include "garage/GarageTypes.h"

#include "garage/BikeRotationScript.h"
#include "garage/SmoothFollow_BikeCustom.h"
#include "garage/garagecamer.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

void registerGarageTypes() {
    registerType<garagecamer>("garagecamer");
    registerType<SmoothFollow_BikeCustom>("SmoothFollow_BikeCustom");
    registerType<BikeRotationScript>("BikeRotationScript");
}

}  // namespace rf

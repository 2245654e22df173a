/*
 * Registers the riding components under fixed string names, then has registerZoneTypes add the
 * zones.
 */
#include "riding/RidingTypes.h"

#include "platform/core/TypeBuilder.h"
#include "riding/BodyTrigger.h"
#include "riding/Checkpoint.h"
#include "riding/GroundDust.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/MyControl.h"
#include "riding/WheelDust.h"
#include "riding/WreckFocus.h"
#include "riding/collide.h"
#include "riding/player.h"
#include "riding/torque.h"
#include "riding/zones/ZoneTypes.h"

namespace rf {

// A new riding behaviour needs its line here as well as its own describe, which lists the fields
// and methods reachable by name.
void registerRidingTypes() {
    registerType<Motorcycle_Controller>("Motorcycle_Controller");
    registerType<BodyTrigger>("BodyTrigger");
    registerType<collide>("collide");
    registerType<player>("player");
    registerType<torque>("torque");
    registerType<MyControl>("MyControl");
    registerType<Checkpoint>("Checkpoint");
    registerType<WreckFocus>("WreckFocus");
    registerType<WheelDust>("WheelDust");
    registerType<GroundDust>("GroundDust");
    registerZoneTypes();
}

}  // namespace rf

/*
 * Ties the zone classes from the five zone headers to the string names that content uses for them.
 * The strings repeat the class names letter for letter, odd spellings included, so a class can be
 * renamed in code freely only while its string stays as it is.
 */
#include "riding/zones/ZoneTypes.h"

#include "platform/core/TypeBuilder.h"
#include "riding/zones/GravityZones.h"
#include "riding/zones/SceneToggles.h"
#include "riding/zones/SpeedZones.h"
#include "riding/zones/StabilityZones.h"
#include "riding/zones/StopZones.h"

namespace rf {

void registerZoneTypes() {
    registerType<StablePoint>("StablePoint");
    registerType<StablePoint1>("StablePoint1");
    registerType<StabelePointts>("StabelePointts");
    registerType<StableBikeLevel9>("StableBikeLevel9");
    registerType<StableBikeLevel9Disable>("StableBikeLevel9Disable");
    registerType<StopBikeHeree>("StopBikeHeree");
    registerType<NormalBiikeeeeValues>("NormalBiikeeeeValues");
    registerType<StopBikeOnChineseHurdle>("StopBikeOnChineseHurdle");
    registerType<BikeeeStopOnFinnish>("BikeeeStopOnFinnish");
    registerType<SpeedIncreasor>("SpeedIncreasor");
    registerType<SpeedDecreasor>("SpeedDecreasor");
    registerType<AnimationSpeedUp>("AnimationSpeedUp");
    registerType<AnimationSpeedDownBreak>("AnimationSpeedDownBreak");
    registerType<GravityEnabler>("GravityEnabler");
    registerType<GravityDesabler>("GravityDesabler");
    registerType<Bikeeeee>("Bikeeeee");
    registerType<flipDisable>("flipDisable");
    // OnHeree in the carry triggers reaches this type through its static `ins` to find the bike
    // models on level 31.
    registerType<Level31StableBikeInHeli>("Level31StableBikeInHeli");
}

}  // namespace rf

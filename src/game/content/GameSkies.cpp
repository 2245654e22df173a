/*
 * Fills the material library with four named skies, each turned into a material by
 * Material::makeSky from a SkyStyle. Fields that a builder leaves alone keep the SkyStyle
 * defaults.
 */
#include "game/content/GameSkies.h"

#include "platform/render/Material.h"

namespace rf {

namespace {
SkyStyle nightSky() {
    SkyStyle s;
    s.top = {0.01f, 0.02f, 0.07f, 1};
    s.horizon = {0.07f, 0.10f, 0.22f, 1};
    s.bottom = {0.02f, 0.02f, 0.04f, 1};
    s.sunSize = 0.0f;
    s.stars = 0.8f;
    return s;
}

SkyStyle rainSky() {
    SkyStyle s;
    s.top = {0.20f, 0.23f, 0.28f, 1};
    s.horizon = {0.42f, 0.45f, 0.50f, 1};
    s.bottom = {0.18f, 0.19f, 0.21f, 1};
    s.sunSize = 0.0f;
    s.clouds = 0.85f;
    return s;
}
// The storm's sky lit by a lightning flash, for the moment of the flash.
SkyStyle lightningSky() {
    SkyStyle s;
    s.top = {0.70f, 0.74f, 0.90f, 1};
    s.horizon = {0.95f, 0.96f, 1.00f, 1};
    s.bottom = {0.55f, 0.57f, 0.66f, 1};
    s.sunSize = 0.0f;
    s.clouds = 0.9f;
    return s;
}
}  // namespace

void registerGameSkies() {
    MaterialLibrary& library = MaterialLibrary::global();
    // Empty braces mean an untouched SkyStyle, so changing its defaults changes the day sky.
    library.define("SkyDay", Material::makeSky({}));
    library.define("SkyNight", Material::makeSky(nightSky()));
    library.define("SkyRain", Material::makeSky(rainSky()));
    library.define("SkyLightning", Material::makeSky(lightningSky()));
    // Refers to the sky by the name it was defined under, so rename both together.
    library.setDefaultSky("SkyDay");
}

}  // namespace rf

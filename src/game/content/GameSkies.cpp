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
    s.top = {0.30f, 0.33f, 0.38f, 1};
    s.horizon = {0.55f, 0.58f, 0.62f, 1};
    s.bottom = {0.25f, 0.26f, 0.28f, 1};
    s.sunSize = 0.0f;
    s.clouds = 0.85f;
    return s;
}
}  // namespace

void registerGameSkies() {
    MaterialLibrary& library = MaterialLibrary::global();
    library.define("SkyDay", Material::makeSky({}));
    library.define("SkyNight", Material::makeSky(nightSky()));
    library.define("SkyRain", Material::makeSky(rainSky()));
    library.setDefaultSky("SkyDay");
}

}  // namespace rf

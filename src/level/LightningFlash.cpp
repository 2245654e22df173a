/*
 * Drives a lightning flash by overwriting the active render settings while the object is enabled.
 * OnEnable saves the level's values, Update turns the elapsed time into a brightness, and light()
 * works from the saved values each time, so the boost does not pile up from frame to frame.
 */
#include "level/LightningFlash.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace rf {

namespace {
constexpr Color kFlashFog{0.78f, 0.82f, 0.92f, 1.0f};
}

// The decay starts at exp(0) = 1 and so joins the second strike without a jump; at 0.6 s it is
// exp(-1), about 0.37.
float LightningFlash::brightnessAt(float seconds) {
    if (seconds < 0.0f) return 0.0f;
    if (seconds < 0.12f) return 1.0f;            // the strike
    if (seconds < 0.22f) return 0.3f;            // a dip
    if (seconds < 0.40f) return 1.0f;            // the second strike
    return std::exp(-(seconds - 0.40f) * 5.0f);  // and the glow dying away
}

void LightningFlash::OnEnable() {
    RenderSettings& settings = RenderSettings::active();
    levelSky_ = settings.skybox;
    levelAmbient_ = settings.ambientIntensity;
    levelFog_ = settings.fogColor;
    saved_ = true;
    elapsed_ = 0.0f;
    if (sky) settings.skybox = sky;
    light(brightnessAt(0.0f));
}

void LightningFlash::Update() {
    elapsed_ += Time::deltaTime();
    light(brightnessAt(elapsed_));
}

void LightningFlash::light(float brightness) {
    RenderSettings& settings = RenderSettings::active();
    // With a boost of 3, brightness 0.3 gives 1 + 2 * 0.3 = 1.6 times the level's ambient light.
    settings.ambientIntensity = levelAmbient_ * (1.0f + (ambientBoost - 1.0f) * brightness);
    settings.fogColor = math::lerp(levelFog_, kFlashFog, std::clamp(brightness, 0.0f, 1.0f) * 0.35f);
    if (Light* l = gameObject().getComponent<Light>()) l->intensity = peakIntensity * brightness;
}

void LightningFlash::OnDisable() {
    // Without a saved state the members hold defaults or old values, which must not reach the
    // settings.
    if (!saved_) return;
    saved_ = false;
    RenderSettings& settings = RenderSettings::active();
    // Only the flash's own look is undone: a sky set since (the next scene's) stays.
    if (sky && settings.skybox != sky) return;
    settings.skybox = levelSky_;
    settings.ambientIntensity = levelAmbient_;
    settings.fogColor = levelFog_;
}

void LightningFlash::describe(TypeBuilder<LightningFlash>& t) {
    t.field("sky", &LightningFlash::sky)
        .field("ambientBoost", &LightningFlash::ambientBoost)
        .field("peakIntensity", &LightningFlash::peakIntensity);
}

}  // namespace rf

/*
 * Holds the behaviour of the render settings and of the content component that fills them. The
 * live settings belong to the engine's RenderSystem, and active() finds them there or falls back
 * to a static copy. A scene's component is described to the content loader by describe(), and
 * apply() then copies its fields into those live settings.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderSystem.h"

namespace rf {

// Out-of-range levels are pulled to the nearest valid one: 9 becomes 5 and -2 becomes 0.
void RenderSettings::setQualityLevel(int level) {
    qualityLevel = std::clamp(level, 0, kQualityLevels - 1);
}

void RenderSettings::resetScene() {
    // The assignment below overwrites every field, so the player's level has to be saved first and
    // put back.
    int quality = qualityLevel;
    *this = RenderSettings();
    qualityLevel = quality;
}

RenderSettings& RenderSettings::active() {
    // install() returns the system the engine already has, so repeated calls reach the same
    // settings.
    if (Engine* engine = Engine::currentOrNull()) return RenderSystem::install(*engine).settings();
    static RenderSettings fallback;
    return fallback;
}

const char* fogModeName(FogMode mode) {
    switch (mode) {
        case FogMode::Linear:
            return "linear";
        case FogMode::Exponential:
            return "exponential";
        case FogMode::ExponentialSquared:
            return "exponentialSquared";
    }
    return "linear";
}

void SceneRenderSettings::apply() const {
    // The owner's engine is preferred over the current one; a component without an owner writes to
    // whatever active() returns.
    Engine* engine = hasOwner() ? gameObject().engine() : nullptr;
    RenderSettings& s = engine ? RenderSystem::install(*engine).settings() : RenderSettings::active();
    // Fields are copied one by one, so a new setting has to be added here and in describe() as
    // well. The quality level is left out, so a scene does not change it.
    s.skybox = skybox;
    s.ambientSkyColor = ambientSkyColor;
    s.ambientEquatorColor = ambientEquatorColor;
    s.ambientGroundColor = ambientGroundColor;
    s.ambientIntensity = ambientIntensity;
    s.fog = fog;
    s.fogMode = fogMode;
    s.fogColor = fogColor;
    s.fogDensity = fogDensity;
    s.fogStartDistance = fogStartDistance;
    s.fogEndDistance = fogEndDistance;
}

void SceneRenderSettings::describe(TypeBuilder<SceneRenderSettings>& t) {
    t.field("skybox", &SceneRenderSettings::skybox)
        .field("ambientSkyColor", &SceneRenderSettings::ambientSkyColor)
        .field("ambientEquatorColor", &SceneRenderSettings::ambientEquatorColor)
        .field("ambientGroundColor", &SceneRenderSettings::ambientGroundColor)
        .field("ambientIntensity", &SceneRenderSettings::ambientIntensity)
        .field("fog", &SceneRenderSettings::fog)
        .fieldWith(
            "fogMode", &SceneRenderSettings::fogMode, "fog mode",
            [](const nlohmann::json& j, FogMode& v, FieldContext&) {
                // Names are compared with fogModeName(), so text and enum share one list of
                // spellings. The match is exact, including case; a non-string or an unknown name
                // reaches the throw with `v` untouched.
                if (j.is_string())
                    for (auto m : {FogMode::Linear, FogMode::Exponential, FogMode::ExponentialSquared})
                        if (j.get<std::string>() == fogModeName(m)) {
                            v = m;
                            return;
                        }
                throw std::invalid_argument("expected \"linear\", \"exponential\" or \"exponentialSquared\"");
            })
        .field("fogColor", &SceneRenderSettings::fogColor)
        .field("fogDensity", &SceneRenderSettings::fogDensity)
        .field("fogStartDistance", &SceneRenderSettings::fogStartDistance)
        .field("fogEndDistance", &SceneRenderSettings::fogEndDistance);
}

}  // namespace rf

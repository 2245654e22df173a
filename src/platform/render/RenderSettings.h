#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace rf {

template <class T>
class TypeBuilder;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The look of the running scene: sky, ambient light, fog and the quality level. Game code
// changes it at run time through RenderSettings::active(); a scene sets its own through a
// "RenderSettings" object in its content.
struct RenderSettings {
    std::shared_ptr<Material> skybox =
        MaterialLibrary::global().defaultSky();  // nullptr: cameras clear to colour
    // Ambient light from above, from the horizon and from below.
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
    float ambientIntensity = 1.0f;

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    // 0 (fastest) .. kQualityLevels - 1; kept across scene loads.
    static constexpr int kQualityLevels = 6;
    int qualityLevel = 3;
    void setQualityLevel(int level);

    // Back to the defaults above, keeping the quality level (a new scene starts from these).
    void resetScene();

    // The settings of the current engine's renderer (installed headless when the engine has
    // none yet); a process-wide fallback when there is no engine.
    static RenderSettings& active();
};

const char* fogModeName(FogMode mode);

// Content component: applies its values to the scene's render settings when it wakes.
class SceneRenderSettings : public Component {
  public:
    std::shared_ptr<Material> skybox = MaterialLibrary::global().defaultSky();
    Color ambientSkyColor = RenderSettings().ambientSkyColor;
    Color ambientEquatorColor = RenderSettings().ambientEquatorColor;
    Color ambientGroundColor = RenderSettings().ambientGroundColor;
    float ambientIntensity = 1.0f;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    void Awake() override { apply(); }
    void apply() const;
    static void describe(TypeBuilder<SceneRenderSettings>& t);
};

}  // namespace rf

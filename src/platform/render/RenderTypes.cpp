/*
 * Binds each rendering class to its content name in the one global registry, all behind a single
 * check.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/particles/ParticleSystem.h"

namespace rf {

void registerRenderTypes() {
    TypeRegistry& registry = TypeRegistry::global();
    // MeshRenderer goes in first below, so finding it stands for the whole set having been
    // registered.
    if (registry.find("MeshRenderer")) return;
    registerType<MeshRenderer>("MeshRenderer");
    registerType<Camera>("Camera");
    registerType<Light>("Light");
    registerType<SceneRenderSettings>("RenderSettings");
    registerType<ParticleSystem>("ParticleSystem");
}

}  // namespace rf

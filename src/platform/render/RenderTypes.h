#pragma once

namespace rf {

// Registers the content types of rendering: "MeshRenderer", "Camera", "Light",
// "RenderSettings" and "ParticleSystem". Safe to call more than once.
void registerRenderTypes();

}  // namespace rf

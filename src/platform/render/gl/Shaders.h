#pragma once

namespace rf::gl::shaders {

// Scene meshes, one instance per renderer: lit or unlit, trilight ambient, sun, a few local
// lights and fog.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
// The procedural sky: a dome around the camera at the far plane, its gradient per vertex; and
// the sun as a glowing quad over it.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSunVertex;
extern const char* const kSunFragment;
// Camera-facing particle quads built on the CPU, premultiplied so additive and blended
// particles share one draw.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Debug lines in world space, one colour per vertex.
extern const char* const kLineVertex;
extern const char* const kLineFragment;
// UI in window pixels: flat rects, images and distance-field text.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace rf::gl::shaders

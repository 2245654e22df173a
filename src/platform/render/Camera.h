#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiDrawList.h"

namespace rf {

template <class T>
class TypeBuilder;

// A view into the scene. It looks along its object's +z with +y up and +x to the right of
// the picture. Enabled cameras draw in order of `depth` (lowest first, then later ones over it).
class Camera : public Component {
  public:
    enum class Clear { Skybox, SolidColor, DepthOnly, Nothing };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    Clear clearFlags = Clear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // Clip planes and field of view as drawn: out-of-range values are pulled into range.
    float effectiveFieldOfView() const;
    float effectiveNear() const;
    float effectiveFar() const;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // Pixel position (origin top-left) and distance in front of the camera; z < 0 is behind.
    Vec3 worldToScreenPoint(const Vec3& world, Vec2 screenSize) const;

    // Renders this camera once into an image of the given size (no UI), as the renderer
    // allows: a headless run gives a blank image of that size and sets *rendered to false.
    Image renderToImage(int width, int height, bool* rendered = nullptr);

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();

    static void describe(TypeBuilder<Camera>& t);
};

const char* clearName(Camera::Clear clear);

}  // namespace rf

/*
 * Turns a camera's editable fields into view and projection matrices, maps world points to pixels,
 * and passes image rendering on to the engine's RenderSystem. The raw fields may hold anything, so
 * the projection reads them through the effective getters. The same two matrices drive the screen
 * mapping.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderSystem.h"

namespace rf {

// The finite test comes first because std::clamp would let NaN through. 200 becomes 179, while NaN
// or infinity becomes 60.
float Camera::effectiveFieldOfView() const {
    return std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
}
float Camera::effectiveNear() const {
    return std::isfinite(nearClipPlane) && nearClipPlane > 0.01f ? nearClipPlane : 0.01f;
}
float Camera::effectiveFar() const {
    float n = effectiveNear();
    return std::isfinite(farClipPlane) && farClipPlane > n + 0.01f ? farClipPlane : n + 0.01f;
}

Mat4 Camera::viewMatrix() const {
    // The scene's cameras look along +z; GL's eye space looks along -z, so mirror z.
    Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    // Scale is left out on purpose of the maths: only position and rotation enter, so a scaled
    // object does not stretch the view.
    Mat4 world = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return flip * glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    // The negated comparison also catches NaN.
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 16.0f / 9.0f;
    return glm::perspective(glm::radians(effectiveFieldOfView()), aspect, effectiveNear(), effectiveFar());
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, Vec2 screenSize) const {
    Vec4 eye = viewMatrix() * Vec4(world, 1.0f);
    Vec4 clip = projectionMatrix(screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f) * eye;
    // A point 5 units ahead has eye z -5, hence distance 5. Clip w equals this distance, so the
    // test below avoids dividing by zero for points level with the camera. Behind it w is negative
    // and the pixel comes out mirrored, so callers must check z.
    float distance = -eye.z;
    if (std::fabs(clip.w) < 1e-6f) return {0, 0, distance};
    Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, distance};
}

Image Camera::renderToImage(int width, int height, bool* rendered) {
    if (rendered) *rendered = false;
    Engine* engine = gameObject().engine();
    RenderSystem* system = engine ? engine->system<RenderSystem>() : nullptr;
    if (!system) {
        // Without a renderer the picture is fully transparent; a size out of range leaves the
        // image as constructed.
        Image blank;
        if (width > 0 && height > 0 && width <= RenderSystem::kMaxImageSize &&
            height <= RenderSystem::kMaxImageSize) {
            blank.width = width;
            blank.height = height;
            blank.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        }
        return blank;
    }
    return system->renderCameraToImage(*this, width, height, rendered);
}

Camera* Camera::main() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    for (Camera* c : engine->findObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

const char* clearName(Camera::Clear clear) {
    switch (clear) {
        case Camera::Clear::Skybox:
            return "skybox";
        case Camera::Clear::SolidColor:
            return "color";
        case Camera::Clear::DepthOnly:
            return "depth";
        case Camera::Clear::Nothing:
            return "nothing";
    }
    // Reached only by a value outside the enum.
    return "skybox";
}

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .fieldWith(
            "clearFlags", &Camera::clearFlags, "camera clear",
            [](const nlohmann::json& j, Clear& v, FieldContext&) {
                // Matching against clearName keeps one list of spellings, so renaming one there
                // changes what loads here. Non-strings fall through to the throw, and v stays
                // untouched on failure.
                if (j.is_string())
                    for (auto c : {Clear::Skybox, Clear::SolidColor, Clear::DepthOnly, Clear::Nothing})
                        if (j.get<std::string>() == clearName(c)) {
                            v = c;
                            return;
                        }
                throw std::invalid_argument("expected \"skybox\", \"color\", \"depth\" or \"nothing\"");
            })
        .field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace rf

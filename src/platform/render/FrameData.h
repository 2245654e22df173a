#pragma once
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UiDrawList.h"

namespace rf {

class GameObject;
class MeshRenderer;
class ParticleSystem;

// One renderer to draw this frame. Pointers stay valid until the next frame's destruction pass.
struct DrawItem {
    const GameObject* object = nullptr;
    const MeshRenderer* renderer = nullptr;
    std::shared_ptr<const Mesh> mesh;
    Mat4 world{1.0f};
};

struct CameraView {
    const Camera* camera = nullptr;
    Mat4 view{1.0f};
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;
    Camera::Clear clear = Camera::Clear::Skybox;
    Color background{0, 0, 0, 1};
    Mat4 projection(float aspect) const;
};

struct SunLight {
    bool present = false;
    Vec3 direction{0, -1, 0};  // the way the light travels
    Color color{1, 1, 1, 1};
    float intensity = 0.0f;
};

struct LocalLight {
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    float range = 10.0f;
    float cosHalfAngle = -2.0f;  // below -1 for a point light
};

// A line in world space, drawn over the scene for debugging (collider outlines, rays).
struct DebugLine {
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
    Color color{1, 1, 1, 1};
};

struct ParticleDraw {
    const ParticleSystem* system = nullptr;
    Mat4 space{1.0f};
};

// Everything one frame draws, gathered from the scene by RenderSystem and handed to a backend.
struct FrameData {
    uint64_t frameNumber = 0;
    double time = 0.0;
    std::vector<DrawItem> items;
    std::vector<CameraView> cameras;  // in drawing order
    SunLight sun;
    std::vector<LocalLight> lights;
    std::vector<ParticleDraw> particles;
    std::vector<DebugLine> lines;
    RenderSettings settings;
    const UiDrawList* ui = nullptr;
};

}  // namespace rf

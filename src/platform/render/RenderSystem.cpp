/*
 * Turns an engine's scene into a FrameData for each picture and hands it to the backend. In a game
 * frame, render() either notes poses for a presenting host, marks a headless frame to be recorded
 * on request, or gathers and draws at once; present() draws between two noted game frames. All of
 * these rely on gather(), which walks the object tree, then orders the cameras and picks the
 * lights. The UI provider runs before gather() and the line provider after it, because the lines
 * go into the finished frame.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/particles/ParticleSystem.h"

namespace rf {

Mat4 CameraView::projection(float aspect) const {
    // A window of zero height gives an infinite or NaN aspect. The negated comparison catches NaN
    // as well as zero and negative values, and 16:9 stands in for them.
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 16.0f / 9.0f;
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

// A null backend becomes a headless one, here and in setBackend(), so the other methods use
// backend_ without a null check.
RenderSystem::RenderSystem(std::shared_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_shared<HeadlessRenderer>()) {}

RenderSystem& RenderSystem::install(Engine& engine) {
    RenderSystem* system = engine.system<RenderSystem>();
    if (!system) {
        auto made = std::make_shared<RenderSystem>();
        // The raw pointer is used after `made` goes out of scope, so this depends on the engine
        // keeping a share of the system.
        system = made.get();
        engine.addSystem(made);
    }
    system->engine_ = &engine;
    return *system;
}

void RenderSystem::setBackend(std::shared_ptr<RenderBackend> backend) {
    // A headless frame still waiting to be recorded belonged to the old backend, so it is dropped
    // with it.
    unrecordedEngine_ = nullptr;
    backend_ = backend ? std::move(backend) : std::make_shared<HeadlessRenderer>();
}

const RecordedFrame* RenderSystem::recordedFrame() const {
    auto* h = dynamic_cast<HeadlessRenderer*>(backend_.get());
    if (!h) return nullptr;
    if (Engine* e = unrecordedEngine_) {
        // Cleared before recording, so each headless step is recorded at most once, even if a
        // provider called on the way asks for the recorded frame again.
        unrecordedEngine_ = nullptr;
        // Recording reads the scene as the last render step left it; it only fills caches.
        const_cast<RenderSystem*>(this)->record(*e, *h);
    }
    return &h->lastFrame();
}

void RenderSystem::record(Engine& engine, HeadlessRenderer& recorder) {
    if (uiProvider_) {
        ui_.clear();
        uiProvider_(ui_);
    }
    FrameData frame = gather(engine);
    if (lineProvider_) lineProvider_(frame.lines);
    recorder.recordFrame(frame);
}

// Can be null when nothing was installed and no engine is current, so callers check the result.
Engine* RenderSystem::engine() const {
    return engine_ ? engine_ : Engine::currentOrNull();
}

namespace {

Mat4 localMatrix(const Transform& t) {
    return glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Mat4(1.0f), t.localScale());
}

// Enabled components of kind T on the object; ones marked for destruction still draw this frame.
template <class T, class Fn>
void forEachDrawable(const GameObject& object, Fn&& fn) {
    for (const GameObject::ComponentMatch& m : object.matchesOf<T>())
        if (!m.component->isDestroyed() && m.component->enabled()) fn(*static_cast<T*>(m.typed));
}

// Collects what one walk over the object tree finds. Meshes and particles go straight into the
// frame, while lights and cameras are kept with their matrices, since they can be sorted and
// chosen only once the whole scene has been seen.
struct Gatherer {
    FrameData& frame;
    const RenderSystem::PoseProvider& pose;
    const PoseHistory* history;  // set when drawing between game frames
    float blend;
    std::vector<std::pair<const Light*, Mat4>> lights;
    std::vector<std::pair<const Camera*, Mat4>> cameras;

    void visit(const GameObject& object, const Mat4& parentWorld) {
        if (!object.activeSelf()) return;
        // The matrix product and the pose call must stay in step with PoseHistory::visit(), or the
        // blend would mix poses that were built differently.
        Mat4 world = parentWorld * localMatrix(object.transform());
        if (pose) pose(object, world);
        // Children build on the true pose; only what is drawn here is blended.
        const Mat4 shown = history ? history->blend(object, world, blend) : world;
        // Each kind in attach order, from the object's cached lists (no component is two kinds).
        forEachDrawable<MeshRenderer>(object, [&](MeshRenderer& r) {
            const auto& mesh = r.mesh();
            if (mesh && !mesh->empty() && !r.sharedMaterials().empty())
                frame.items.push_back({&object, &r, mesh, shown});
        });
        forEachDrawable<Camera>(object, [&](Camera& cam) { cameras.emplace_back(&cam, shown); });
        forEachDrawable<Light>(object, [&](Light& light) { lights.emplace_back(&light, shown); });
        forEachDrawable<ParticleSystem>(object, [&](ParticleSystem& ps) {
            if (!ps.particles().empty()) frame.particles.push_back({&ps, ps.particleSpace()});
        });
        for (const auto& child : object.transform().children())
            if (child) visit(*child, world);
    }
};

// Unit direction of one matrix column. A column that is zero or not finite, as under a zero scale,
// gives the matching coordinate axis instead of a division by zero: column 2 yields (0, 0, 1).
Vec3 axis(const Mat4& world, int column) {
    Vec3 v(world[column]);
    float len = glm::length(v);
    if (len > 1e-8f && std::isfinite(len)) return v / len;
    Vec3 unit(0.0f);
    unit[column] = 1.0f;
    return unit;
}

// The view matrix of a camera drawn with this world matrix (scale ignored); see Camera::viewMatrix.
Mat4 viewFromWorld(const Mat4& world) {
    Mat4 rigid(1.0f);
    rigid[0] = Vec4(axis(world, 0), 0);
    rigid[1] = Vec4(axis(world, 1), 0);
    rigid[2] = Vec4(axis(world, 2), 0);
    rigid[3] = world[3];
    // Cameras here look along +z, while the view space of glm::perspective looks along -z, so z is
    // flipped after the inverse. A point 5 units ahead of the camera ends up at z = -5.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(rigid);
}

}  // namespace

FrameData RenderSystem::gather(Engine& engine, float blend) {
    FrameData frame;
    frame.frameNumber = engine.time().frameCount;
    frame.time = engine.time().time;
    // A copy, so the fog that limitDrawDistance() adds below stays in this frame and leaves the
    // scene's own settings alone.
    frame.settings = settings_;
    frame.ui = &ui_;
    // With a blend of 0.25, a frame delta of 0.02 and a time of 10, the picture's time is 10 -
    // 0.75 * 0.02 = 9.985.
    const bool between = blend < 1.0f;
    // Between game frames the picture's clock is part way through the last frame as well.
    if (between) frame.time -= (1.0 - std::max(0.0f, blend)) * engine.time().frameDelta;
    Gatherer g{frame, poseProvider_, between ? &poses_ : nullptr, blend, {}, {}};
    for (const auto& root : engine.roots())
        if (root) g.visit(*root, Mat4(1.0f));

    // Cameras: lowest depth first; equal depths keep scene order.
    std::stable_sort(g.cameras.begin(), g.cameras.end(),
                     [](const auto& a, const auto& b) { return a.first->depth < b.first->depth; });
    for (auto& [cam, world] : g.cameras) {
        CameraView v;
        v.camera = cam;
        v.view = viewFromWorld(world);
        v.position = Vec3(world[3]);
        v.forward = axis(world, 2);
        v.fieldOfView = cam->effectiveFieldOfView();
        v.nearClip = cam->effectiveNear();
        v.farClip = cam->effectiveFar();
        v.depth = cam->depth;
        v.clear = cam->clearFlags;
        v.background = cam->backgroundColor;
        // The cameras share frame.settings, so fog thickened for one of them stays thickened for
        // those after it.
        limitDrawDistance(qualityLevelSettings(settings_.qualityLevel), v, frame.settings);
        frame.cameras.push_back(v);
    }

    // The brightest directional light is the sun; point and spot lights nearest the first
    // camera come next, as many as the quality level allows.
    const Light* sun = nullptr;
    Mat4 sunWorld(1.0f);
    std::vector<LocalLight> locals;
    for (auto& [light, world] : g.lights) {
        // Negative, NaN and infinite intensities count as zero.
        float intensity = std::isfinite(light->intensity) ? std::max(0.0f, light->intensity) : 0.0f;
        if (light->type == Light::Type::Directional) {
            if (!sun || intensity > sun->intensity) sun = light, sunWorld = world;
            continue;
        }
        LocalLight l;
        l.position = Vec3(world[3]);
        l.direction = axis(world, 2);
        l.color = light->color;
        l.intensity = intensity;
        // The lower limit keeps the range above zero and also replaces NaN and infinite values.
        l.range = std::isfinite(light->range) && light->range > 0.01f ? light->range : 0.01f;
        // spotAngle is the full cone, so it is halved: 60 degrees gives cos(30) = 0.866.
        if (light->type == Light::Type::Spot)
            l.cosHalfAngle = std::cos(glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f));
        // Dark lights are dropped here so that they do not take one of the limited places.
        if (intensity > 0.0f) locals.push_back(l);
    }
    if (sun) {
        frame.sun.present = true;
        frame.sun.direction = axis(sunWorld, 2);
        frame.sun.color = sun->color;
        frame.sun.intensity = std::isfinite(sun->intensity) ? std::max(0.0f, sun->intensity) : 0.0f;
    }
    Vec3 eye = frame.cameras.empty() ? Vec3(0.0f) : frame.cameras.front().position;
    // Lights are ordered by the distance to the edge of their range, not to their centre. A light
    // 12 away with range 10 scores 2 and comes before one 5 away with range 1, which scores 4.
    std::sort(locals.begin(), locals.end(), [&](const LocalLight& a, const LocalLight& b) {
        return glm::length(a.position - eye) - a.range < glm::length(b.position - eye) - b.range;
    });
    const size_t maxLocal = static_cast<size_t>(qualityLevelSettings(settings_.qualityLevel).maxLocalLights);
    if (locals.size() > maxLocal) locals.resize(maxLocal);
    frame.lights = std::move(locals);
    return frame;
}

void RenderSystem::animate(float dt) {
    Engine* e = engine();
    if (!e) return;
    // Read on each call, so a change of quality level reaches the particles at the next step.
    const float budget = qualityLevelSettings(settings_.qualityLevel).particleBudget;
    for (ParticleSystem* ps : e->findObjectsOfType<ParticleSystem>())
        if (ps->enabled()) ps->simulate(dt, budget);
}

void RenderSystem::setPresentedByHost(bool on) {
    presentedByHost_ = on;
    // Poses noted before the switch may be long out of date; with none stored, objects are shown
    // where they are now until two game frames have been noted.
    poses_.clear();
}

void RenderSystem::present(float blend) {
    Engine* e = engine();
    if (!e) return;
    // The list is cleared only when a provider will refill it. Without one, the content put in
    // through uiDrawList() has to stay.
    if (uiProvider_) {
        ui_.clear();
        uiProvider_(ui_);
    }
    FrameData frame = gather(*e, blend);
    if (lineProvider_) lineProvider_(frame.lines);
    // This frame takes the place of a headless one still waiting, which recordedFrame() would
    // otherwise record over it.
    unrecordedEngine_ = nullptr;
    backend_->drawFrame(frame);
}

void RenderSystem::render() {
    Engine* e = engine();
    if (!e) return;
    if (presentedByHost_) {
        // The same pose provider is used as in gather(), so noted and current poses can be
        // blended. Drawing is left to present().
        poses_.note(*e, poseProvider_);
        return;
    }
    // Nobody sees a headless picture: the frame is recorded only when someone asks for it.
    if (auto* recorder = dynamic_cast<HeadlessRenderer*>(backend_.get())) {
        recorder->skipFrame();
        // Remembering the engine is what lets recordedFrame() build the frame later.
        unrecordedEngine_ = e;
        return;
    }
    if (uiProvider_) {
        ui_.clear();
        uiProvider_(ui_);
    }
    FrameData frame = gather(*e);
    if (lineProvider_) lineProvider_(frame.lines);
    backend_->drawFrame(frame);
}

Image RenderSystem::renderCameraToImage(Camera& camera, int width, int height, bool* rendered) {
    // Set first, so that each early return below reports that nothing was drawn.
    if (rendered) *rendered = false;
    Image out;
    if (width <= 0 || height <= 0 || width > kMaxImageSize || height > kMaxImageSize) return out;
    Engine* e = engine();
    // Without an engine or an owner there is no scene or camera position to draw from, so the
    // caller gets transparent black of the size it asked for.
    if (!e || !camera.hasOwner()) {
        out.width = width, out.height = height;
        out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        return out;
    }
    // Supplies the scene's objects, lights and settings. The view is built separately from the
    // camera itself, so a disabled camera can be rendered too; the local lights remain those
    // chosen around the scene's first camera.
    FrameData frame = gather(*e);
    CameraView view;
    view.camera = &camera;
    view.view = camera.viewMatrix();
    view.position = camera.transform().position();
    view.forward = camera.transform().forward();
    view.fieldOfView = camera.effectiveFieldOfView();
    view.nearClip = camera.effectiveNear();
    view.farClip = camera.effectiveFar();
    view.depth = camera.depth;
    view.clear = camera.clearFlags == Camera::Clear::Nothing || camera.clearFlags == Camera::Clear::DepthOnly
                     ? Camera::Clear::Skybox  // a fresh image has nothing under it to keep
                     : camera.clearFlags;
    view.background = camera.backgroundColor;
    limitDrawDistance(qualityLevelSettings(settings_.qualityLevel), view, frame.settings);
    bool ok = backend_->renderToImage(frame, view, width, height, out);
    // If the backend failed but left a buffer of the right size, that buffer is kept. Otherwise a
    // zeroed one replaces it, so the caller can rely on the dimensions.
    if (!ok && out.rgba.size() != static_cast<size_t>(width) * height * 4) {
        out = Image();
        out.width = width, out.height = height;
        out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    }
    // Logged once per render system, since a caller may ask for an image every frame.
    if (!ok && !warnedBlankImage_) {
        warnedBlankImage_ = true;
        log::info(backend_->headless() ? "render to image: headless run, the image is blank"
                                       : "render to image failed; the image is blank");
    }
    ++out.version;
    if (rendered) *rendered = ok;
    return out;
}

Image RenderSystem::captureWindow() {
    Image out;
    // Returns a new image on failure, so nothing the backend may have partly filled in gets out.
    if (!backend_->captureWindow(out)) return Image();
    return out;
}

}  // namespace rf

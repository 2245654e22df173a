/*
 * Keeps a record of the latest frame instead of drawing it, for tests to query. drawFrame counts
 * the frame and passes it to recordFrame, which fills a fresh RecordedFrame and moves it into
 * place whole at the end. With recording off the earlier record stays, while the count still
 * rises.
 */
#include "platform/render/HeadlessRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/particles/ParticleSystem.h"

namespace rf {

// Gives the first match, so of several renderers with one path only the earliest is found. The
// pointer goes stale once the list is replaced.
const RecordedFrame::Renderer* RecordedFrame::find(const std::string& path) const {
    for (const auto& r : renderers)
        if (r.path == path) return &r;
    return nullptr;
}

void HeadlessRenderer::drawFrame(const FrameData& frame) {
    ++framesDrawn_;
    recordFrame(frame);
}

void HeadlessRenderer::recordFrame(const FrameData& frame) {
    if (!recording_) return;
    RecordedFrame rec;
    rec.frameNumber = frame.frameNumber;
    rec.renderers.reserve(frame.items.size());
    for (const DrawItem& item : frame.items) {
        RecordedFrame::Renderer r;
        r.path = item.object ? item.object->path() : std::string();
        r.world = item.world;
        r.meshKind = item.renderer ? item.renderer->meshShape().kind : MeshShape::Kind::None;
        r.triangles = item.mesh ? item.mesh->triangleCount() : 0;
        // A null material still adds a colour, so colors[i] stays the colour of slot i.
        if (item.renderer)
            for (const auto& m : item.renderer->sharedMaterials()) r.colors.push_back(m ? m->color : Color{});
        rec.renderers.push_back(std::move(r));
    }
    for (const CameraView& v : frame.cameras) {
        RecordedFrame::View view;
        view.path = v.camera && v.camera->hasOwner() ? v.camera->gameObject().path() : std::string();
        view.fieldOfView = v.fieldOfView;
        view.nearClip = v.nearClip;
        view.farClip = v.farClip;
        view.depth = v.depth;
        view.position = v.position;
        view.forward = v.forward;
        rec.cameras.push_back(std::move(view));
    }
    rec.settings = frame.settings;
    rec.skybox = frame.settings.skybox ? frame.settings.skybox->name : std::string();
    rec.sun = frame.sun;
    rec.localLights = frame.lights.size();
    for (const ParticleDraw& p : frame.particles) rec.particles += p.system->particles().size();
    rec.debugLines = frame.lines.size();
    // FrameData only points at the UI list, so the record takes its own copy.
    if (frame.ui) rec.ui = *frame.ui;
    last_ = std::move(rec);
}

bool HeadlessRenderer::renderToImage(const FrameData&, const CameraView&, int width, int height, Image& out) {
    out = Image();
    out.width = width;
    out.height = height;
    // The cast comes first so that the product is worked out in size_t, not int; 1280 x 720 gives
    // 3,686,400 bytes.
    out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    return false;
}

bool HeadlessRenderer::captureWindow(Image& out) {
    out = Image();
    return false;
}

}  // namespace rf

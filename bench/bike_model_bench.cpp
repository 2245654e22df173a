// What the bike models cost: for each player bike template (rider included), the time to build
// its objects and generate its meshes from their shapes, with counters for what the renderer
// gets: triangles, renderers, distinct meshes, textured materials, and batches (sub-meshes
// with something in them: each is one draw).
#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "game/GameRuntime.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "state/Statics.h"

namespace rf {
namespace {

void BikeModel(benchmark::State& state) {
    resetAllStatics();
    registerAllTypes();
    const std::string name = "Bike" + std::to_string(state.range(0));
    size_t triangles = 0, renderers = 0, meshes = 0, textured = 0, batches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ContentLibrary library;  // a fresh build each time
        library.loadIndex();
        state.ResumeTiming();
        auto copy = library.templateObject(name);
        std::set<std::string> shapes;
        std::set<const void*> textures;
        triangles = renderers = batches = 0;
        for (MeshRenderer* r : copy->getComponentsInChildren<MeshRenderer>(true)) {
            const Mesh mesh = generateMesh(r->meshShape());
            triangles += mesh.triangleCount();
            for (const SubMesh& sub : mesh.subMeshes) batches += sub.indexCount > 0;
            shapes.insert(r->meshShape().key());
            ++renderers;
            for (auto& m : r->sharedMaterials())
                if (m && (m->paintTexture || m->mainTexture)) textures.insert(m.get());
        }
        meshes = shapes.size();
        textured = textures.size();
        benchmark::DoNotOptimize(copy);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["renderers"] = static_cast<double>(renderers);
    state.counters["meshes"] = static_cast<double>(meshes);
    state.counters["textured"] = static_cast<double>(textured);
    state.counters["batches"] = static_cast<double>(batches);
}
BENCHMARK(BikeModel)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf

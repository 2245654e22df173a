// Frame rate of a ride-like scene drawn by the GL renderer at 1280x720, and of level 1 as the
// game shows it (LevelOne: the bike waiting at the start, HUD and on-screen buttons; run first, so
// its peak_rss_MB is the level's own).
//
//   xvfb-run -a -s "-screen 0 1280x720x24" taskset -c 0-1 build/bench/render_bench
//
// Without a display it starts its own Xvfb. RF_BENCH_SCREENSHOT=file.png also writes pictures
// of the scenes (the rainy one as file-rain.png); RF_BENCH_FRAMES sets the measured frames (600). Counters:
// fps (frames per second of wall time), p50_ms / p99_ms / max_ms frame times, peak_rss_MB, draw_calls per
// frame, and cpu_ms: the process's CPU time per frame over all its threads (on a busy machine, cpu_ms / cores
// bounds what the frame would cost alone). LevelOne also splits its memory: driver_libs_MB is the resident
// part of the GL driver's own files (the software rasteriser and its LLVM, which no game can shed), and
// heap_MB the heap in use at the end (the game's and the driver's allocations together).
//
// Targets for LevelOne on 2 cores under Xvfb: fps >= 60, p99_ms <= 16.7, peak_rss_MB <= 100.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../tests/platform/render/XvfbDisplay.h"
#include "LevelInWindow.h"
#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/host/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Textures.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "state/SceneFlow.h"

namespace {

using namespace rf;

// User plus system time of the whole process since it started, so only the difference between two
// calls says anything about a stretch of frames.
double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Resident megabytes of the mappings of the GL driver's files (its LLVM and the *_dri module).
double driverLibsMegabytes() {
    // If the file cannot be opened the loop never runs and the result is 0.
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool driver = false;
    double kb = 0;
    while (std::getline(smaps, line)) {
        // A mapping starts with a header line such as "7f12-7f34 r-xp ...", followed by its field
        // lines. A hex digit alone is not enough to tell them apart, since "Anonymous:" also
        // starts with one; a dash before the first space settles it.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') != std::string::npos && line.find(' ') > line.find('-')) {
            // The flag holds until the next header, so an Rss line is counted for the mapping it
            // belongs to.
            driver = line.find("libLLVM") != std::string::npos || line.find("_dri.so") != std::string::npos;
        } else if (driver && line.rfind("Rss:", 0) == 0) {
            // From "Rss:   1234 kB" this leaves "1234" in line, which is free to reuse because
            // getline overwrites it on the next turn.
            std::istringstream(line.substr(4)) >> line;
            kb += std::atof(line.c_str());
        }
    }
    return kb / 1024.0;
}

// Stays within 2.5 + 1.2 = 3.7 of zero. The road, the scenery beside it and the bike all take
// their height from here, which is what keeps them on the same ground.
float groundAt(float x) {
    return 2.5f * std::sin(x * 0.05f) + 1.2f * std::sin(x * 0.13f + 1.0f);
}

// Records the wall time between frames and drives the bike and camera along the road.
class Ride : public Behaviour {
  public:
    // Set by buildScene before the first frame and used unchecked in Update; the engine owns both
    // objects.
    Transform* bike = nullptr;
    Transform* rig = nullptr;
    std::vector<double> frameSeconds;
    // -1 means the warm-up was never completed; RideAt1280x720 then leaves out cpu_ms.
    double cpuAtWarmUp = -1, cpuAtEnd = 0;
    size_t warmUp = 60;
    Uint64 last = 0;
    float x = 0;
    void Update() override {
        Uint64 now = SDL_GetPerformanceCounter();
        // The first call has no earlier time to compare with, so it only stores one. After n
        // updates there are n - 1 samples.
        if (last)
            frameSeconds.push_back(static_cast<double>(now - last) /
                                   static_cast<double>(SDL_GetPerformanceFrequency()));
        last = now;
        // Taken as sample 60 is stored, the point from which RideAt1280x720 counts its times.
        // cpuAtEnd is refreshed on every update, so the two readings span the same frames as the
        // measured samples.
        if (frameSeconds.size() == warmUp) cpuAtWarmUp = processCpuSeconds();
        cpuAtEnd = processCpuSeconds();
        // The ride advances by time, not by frame, so the stretch of road covered depends on the
        // time step the engine is given.
        x += 12.0f * Time::deltaTime();
        float y = groundAt(x);
        // The samples are 1 m apart, so their difference is the gradient itself.
        float slope = std::atan(groundAt(x + 0.5f) - groundAt(x - 0.5f)) * math::kRad2Deg;
        bike->setPosition({x, y + 0.05f, 0});
        bike->setEulerAngles({0, 0, slope});
        rig->setPosition({x + 2.0f, y + 3.0f, -13.0f});
        // lookAt works from the rig's current position, so it has to follow setPosition; the other
        // way round the view would be aimed from the last frame's place.
        rig->lookAt({x + 3.0f, y + 1.0f, 0});
    }
};

// Makes a new material on every call. Callers keep the result and hand it to many parts, so the 90
// trunks, for instance, share one material.
std::shared_ptr<Material> lit(Color c, std::shared_ptr<const Image> tex = nullptr, Vec2 tiling = {1, 1}) {
    auto m = Material::make(c);
    m->mainTexture = std::move(tex);
    m->tiling = tiling;
    return m;
}

// Fills material slot 0 and returns the renderer, so a caller can fill slot 1 as the road and the
// wheels do. With a null parent the local position is the world position.
MeshRenderer& part(Engine& e, const std::string& name, Transform* parent, const MeshShape& mesh, Vec3 pos,
                   Vec3 euler, std::shared_ptr<Material> mat) {
    auto o = e.createObject(name, parent);
    o->transform().setLocalPosition(pos);
    o->transform().setLocalEulerAngles(euler);
    auto& r = o->addComponent<MeshRenderer>();
    r.setMesh(mesh);
    r.setSharedMaterial(0, std::move(mat));
    return r;
}

ParticleSystem& effect(Engine& e, const std::string& name, Transform* parent, Vec3 pos, const char* preset,
                       Vec3 euler = {}) {
    auto o = e.createObject(name, parent);
    // The object stays off until the preset has been read, so the particle system starts with its
    // own settings instead of running first with the defaults.
    o->setActive(false);
    o->transform().setLocalPosition(pos);
    o->transform().setLocalEulerAngles(euler);
    auto& ps = o->addComponent<ParticleSystem>();
    readParticleSettings(nlohmann::json(preset), ps.settings);
    o->setActive(true);
    return ps;
}

Ride& buildScene(Engine& engine, bool rainyNight) {
    // install() is called again below for the HUD and once more in GatherRideScene; all of them
    // count on getting the same render system for the same engine.
    RenderSettings& s = RenderSystem::install(engine).settings();
    s.skybox = MaterialLibrary::global().find(rainyNight ? "SkyRain" : "SkyDay");
    s.ambientSkyColor = rainyNight ? Color{0.25f, 0.27f, 0.32f, 1} : Color{0.45f, 0.5f, 0.6f, 1};
    s.ambientEquatorColor = rainyNight ? Color{0.18f, 0.19f, 0.22f, 1} : Color{0.35f, 0.35f, 0.35f, 1};
    s.ambientGroundColor = {0.12f, 0.1f, 0.08f, 1};
    // The fog mode, colour and density below are set for both scenes but take effect only when
    // this is true.
    s.fog = rainyNight;
    s.fogMode = FogMode::Exponential;
    s.fogColor = {0.5f, 0.53f, 0.58f, 1};
    s.fogDensity = 0.012f;

    auto sun = engine.createObject("Directional Light");
    sun->transform().setEulerAngles({40, -30, 0});
    auto& light = sun->addComponent<Light>();
    light.intensity = rainyNight ? 0.5f : 0.9f;

    // The road: one long profile with hills.
    TrackProfile road;
    // 631 points from -60 to 1200. A step of 2 is exact in a float, so no rounding builds up and
    // the last point is reached. At 12 m/s the bike needs 100 s to get there.
    for (float x = -60; x <= 1200; x += 2.0f) road.points.push_back({x, groundAt(x)});
    road.width = 8;
    road.hasFloor = true;
    // Well below the lowest the road can go, -3.7, so the floor never cuts through the surface.
    road.floorY = -12;
    auto asphalt = lit({0.55f, 0.55f, 0.55f, 1},
                       std::make_shared<const Image>(
                           textures::noise(256, 16, {0.35f, 0.35f, 0.37f, 1}, {0.6f, 0.6f, 0.6f, 1}, 7)),
                       {0.25f, 0.25f});
    auto dirt = lit({0.55f, 0.4f, 0.25f, 1},
                    std::make_shared<const Image>(
                        textures::noise(256, 8, {0.4f, 0.28f, 0.15f, 1}, {0.6f, 0.45f, 0.3f, 1}, 3)),
                    {0.1f, 0.1f});
    auto& roadR = part(engine, "Road", nullptr, MeshShape::trackProfile(road), {}, {}, asphalt);
    roadR.setSharedMaterial(1, dirt);

    // Grass plain behind the road, hills, trees, crates and coins.
    part(engine, "Grass", nullptr, MeshShape::plane(1400, 200), {560, -3, 104}, {},
         lit({0.3f, 0.55f, 0.25f, 1}));
    auto hill = lit({0.25f, 0.45f, 0.22f, 1});
    for (int i = 0; i < 14; ++i)
        part(engine, "Hill", nullptr, MeshShape::sphere(30), {i * 90.0f, -18, 150 + (i % 3) * 30.0f}, {},
             hill);
    auto bark = lit({0.4f, 0.27f, 0.15f, 1}), leaves = lit({0.2f, 0.5f, 0.2f, 1});
    for (int i = 0; i < 90; ++i) {
        // Scatters the trees without a random generator, so every run draws the same scene. As 37
        // and 25 share no factor, the offset goes through all values from 0 to 24 before
        // repeating: z is 9, 21, 33, 20 and so on.
        float x = i * 13.0f - 40, z = 9 + (i * 37 % 25);
        part(engine, "Trunk", nullptr, MeshShape::cylinder(0.3f, 3), {x, groundAt(x) + 1.2f, z}, {}, bark);
        part(engine, "Crown", nullptr, MeshShape::sphere(1.6f), {x, groundAt(x) + 3.6f, z}, {}, leaves);
    }
    auto crate = lit({1, 1, 1, 1}, std::make_shared<const Image>(textures::checker(
                                       128, 4, {0.8f, 0.6f, 0.3f, 1}, {0.6f, 0.42f, 0.2f, 1})));
    for (int i = 0; i < 120; ++i) {
        // Crates line the road from x = 20 to x = 1091, at z = 2.5 and so clear of the bike at z =
        // 0. The growing turn of 17 degrees gives neighbours different angles.
        float x = 20 + i * 9.0f;
        part(engine, "Crate", nullptr, MeshShape::box({1, 1, 1}), {x, groundAt(x) + 0.5f, 2.5f},
             {0, i * 17.0f, 0}, crate);
    }
    auto gold = lit({1, 0.8f, 0.2f, 1});
    gold->emission = {0.25f, 0.18f, 0.0f, 1};
    // Coins hang over the bike's line from x = 10 to x = 1053. The quarter turn about x makes
    // their round faces look along z, toward the camera.
    for (int i = 0; i < 150; ++i) {
        float x = 10 + i * 7.0f;
        part(engine, "Coin", nullptr, MeshShape::cylinder(0.4f, 0.08f), {x, groundAt(x) + 1.5f, 0},
             {90, 0, 0}, gold);
    }

    // The bike and rider: about twenty parts under one root.
    auto bikeObj = engine.createObject("Bike");
    // Everything on the bike is a child of this root, so Ride moves the whole model by setting one
    // transform.
    Transform* bike = &bikeObj->transform();
    auto tread = std::make_shared<const Image>(textures::tyreTread(64, 256));
    auto tyre = lit({1, 1, 1, 1}, tread), rim = lit({0.7f, 0.7f, 0.75f, 1});
    for (float wx : {-0.75f, 0.75f}) {
        // The quarter turn lays the axle along z. The centre is 0.36 up, equal to the wheel's
        // radius, so the tyre just reaches the root's own level; slot 0 is the rim and slot 1 the
        // tread.
        auto& w =
            part(engine, "Wheel", bike, MeshShape::cylinder(0.36f, 0.16f), {wx, 0.36f, 0}, {90, 0, 0}, rim);
        w.setSharedMaterial(1, tyre);
    }
    auto paint = lit({0.85f, 0.15f, 0.1f, 1}), black = lit({0.08f, 0.08f, 0.08f, 1});
    part(engine, "Frame", bike, MeshShape::box({1.3f, 0.25f, 0.2f}), {0, 0.75f, 0}, {0, 0, 5}, paint);
    part(engine, "Tank", bike, MeshShape::box({0.5f, 0.25f, 0.3f}), {0.2f, 0.95f, 0}, {}, paint);
    part(engine, "Seat", bike, MeshShape::box({0.6f, 0.1f, 0.25f}), {-0.3f, 0.95f, 0}, {}, black);
    part(engine, "Fork", bike, MeshShape::cylinder(0.04f, 0.8f), {0.65f, 0.7f, 0.1f}, {0, 0, 25}, rim);
    part(engine, "Fork", bike, MeshShape::cylinder(0.04f, 0.8f), {0.65f, 0.7f, -0.1f}, {0, 0, 25}, rim);
    part(engine, "Exhaust", bike, MeshShape::cylinder(0.06f, 0.7f), {-0.45f, 0.5f, -0.15f}, {0, 0, 80}, rim);
    auto lamp = lit({1, 1, 0.8f, 1});
    lamp->emission = {0.8f, 0.8f, 0.6f, 1};
    part(engine, "Headlight", bike, MeshShape::sphere(0.08f), {0.85f, 1.0f, 0}, {}, lamp);
    auto plate =
        lit({1, 1, 1, 1}, std::make_shared<const Image>(textures::numberPlate(
                              "RF 07", 128, 64, {0.95f, 0.85f, 0.15f, 1}, {0.05f, 0.05f, 0.05f, 1})));
    part(engine, "Plate", bike, MeshShape::quad(0.3f, 0.15f), {-0.8f, 0.75f, -0.13f}, {0, 0, 0}, plate);
    auto suit = lit({0.15f, 0.25f, 0.7f, 1}), skin = lit({0.9f, 0.9f, 0.9f, 1});
    part(engine, "Torso", bike, MeshShape::capsule(0.17f, 0.75f), {-0.15f, 1.35f, 0}, {0, 0, -20}, suit);
    part(engine, "Helmet", bike, MeshShape::sphere(0.16f), {0.0f, 1.8f, 0}, {}, skin);
    for (float z : {-0.15f, 0.15f}) {
        part(engine, "Arm", bike, MeshShape::capsule(0.06f, 0.6f), {0.25f, 1.35f, z}, {0, 0, -60}, suit);
        part(engine, "Leg", bike, MeshShape::capsule(0.08f, 0.7f), {-0.1f, 0.85f, z}, {0, 0, 50}, suit);
    }
    // As a child of the bike the emitter travels with it, and so does the rain below, which would
    // otherwise be left behind after a few seconds.
    effect(engine, "Smoke", bike, {-0.8f, 0.5f, -0.15f}, "exhaust_smoke", {0, -90, 0});
    if (rainyNight) {
        auto& head = engine.createObject("Headlamp", bike)->addComponent<Light>();
        head.type = Light::Type::Spot;
        head.range = 25;
        head.spotAngle = 60;
        head.intensity = 1.5f;
        head.transform().setLocalPosition({0.9f, 1.0f, 0});
        // The 90 degree turn points the lamp along +x, the way the bike travels, and the 10
        // degrees tip it toward the road.
        head.transform().setLocalEulerAngles({10, 90, 0});
        effect(engine, "Rain", bike, {6, 12, 0}, "rain");
    }
    // Three bursts at x = 40, 75 and 110, which the bike passes in about the first nine seconds of
    // the ride.
    for (int i = 0; i < 3; ++i) effect(engine, "Fireworks", nullptr, {40.0f + i * 35, 14, 12}, "fireworks");

    // Camera rig: root, offset holder, rendering camera.
    auto rigObj = engine.createObject("Main Camera");
    rigObj->tag = "MainCamera";
    // Ride moves the root alone; the offset holder and the camera keep their local places and
    // follow.
    auto offset = engine.createObject("Offset", &rigObj->transform());
    auto& cam = engine.createObject("Camera", &offset->transform())->addComponent<Camera>();
    cam.fieldOfView = 60;
    cam.farClipPlane = 400;

    // A HUD like the level's: top bar, clock, coins, pause and four driving buttons.
    auto icon =
        std::make_shared<const Image>(textures::checker(32, 2, {1, 0.85f, 0.2f, 1}, {0.9f, 0.6f, 0.1f, 1}));
    // The provider runs long after buildScene has returned, so it takes its own share of the icon.
    // The helpers inside refer to ui and live only for one call.
    RenderSystem::install(engine).setUiProvider([icon](UiDrawList& ui) {
        auto rect = [&](Vec2 a, Vec2 b, Color c) {
            UiDrawCommand r;
            r.min = a, r.max = b, r.color = c;
            ui.commands.push_back(r);
        };
        auto text = [&](Vec2 a, Vec2 b, const std::string& s, float size) {
            UiDrawCommand t;
            t.kind = UiDrawCommand::Kind::Text;
            t.min = a, t.max = b, t.text = s, t.fontSize = size;
            ui.commands.push_back(t);
        };
        rect({0, 0}, {1280, 70}, {0, 0, 0, 0.35f});
        text({20, 10}, {300, 60}, "Time 01:23.45", 34);
        UiDrawCommand img;
        img.kind = UiDrawCommand::Kind::Image;
        img.min = {900, 14}, img.max = {942, 56}, img.image = icon;
        ui.commands.push_back(img);
        text({955, 10}, {1100, 60}, "x 1250", 34);
        rect({1190, 10}, {1260, 60}, {1, 1, 1, 0.8f});
        text({1205, 10}, {1260, 60}, "II", 30);
        for (int i = 0; i < 4; ++i) {
            // The first two buttons count from the left edge, at 30 and 180, the other two from
            // the right, at 950 and 1100. The positions are fixed for a picture 1280 wide.
            float x = i < 2 ? 30.0f + i * 150 : 1280.0f - 30 - (4 - i) * 150;
            rect({x, 580}, {x + 130, 700}, {1, 1, 1, 0.3f});
            text({x + 30, 600}, {x + 130, 680}, i == 0 ? "<" : i == 1 ? ">" : i == 2 ? "Brake" : "Go", 40);
        }
        // A 400 wide bar filled to 60 percent: it runs from 440 to 680.
        rect({440, 80}, {440 + 400 * 0.6f, 96}, {0.2f, 0.9f, 0.3f, 0.9f});
        text({540, 100}, {740, 140}, "Level 12", 28);
    });

    auto& ride = engine.createObject("Ride")->addComponent<Ride>();
    ride.bike = bike;
    ride.rig = &rigObj->transform();
    return ride;
}

// Takes a copy, so sorting does not disturb the caller's order. The index is rounded down: with
// 600 samples, 0.50 picks number 299, 0.99 number 593 and 1.0 number 599, the longest, counting
// from 0. No samples give 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(
        std::clamp(p * static_cast<double>(v.size() - 1), 0.0, static_cast<double>(v.size() - 1)));
    return v[i];
}

// False (and the benchmark skipped) when no X display can be had.
bool displayReady(benchmark::State& state) {
    if (rf::test::XvfbDisplay::get().ok()) return true;
    state.SkipWithError(("no display: " + rf::test::XvfbDisplay::get().why()).c_str());
    return false;
}

// RF_BENCH_FRAMES, at least 10; 600 when unset.
int measuredFrames() {
    const char* frames = std::getenv("RF_BENCH_FRAMES");
    // Text that atoi cannot read counts as 0 and so becomes 10 frames, not the default 600.
    return frames ? std::max(10, std::atoi(frames)) : 600;
}

// Builds the scene, opens a window, lets the host run the frames and then reads the times that
// Ride gathered. Only those after the warm-up go into the result.
void RideAt1280x720(benchmark::State& state, bool rainyNight) {
    if (!displayReady(state)) return;
    const int warmUp = 60;
    const int measured = measuredFrames();
    for (auto _ : state) {
        Engine engine;
        Ride& ride = buildScene(engine, rainyNight);
        HostOptions options;
        options.window.width = 1280;
        options.window.height = 720;
        options.window.vsync = false;
        options.window.resizable = false;
        // The first update yields no sample, so a full run of 660 frames leaves 659 samples, of
        // which 599 are measured.
        options.maxFrames = warmUp + measured;
        if (const char* shot = std::getenv("RF_BENCH_SCREENSHOT")) {
            std::string path = shot;
            // "file.png" becomes "file-rain.png". Without a ".png" in the name rfind finds
            // nothing, the whole path is kept and "-rain.png" is added to it.
            if (rainyNight) path = path.substr(0, path.rfind(".png")) + "-rain.png";
            options.screenshotPath = path;
            // Frame 150 in a normal run; a short one takes its last frame, such as 70 when only 10
            // are measured.
            options.screenshotFrame = std::min(150, warmUp + measured);
        }
        Host host(options);
        std::string error;
        if (!host.open(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        host.run(engine);
        // The min keeps the start inside the list when the run ended before the warm-up did; times
        // is then empty and the counters below fall back to 0.
        std::vector<double> times(
            ride.frameSeconds.begin() + std::min<size_t>(warmUp, ride.frameSeconds.size()),
            ride.frameSeconds.end());
        double total = 0;
        for (double t : times) total += t;
        // Reports the measured frames alone as the benchmark's time, leaving out scene building,
        // window opening and warm-up.
        state.SetIterationTime(total);
        state.counters["fps"] = times.empty() ? 0 : static_cast<double>(times.size()) / total;
        state.counters["p50_ms"] = percentile(times, 0.50) * 1000;
        state.counters["p99_ms"] = percentile(times, 0.99) * 1000;
        state.counters["max_ms"] = percentile(times, 1.0) * 1000;
        state.counters["draw_calls"] = host.renderer().lastStats().drawCalls;
        if (!times.empty() && ride.cpuAtWarmUp >= 0)
            state.counters["cpu_ms"] =
                (ride.cpuAtEnd - ride.cpuAtWarmUp) * 1000.0 / static_cast<double>(times.size());
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // ru_maxrss is in kilobytes on Linux and is the peak of the whole process, so it never
        // falls: a later benchmark also carries the peak of those before it.
        state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
}

// Times frames from one render step to the next, after `warmUp` frames.
class FrameTimes : public EngineSystem {
  public:
    // warmUp must be at least 1, because the first render has no earlier time to measure from.
    explicit FrameTimes(int warmUp) : warmUp_(warmUp) {}
    void render() override {
        const auto now = std::chrono::steady_clock::now();
        // With a warm-up of 60, the first sample is the time from render 60 to render 61. The
        // warm-up reading is overwritten until render 60, so it is taken at the same point where
        // the samples begin.
        if (++frames_ > warmUp_) {
            times.push_back(std::chrono::duration<double>(now - last_).count());
            cpuAtEnd = processCpuSeconds();
        } else {
            cpuAtWarmUp = processCpuSeconds();
        }
        last_ = now;
    }
    std::vector<double> times;
    double cpuAtWarmUp = -1.0, cpuAtEnd = 0.0;

  private:
    int warmUp_;
    int frames_ = 0;
    std::chrono::steady_clock::time_point last_;
};

void LevelOne(benchmark::State& state) {
    if (!displayReady(state)) return;
    const int warmUp = 60;
    const int measured = measuredFrames();
    for (auto _ : state) {
        // Shared because the engine needs it as a system during play, while the results are read
        // here after the level has closed.
        auto clock = std::make_shared<FrameTimes>(warmUp);
        int drawCalls = 0;
        double driverMb = 0, heapMb = 0;
        // Measured while the level and the window are still open.
        auto played = [&](Host& host) {
            // Copied into locals because the host is not at hand once playLevelInWindow returns.
            // The driver's files also have to be still mapped for smaps to list them.
            drawCalls = host.renderer().lastStats().drawCalls;
            driverMb = driverLibsMegabytes();
            // uordblks is the number of bytes in use in malloc's heap, here turned into megabytes.
            heapMb = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
        };
        if (!bench::playLevelInWindow(state, 1, clock, warmUp + measured + 1, played)) return;
        double total = 0;
        for (double t : clock->times) total += t;
        state.SetIterationTime(total);
        const auto& times = clock->times;
        // Without samples total is 0, and the check avoids dividing 0 by 0.
        state.counters["fps"] = times.empty() ? 0 : static_cast<double>(times.size()) / total;
        state.counters["p50_ms"] = percentile(times, 0.50) * 1000;
        state.counters["p99_ms"] = percentile(times, 0.99) * 1000;
        state.counters["max_ms"] = percentile(times, 1.0) * 1000;
        state.counters["draw_calls"] = drawCalls;
        if (times.size() > 1 && clock->cpuAtWarmUp >= 0)
            state.counters["cpu_ms"] =
                (clock->cpuAtEnd - clock->cpuAtWarmUp) * 1000.0 / static_cast<double>(times.size());
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.counters["driver_libs_MB"] = driverMb;
        state.counters["heap_MB"] = heapMb;
    }
}
// One iteration already holds hundreds of frames and writes all the counters, so more would only
// replace them. UseManualTime makes the library take the time from SetIterationTime.
BENCHMARK(LevelOne)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// BENCHMARK wants a function that takes only the state, so the two weathers get a small wrapper
// apiece.
void DayRide(benchmark::State& state) {
    RideAt1280x720(state, false);
}
void RainyNightRide(benchmark::State& state) {
    RideAt1280x720(state, true);
}
BENCHMARK(DayRide)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RainyNightRide)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The CPU side alone: gathering the same scene for drawing, with no GL.
void GatherRideScene(benchmark::State& state) {
    Engine engine;
    buildScene(engine, true);
    // One frame lets Ride place the bike and the camera before anything is gathered. No further
    // frame runs, so all iterations gather the same state and their times can be compared.
    engine.frame(0.02);
    RenderSystem& rs = RenderSystem::install(engine);
    for (auto _ : state) {
        FrameData f = rs.gather(engine);
        // Keeps the compiler from dropping the gathered data, which nothing else reads.
        benchmark::DoNotOptimize(f.items.data());
    }
}
BENCHMARK(GatherRideScene)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Runs one particle effect on the CPU. Each simulate call first ages, moves and compacts the
 * particles in flight, then, while playing, walks the cycle clock and hands bursts and the steady
 * rate to spawn. Since ageing comes first, new particles do not move until the next call. play and
 * stop only steer emission, and emit reaches spawn without the clock.
 */
#include "platform/render/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/TypeBuilder.h"
#include "platform/render/particles/ParticleSprites.h"

namespace rf {
namespace {

constexpr float kGravity = 9.81f;

// With three colours and t = 0.75, f is 1.5 and the result lies halfway between the second and
// third. At t = 1 the min keeps i + 1 inside the list, and the fraction of 1 gives the last
// colour.
Color colorOverLife(const std::vector<Color>& colors, float t) {
    if (colors.empty()) return {1, 1, 1, 1};
    if (colors.size() == 1) return colors[0];
    float f = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(colors.size() - 1);
    size_t i = std::min(static_cast<size_t>(f), colors.size() - 2);
    return math::lerp(colors[i], colors[i + 1], f - static_cast<float>(i));
}

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void ParticleSystem::play() {
    // Calling play while playing does not restart the cycle; after a stop it begins again at 0
    // with no owed particles.
    if (!playing_) {
        cycleTime_ = 0.0f;
        emitDebt_ = 0.0f;
    }
    playing_ = true;
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::OnEnable() {
    // Mixes in the instance id so that effects with the same settings do not run in step.
    rng_ ^= static_cast<uint32_t>(instanceId() * 2654435761u);
    if (settings.playOnAwake) play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    particles_.clear();
}

// A xorshift step. 24 bits fit a float exactly, so the result can be 0 but stays below 1.
float ParticleSystem::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

Mat4 ParticleSystem::particleSpace() const {
    if (settings.worldSpace || !hasOwner()) return Mat4(1.0f);
    return transform().localToWorld();
}

// Works while stopped too, with the full particle budget.
void ParticleSystem::emit(int count) {
    if (count <= 0 || !hasOwner()) return;
    spawn(count, transform().localToWorld(), 1.0f);
}

void ParticleSystem::spawn(int count, const Mat4& emitter, float budgetScale) {
    const ParticleSettings& s = settings;
    // With maxParticles 500 and a scale of 0.5 the cap is 250; with 240 in flight, a request for
    // 30 adds 10. Over the cap, count goes negative and the loop does not run.
    int cap = static_cast<int>(static_cast<float>(std::max(0, s.maxParticles)) *
                               std::clamp(budgetScale, 0.0f, 1.0f));
    count = std::min(count, cap - static_cast<int>(particles_.size()));
    // Emit in the emitter's own space, then move into world space when the effect lives there.
    Mat4 toSpace = s.worldSpace ? emitter : Mat4(1.0f);
    // The 3x3 part leaves out the translation, which must not bend directions.
    glm::mat3 dirSpace = glm::mat3(toSpace);
    for (int i = 0; i < count; ++i) {
        Vec3 pos(0.0f), dir(0, 0, 1);
        switch (s.shape) {
            case ParticleSettings::Shape::Point:
                break;
            case ParticleSettings::Shape::Cone: {
                // The square roots keep particles from crowding the axis. Direction and start
                // point share phi, so each particle leans away from the axis on the side where it
                // starts.
                float a = glm::radians(s.angle) * std::sqrt(random01());
                float phi = 2.0f * math::kPi * random01();
                dir = {std::sin(a) * std::cos(phi), std::sin(a) * std::sin(phi), std::cos(a)};
                float r = s.radius * std::sqrt(random01());
                pos = {r * std::cos(phi), r * std::sin(phi), 0.0f};
                break;
            }
            case ParticleSettings::Shape::Sphere: {
                // An even z with an even phi covers the sphere's surface evenly, and the cube root
                // below does the same for its volume.
                float z = random01() * 2.0f - 1.0f, phi = 2.0f * math::kPi * random01();
                float rxy = std::sqrt(std::max(0.0f, 1.0f - z * z));
                dir = {rxy * std::cos(phi), rxy * std::sin(phi), z};
                pos = dir * (s.radius * std::cbrt(random01()));
                break;
            }
            case ParticleSettings::Shape::Box:
                // Centred on the emitter: each axis runs from -0.5 to 0.5 times its size.
                pos = (Vec3(random01(), random01(), random01()) - 0.5f) * s.boxSize;
                break;
        }
        Particle p;
        p.position = Vec3(toSpace * Vec4(pos, 1.0f));
        Vec3 d = dirSpace * dir;
        float len = glm::length(d);
        // Normalising keeps the emitter's scale out of the speed. A direction squashed to nothing
        // becomes +z instead of dividing by zero.
        p.velocity = (len > 1e-6f ? d / len : Vec3(0, 0, 1)) * randomIn(s.speed);
        // The floor keeps age / lifetime in simulate from dividing by zero.
        p.lifetime = std::max(0.01f, randomIn(s.lifetime));
        p.startSize = randomIn(s.size);
        p.size = p.startSize;
        p.rotation = 360.0f * random01();
        p.spin = randomIn(s.spin);
        if (!s.tints.empty())
            p.tint = s.tints[std::min(s.tints.size() - 1, static_cast<size_t>(random01() * s.tints.size()))];
        p.color = multiply(p.tint, colorOverLife(s.colors, 0.0f));
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt, float budgetScale) {
    // Written as a negation so that NaN is refused as well.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    dt = std::min(dt, 0.25f);
    const ParticleSettings& s = settings;

    // Age and move what is in flight.
    const Vec3 accel = Vec3(0, -kGravity * s.gravity, 0);
    // Drag 3 over 0.1 s keeps 0.7 of the velocity; the clamp stops strong drag from reversing it.
    const float dragFactor = std::max(0.0f, 1.0f - s.drag * dt);
    size_t live = 0;
    // Survivors are moved down in place and keep their order; live cannot pass i, so no unread
    // particle is overwritten.
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + accel * dt) * dragFactor;
        // The wind moves the position only, so drag does not slow it and it does not build up.
        p.position += (p.velocity + s.velocity) * dt;
        p.rotation += p.spin * dt;
        float t = p.age / p.lifetime;
        p.size = p.startSize * (1.0f + (s.endSize - 1.0f) * t);
        p.color = multiply(p.tint, colorOverLife(s.colors, t));
        particles_[live++] = p;
    }
    particles_.resize(live);

    // Comes after the ageing so that a stopped effect still dies out.
    if (!playing_ || !hasOwner()) return;
    const Mat4 emitter = transform().localToWorld();
    const float duration = std::max(0.01f, s.duration);
    float remaining = dt;
    // Walk through cycle ends so bursts of every cycle fire even on long frames.
    while (remaining > 0.0f && playing_) {
        // With duration 1, cycleTime_ 0.9 and dt 0.25, the first pass covers 0.1 and the second
        // 0.15 of the next cycle. The range below excludes its end, so a burst on the boundary
        // between two passes fires once.
        float step = std::min(remaining, duration - cycleTime_);
        float from = cycleTime_, to = cycleTime_ + step;
        for (const auto& burst : s.bursts)
            if (burst.time >= from && burst.time < to) spawn(burst.count, emitter, budgetScale);
        // Carries fractions over: rate 10 at 0.016 s adds 0.16 a frame, so the seventh frame
        // reaches 1.12, spawns one and keeps 0.12. The whole part is taken off even when the cap
        // refuses it, so no backlog grows.
        emitDebt_ += s.rate * step;
        int whole = static_cast<int>(emitDebt_);
        if (whole > 0) {
            spawn(whole, emitter, budgetScale);
            emitDebt_ -= static_cast<float>(whole);
        }
        cycleTime_ = to;
        remaining -= step;
        // The tolerance ends the cycle even when rounding leaves the clock a hair short.
        if (cycleTime_ >= duration - 1e-6f) {
            if (s.looping)
                cycleTime_ = 0.0f;
            else
                playing_ = false;
        }
    }
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    t.fieldWith("effect", &ParticleSystem::settings, "particle effect",
                [](const nlohmann::json& j, ParticleSettings& v, FieldContext&) {
                    readParticleSettings(j, v);
                    if (ParticleSprites::global().find(v.sprite) < 0)
                        throw std::invalid_argument("unknown particle sprite '" + v.sprite + "'");
                })
        .method("Play", &ParticleSystem::play)
        .method("Stop", &ParticleSystem::stop)
        .method("Clear", &ParticleSystem::clear)
        .method("Emit", &ParticleSystem::emit);
}

}  // namespace rf

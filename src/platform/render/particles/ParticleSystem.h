#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/particles/ParticleSettings.h"

namespace rf {

template <class T>
class TypeBuilder;

struct Particle {
    Vec3 position{0, 0, 0};  // world space, or the emitter's space when not worldSpace
    Vec3 velocity{0, 0, 0};
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    float rotation = 0.0f;  // degrees
    float spin = 0.0f;
    Color tint{1, 1, 1, 1};
    Color color{1, 1, 1, 1};  // tint times colour over life, updated every step
    float size = 1.0f;        // start size times size over life
};

// A particle effect on a scene object, drawn as camera-facing quads. Content:
//   "ParticleSystem": {"effect": "exhaust_smoke"}  or  {"effect": {"preset": "rain", "rate": 900}}
// Plays on enable when the effect says playOnAwake; deactivating the object clears it.
class ParticleSystem : public Component {
  public:
    ParticleSettings settings;

    void play();
    // Stops emitting; particles in flight live out their lives.
    void stop();
    void clear();
    bool isPlaying() const { return playing_; }
    // Playing, or particles still in flight.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    void emit(int count);

    // Advances the effect by dt seconds (the renderer calls it every frame with scaled time).
    void simulate(float dt, float budgetScale = 1.0f);

    const std::vector<Particle>& particles() const { return particles_; }
    // Where particle positions live: identity in world space, else the emitter's transform.
    Mat4 particleSpace() const;

    void OnEnable() override;
    void OnDisable() override;
    static void describe(TypeBuilder<ParticleSystem>& t);

  private:
    void spawn(int count, const Mat4& emitter, float budgetScale);
    float random01();
    float randomIn(Vec2 r) { return r.x + (r.y - r.x) * random01(); }

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace rf

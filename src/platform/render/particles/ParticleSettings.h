#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rf {

// Everything that shapes one particle effect. Content gives a preset name, optionally with
// changes: "effect": "rain" or "effect": {"preset": "rain", "rate": 800}.
struct ParticleSettings {
    enum class Shape { Point, Cone, Sphere, Box };
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 10;
    };

    std::string preset;  // the name it was made from, for logs
    bool looping = true;
    bool playOnAwake = true;
    float duration = 5.0f;  // one cycle, seconds
    float rate = 10.0f;     // particles per second while playing
    std::vector<Burst> bursts;
    int maxParticles = 500;

    Vec2 lifetime{1.0f, 1.0f};  // random between min and max, seconds
    Vec2 speed{2.0f, 2.0f};     // start speed along the emission direction
    Vec2 size{0.3f, 0.3f};      // start size
    float endSize = 1.0f;       // size factor at the end of life (grows or shrinks linearly)
    Vec2 spin{0.0f, 0.0f};      // degrees per second
    float gravity = 0.0f;       // multiples of 9.81 downward
    float drag = 0.0f;          // per second
    Vec3 velocity{0, 0, 0};     // added to every particle (wind), world units per second
    std::vector<Color> colors{{1, 1, 1, 1}, {1, 1, 1, 0}};  // over life, evenly spaced
    std::vector<Color> tints;  // each particle takes one at random (fireworks), multiplied in

    Shape shape = Shape::Cone;
    float angle = 25.0f;     // cone half-angle, degrees; the cone points along the object's +z
    float radius = 0.1f;     // cone and sphere
    Vec3 boxSize{1, 1, 1};   // box: particles start anywhere inside, moving along +z
    bool worldSpace = true;  // false: particles move with the emitter

    std::string sprite = "soft";  // a name in ParticleSprites
    bool additive = false;
    float stretch = 0.0f;  // > 0: drawn along the velocity, this many seconds long (rain)
};

// The named presets, read from the content's particle presets file, and any added later.
class ParticlePresets {
  public:
    // The presets scenes read. Loaded from the content root on first use, unless a game or the
    // checker has loaded those of the content folder it runs on with loadFrom.
    static ParticlePresets& global();
    // Loads presets from {"name": {settings}, ...}; throws std::invalid_argument naming the problem.
    void defineAll(const nlohmann::json& presets);
    // Replaces every preset with those of root/particles/presets.json (none when the folder
    // has no such file). Throws ContentError naming the file, the preset and the setting.
    void loadFrom(const std::filesystem::path& root);
    // The presets of contentRoot() when nothing has been loaded yet (a failure is logged).
    void loadIfNeverLoaded();
    const ParticleSettings* find(const std::string& name) const;
    std::vector<std::string> names() const;

  private:
    ParticlePresets();
    std::vector<std::pair<std::string, ParticleSettings>> presets_;
    std::string lastSettingKey_;  // the setting defineAll last refused
    bool loaded_ = false;
};

// Reads a preset name or {"preset": name, changes...} or a full object of settings.
void readParticleSettings(const nlohmann::json& j, ParticleSettings& settings);
void readParticleSettingsFrom(const ParticlePresets& presets, const nlohmann::json& j,
                              ParticleSettings& settings);

}  // namespace rf

/*
 * Turns JSON into ParticleSettings and keeps the table of named presets. Fields are checked one by
 * one, and a bad value throws a SettingError carrying the field's name. readParticleSettingsFrom
 * starts from the defaults or a copied preset, then apply overwrites the fields given. defineAll
 * runs that for each preset and stores the result, while loadFrom feeds it from the content file
 * and turns its failures into ContentError. loadFrom empties the table first, so presets added
 * through defineAll have to come after the load.
 */
#include "platform/render/particles/ParticleSettings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/content/ContentFile.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/render/Textures.h"

namespace rf {
namespace {

using json = nlohmann::json;

// A broken setting, with the setting's name so the content error can name the field.
struct SettingError : std::invalid_argument {
    SettingError(const std::string& k, const std::string& what) : std::invalid_argument(what), key(k) {}
    std::string key;
};

// Only builds the error; the caller throws it. For "velocity" and "[x, y, z]" the text reads:
// 'velocity' must be [x, y, z].
SettingError bad(const std::string& key, const std::string& what) {
    return SettingError(key, "'" + key + "' must be " + what);
}

// A whole number from lo to hi; numbers past the int range are refused, not wrapped round.
int wholeNumber(const json& j, const std::string& key, int lo, int hi) {
    // The parser stores non-negative whole numbers as unsigned, so those are compared as uint64_t:
    // 3000000000 is refused against 100000 before any narrowing. That branch does not look at lo,
    // so lo has to be 0 or less, as it is for the callers here. 5.0 is refused because it is
    // stored as a floating-point number.
    const bool fits = j.is_number_unsigned()
                          ? j.get<uint64_t>() <= static_cast<uint64_t>(hi)
                          : j.is_number_integer() && j.get<int64_t>() >= lo && j.get<int64_t>() <= hi;
    if (!fits) throw bad(key, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(j.get<int64_t>());
}

float number(const json& j, const std::string& key, float lo, float hi) {
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < lo || j.get<double>() > hi)
        throw bad(key, "a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return j.get<float>();
}

// A number, or [min, max].
Vec2 range(const json& j, const std::string& key, float lo, float hi) {
    if (j.is_number()) {
        // Equal ends make a random pick between them constant: 2 gives {2, 2}.
        float v = number(j, key, lo, hi);
        return {v, v};
    }
    if (j.is_array() && j.size() == 2) {
        Vec2 r{number(j[0], key, lo, hi), number(j[1], key, lo, hi)};
        // [3, 1] becomes {1, 3}, so x is the minimum whichever way round it was written.
        if (r.y < r.x) std::swap(r.x, r.y);
        return r;
    }
    throw bad(key, "a number or [min, max]");
}

std::vector<Color> colors(const json& j, const std::string& key) {
    if (!j.is_array() || j.empty()) throw bad(key, "a list of colours");
    std::vector<Color> out;
    // Rethrown as a SettingError so the setting's name travels with it; a plain invalid_argument
    // would reach loadFrom without a field.
    try {
        for (const auto& c : j) out.push_back(readColor(c));
    } catch (const std::invalid_argument& e) {
        throw SettingError(key, "'" + key + "': " + e.what());
    }
    return out;
}

template <class E>
E choice(const json& j, const std::string& key, std::initializer_list<std::pair<const char*, E>> options) {
    std::string list;
    if (j.is_string())
        for (auto& [name, value] : options)
            if (j.get<std::string>() == name) return value;
    // Reached when no name matched or the value is not a string. The message lists the accepted
    // names, as in: 'shape' must be one of "point", "cone", "sphere", "box".
    for (auto& [name, value] : options) list += std::string(list.empty() ? "" : ", ") + "\"" + name + "\"";
    throw bad(key, "one of " + list);
}

// Overwrites the settings named in j and leaves the others, which is how changes land on top of a
// preset. It throws at the first bad or unknown key with s already partly changed, so the caller
// passes a scratch copy.
void apply(const json& j, ParticleSettings& s) {
    using P = ParticleSettings;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const json& v = *it;
        // Already resolved by readParticleSettingsFrom; without this skip it would be refused as
        // an unknown setting.
        if (k == "preset") continue;
        if (k == "looping" || k == "playOnAwake" || k == "worldSpace" || k == "additive") {
            if (!v.is_boolean()) throw bad(k, "true or false");
            (k == "looping"       ? s.looping
             : k == "playOnAwake" ? s.playOnAwake
             : k == "worldSpace"  ? s.worldSpace
                                  : s.additive) = v.get<bool>();
        } else if (k == "duration")
            s.duration = number(v, k, 0.01f, 3600.0f);
        else if (k == "rate")
            s.rate = number(v, k, 0.0f, 100000.0f);
        else if (k == "maxParticles") {
            s.maxParticles = wholeNumber(v, k, 0, 100000);
        } else if (k == "bursts") {
            if (!v.is_array()) throw bad(k, "a list of [time, count]");
            // A given list replaces the preset's bursts rather than adding to them.
            s.bursts.clear();
            for (const auto& b : v) {
                if (!b.is_array() || b.size() != 2) throw bad(k, "a list of [time, count]");
                const float time = number(b[0], k, 0.0f, 3600.0f);
                // wholeNumber's own message would ask for a single number under the name of the
                // whole list, so it is swapped for one showing the pair.
                try {
                    s.bursts.push_back({time, wholeNumber(b[1], k, 0, 100000)});
                } catch (const SettingError&) {
                    throw bad(k, "a list of [time, count]");
                }
            }
        } else if (k == "lifetime")
            s.lifetime = range(v, k, 0.01f, 600.0f);
        else if (k == "speed")
            s.speed = range(v, k, -1000.0f, 1000.0f);
        else if (k == "size")
            s.size = range(v, k, 0.0f, 1000.0f);
        else if (k == "endSize")
            s.endSize = number(v, k, 0.0f, 1000.0f);
        else if (k == "spin")
            s.spin = range(v, k, -36000.0f, 36000.0f);
        else if (k == "gravity")
            s.gravity = number(v, k, -100.0f, 100.0f);
        else if (k == "drag")
            s.drag = number(v, k, 0.0f, 100.0f);
        else if (k == "velocity" || k == "boxSize") {
            if (!v.is_array() || v.size() != 3) throw bad(k, "[x, y, z]");
            Vec3 out{number(v[0], k, -10000, 10000), number(v[1], k, -10000, 10000),
                     number(v[2], k, -10000, 10000)};
            (k == "velocity" ? s.velocity : s.boxSize) = out;
        } else if (k == "colors")
            s.colors = colors(v, k);
        else if (k == "tints")
            s.tints = colors(v, k);
        else if (k == "shape")
            s.shape = choice<P::Shape>(v, k,
                                       {{"point", P::Shape::Point},
                                        {"cone", P::Shape::Cone},
                                        {"sphere", P::Shape::Sphere},
                                        {"box", P::Shape::Box}});
        else if (k == "angle")
            s.angle = number(v, k, 0.0f, 180.0f);
        else if (k == "radius")
            s.radius = number(v, k, 0.0f, 10000.0f);
        else if (k == "sprite") {
            // Sprites are checked where content uses an effect: a preset may name a sprite the
            // game defines after the presets were read.
            if (!v.is_string() || v.get<std::string>().empty()) throw bad(k, "a sprite name");
            s.sprite = v.get<std::string>();
        } else if (k == "stretch")
            s.stretch = number(v, k, 0.0f, 10.0f);
        else
            throw SettingError(k, "unknown particle setting '" + cutShort(k) + "'");
    }
}

}  // namespace

ParticlePresets::ParticlePresets() = default;

ParticlePresets& ParticlePresets::global() {
    static ParticlePresets presets;
    return presets;
}

void ParticlePresets::loadIfNeverLoaded() {
    if (loaded_) return;
    // loadFrom sets loaded_ before it reads, so a failed load is logged once and not repeated for
    // each effect. Presets stored before the failure stay usable.
    try {
        loadFrom(contentRoot());
    } catch (const ContentError& e) {
        log::error(e.what());
    }
}

void ParticlePresets::loadFrom(const std::filesystem::path& root) {
    loaded_ = true;
    // Pointers handed out earlier by find dangle from here on.
    presets_.clear();
    const std::filesystem::path file = root / "particles" / "presets.json";
    std::error_code ec;
    // symlink_status does not follow a link, so a link whose target is gone still goes on to
    // readContentJson instead of passing for a folder without presets.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;
    const std::string shown = shownPath(root, file);
    const json all = readContentJson(root, file);
    if (!all.is_object()) throw ContentError(shown, "", "", "expected an object of name: settings");
    // One preset per defineAll call, so the handler knows which name failed. JSON objects iterate
    // in key order, so within the file a preset can build on one whose name sorts before its own.
    for (auto it = all.begin(); it != all.end(); ++it) {
        try {
            defineAll(json::object({{it.key(), *it}}));
        } catch (const std::invalid_argument& e) {
            // defineAll prefixes the preset; the error names it as the object instead.
            std::string problem = e.what();
            const std::string prefix = "particle preset '" + it.key() + "': ";
            if (problem.rfind(prefix, 0) == 0) problem = problem.substr(prefix.size());
            throw ContentError(shown, it.key(), lastSettingKey_, problem);
        }
    }
}

// Stores each preset as soon as it is read, so when one fails, those before it stay defined.
void ParticlePresets::defineAll(const json& presets) {
    if (!presets.is_object())
        throw std::invalid_argument("particle presets must be an object of name: settings");
    for (auto it = presets.begin(); it != presets.end(); ++it) {
        ParticleSettings s;
        // Stays empty when the failure belongs to no single setting, such as an unknown preset
        // name.
        lastSettingKey_.clear();
        try {
            readParticleSettingsFrom(*this, *it, s);
        } catch (const SettingError& e) {
            // SettingError is also an invalid_argument, so this handler has to come first or the
            // key would be lost.
            lastSettingKey_ = e.key;
            throw std::invalid_argument("particle preset '" + it.key() + "': " + e.what());
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("particle preset '" + it.key() + "': " + e.what());
        }
        // Set after reading, because a preset built on another has copied the base's name.
        s.preset = it.key();
        auto existing =
            std::find_if(presets_.begin(), presets_.end(), [&](auto& p) { return p.first == it.key(); });
        if (existing != presets_.end())
            existing->second = s;
        else
            presets_.emplace_back(it.key(), s);
    }
}

// The result points into presets_, so a later defineAll or loadFrom can invalidate it; copy the
// settings to keep them.
const ParticleSettings* ParticlePresets::find(const std::string& name) const {
    for (auto& [n, s] : presets_)
        if (n == name) return &s;
    return nullptr;
}

std::vector<std::string> ParticlePresets::names() const {
    std::vector<std::string> out;
    for (auto& p : presets_) out.push_back(p.first);
    return out;
}

void readParticleSettings(const json& j, ParticleSettings& settings) {
    ParticlePresets& presets = ParticlePresets::global();
    presets.loadIfNeverLoaded();
    readParticleSettingsFrom(presets, j, settings);
}

// Works on a local s and assigns settings last, so a throw leaves the caller's value untouched.
// The old contents of settings play no part: fields not given come from the preset or the
// defaults. With {"preset": "rain", "rate": 800}, rain is copied and apply then sets rate to 800.
void readParticleSettingsFrom(const ParticlePresets& presets, const json& j, ParticleSettings& settings) {
    ParticleSettings s;
    auto fromPreset = [&](const json& name) {
        if (!name.is_string()) throw bad("preset", "a preset name");
        const ParticleSettings* p = presets.find(name.get<std::string>());
        if (!p) throw std::invalid_argument("no particle preset named '" + name.get<std::string>() + "'");
        s = *p;
    };
    if (j.is_string()) {
        fromPreset(j);
    } else if (j.is_object()) {
        // Has to come before apply: copying the preset replaces the whole of s and would wipe the
        // changes.
        if (j.contains("preset")) fromPreset(j["preset"]);
        apply(j, s);
    } else {
        throw std::invalid_argument("expected a particle preset name or {\"preset\": name, ...}");
    }
    settings = std::move(s);
}

}  // namespace rf

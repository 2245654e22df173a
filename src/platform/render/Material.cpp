/*
 * Builds materials in code or from JSON and keeps the named ones in a process-wide library. JSON
 * for a material goes through readMaterial, which looks a string up in the library and reads an
 * object key by key through the small readers here. Bad content ends in std::invalid_argument, and
 * defineAll adds the material's name to the message. Strings resolve at read time, so a name has
 * to be defined before content refers to it.
 */
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/render/Textures.h"

namespace rf {

std::shared_ptr<Material> Material::make(Color color, Shading shading) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->shading = shading;
    return m;
}

std::shared_ptr<Material> Material::makeSky(const SkyStyle& style) {
    auto m = make({1, 1, 1, 1}, Shading::Sky);
    m->sky = style;
    return m;
}

const char* shadingName(Material::Shading shading) {
    switch (shading) {
        case Material::Shading::Lit:
            return "lit";
        case Material::Shading::Unlit:
            return "unlit";
        case Material::Shading::Transparent:
            return "transparent";
        case Material::Shading::Sky:
            return "sky";
    }
    return "lit";
}

namespace {

Vec2 readVec2(const nlohmann::json& j, const char* what) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::invalid_argument(std::string("'") + what + "' must be [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

// Both ends are allowed: with hi = 0.5, a sunSize of 0.5 passes and 0.6 throws.
float readUnit(const nlohmann::json& j, const char* what, float hi) {
    if (!j.is_number() || j.get<float>() < 0.0f || j.get<float>() > hi)
        throw std::invalid_argument(std::string("'") + what + "' must be a number from 0 to " +
                                    std::to_string(hi));
    return j.get<float>();
}

// Settings left out keep SkyStyle's defaults; an unknown key throws, so a misspelt one does not go
// unnoticed.
SkyStyle readSky(const nlohmann::json& j) {
    if (!j.is_object()) throw std::invalid_argument("'sky' must be an object");
    SkyStyle s;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "top")
            s.top = readColor(*it);
        else if (k == "horizon")
            s.horizon = readColor(*it);
        else if (k == "bottom")
            s.bottom = readColor(*it);
        else if (k == "sunSize")
            s.sunSize = readUnit(*it, "sunSize", 0.5f);
        else if (k == "stars")
            s.stars = readUnit(*it, "stars", 1.0f);
        else if (k == "clouds")
            s.clouds = readUnit(*it, "clouds", 1.0f);
        else
            throw std::invalid_argument("unknown sky setting '" + k + "'");
    }
    return s;
}

Material::Shading readShading(const nlohmann::json& j) {
    // Compares with shadingName, so the accepted words are the ones it returns; a new shading must
    // be added to both.
    if (j.is_string())
        for (auto s : {Material::Shading::Lit, Material::Shading::Unlit, Material::Shading::Transparent,
                       Material::Shading::Sky})
            if (j.get<std::string>() == shadingName(s)) return s;
    throw std::invalid_argument("'shading' must be \"lit\", \"unlit\", \"transparent\" or \"sky\"");
}

}  // namespace

MaterialLibrary::MaterialLibrary() {
    define("Default", Material::make({1, 1, 1, 1}));
    define("Unlit", Material::make({1, 1, 1, 1}, Material::Shading::Unlit));
    // defaultSky_ starts out as this name, so defaultSky() has a result from the start.
    define("Sky", Material::makeSky({}));
}

MaterialLibrary& MaterialLibrary::global() {
    static MaterialLibrary library;
    return library;
}

void MaterialLibrary::define(const std::string& name, std::shared_ptr<Material> material) {
    if (!material) return;
    // Only an unnamed material takes the name, so one object defined under two names keeps its
    // first. Redefining a name replaces the map entry; holders of the old pointer keep the old
    // material.
    if (material->name.empty()) material->name = name;
    byName_[name] = std::move(material);
}

void MaterialLibrary::setDefaultSky(const std::string& name) {
    // A bad name leaves the previous choice in place, so the material must be defined before this
    // call.
    if (!find(name)) {
        log::error("default sky '" + name + "' is not a material");
        return;
    }
    defaultSky_ = name;
}

std::shared_ptr<Material> MaterialLibrary::defaultSky() const {
    // Looked up on each call, so redefining that name also changes the default sky.
    return find(defaultSky_);
}

std::shared_ptr<Material> MaterialLibrary::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void MaterialLibrary::defineAll(const nlohmann::json& materials) {
    if (!materials.is_object()) throw std::invalid_argument("materials must be an object of name: material");
    // nlohmann::json walks object keys in sorted order, so an alias can name only a material
    // defined before this call or under an earlier key: "B": "A" works within one object, while
    // "A": "B" needs B to exist already. Entries before a failing one stay defined.
    for (auto it = materials.begin(); it != materials.end(); ++it) {
        try {
            auto m = readMaterial(*it);
            // For a string, readMaterial returns the library's own object, and setting the name on
            // that would rename the original.
            if (it->is_string()) m = m->clone();  // an alias still gets its own name
            m->name = it.key();
            define(it.key(), m);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("material '" + it.key() + "': " + e.what());
        }
    }
}

std::shared_ptr<Material> readMaterial(const nlohmann::json& j) {
    if (j.is_string()) {
        auto m = MaterialLibrary::global().find(j.get<std::string>());
        if (!m) throw std::invalid_argument("no material named '" + j.get<std::string>() + "'");
        return m;
    }
    if (!j.is_object()) throw std::invalid_argument("expected a material name or {\"color\": ...}");
    auto m = std::make_shared<Material>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "name") {
            if (!it->is_string()) throw std::invalid_argument("'name' must be a text");
            m->name = it->get<std::string>();
        } else if (k == "color")
            m->color = readColor(*it);
        else if (k == "shading")
            m->shading = readShading(*it);
        else if (k == "texture")
            m->paintTexture = readTextureLater(*it);
        else if (k == "tiling")
            m->tiling = readVec2(*it, "tiling");
        else if (k == "offset")
            m->offset = readVec2(*it, "offset");
        else if (k == "emission")
            m->emission = readColor(*it);
        else if (k == "sky") {
            // "shading" sorts before "sky", so a sky object wins over whatever shading the same
            // material names.
            m->sky = readSky(*it);
            m->shading = Material::Shading::Sky;
        } else
            throw std::invalid_argument("unknown material setting '" + k + "'");
    }
    return m;
}

void FieldCodec<std::shared_ptr<Material>>::read(const nlohmann::json& j, std::shared_ptr<Material>& v,
                                                 FieldContext&) {
    // Null clears the field. A name shares the library's object, so edits to it show wherever that
    // name is used.
    if (j.is_null()) {
        v.reset();
        return;
    }
    v = readMaterial(j);
}

}  // namespace rf

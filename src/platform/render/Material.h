#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"
#include "platform/ui/UiDrawList.h"

namespace rf {

// A procedural sky: a vertical gradient with an optional sun disc, stars and drifting cloud.
struct SkyStyle {
    Color top{0.24f, 0.48f, 0.86f, 1};
    Color horizon{0.78f, 0.87f, 0.96f, 1};
    Color bottom{0.42f, 0.45f, 0.50f, 1};
    float sunSize = 0.035f;  // angular radius in radians; 0 hides the sun
    float stars = 0.0f;      // 0..1
    float clouds = 0.0f;     // 0..1 cover
};

// How a surface looks. Renderers share materials; MeshRenderer::material() makes a private copy
// on first use so changing one object's colour leaves the others alone.
struct Material {
    enum class Shading { Lit, Unlit, Transparent, Sky };
    std::string name;
    Shading shading = Shading::Lit;
    Color color{1, 1, 1, 1};
    // nullptr: plain colour. A texture read from content is painted by texture() when first
    // drawn; set this directly for an image at hand.
    mutable std::shared_ptr<const Image> mainTexture;
    mutable std::function<std::shared_ptr<const Image>()> paintTexture;
    Vec2 tiling{1, 1};
    Vec2 offset{0, 0};
    Color emission{0, 0, 0, 1};  // added after lighting (lamps, glowing signs)
    SkyStyle sky;                // Shading::Sky only

    const std::shared_ptr<const Image>& texture() const {
        if (!mainTexture && paintTexture) {
            mainTexture = paintTexture();
            paintTexture = nullptr;
        }
        return mainTexture;
    }

    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }
    static std::shared_ptr<Material> make(Color color, Shading shading = Shading::Lit);
    static std::shared_ptr<Material> makeSky(const SkyStyle& style);
};

const char* shadingName(Material::Shading shading);

// Named materials content can refer to by name. Holds the built-in "Default", "Unlit" and "Sky"
// (the default sky style); the game defines its own at start-up.
class MaterialLibrary {
  public:
    static MaterialLibrary& global();
    void define(const std::string& name, std::shared_ptr<Material> material);
    std::shared_ptr<Material> find(const std::string& name) const;
    // {"Name": {material}, ...}; throws std::invalid_argument naming the material and problem.
    void defineAll(const nlohmann::json& materials);
    // The sky a scene has until its settings choose one ("Sky" unless the game names another).
    void setDefaultSky(const std::string& name);
    std::shared_ptr<Material> defaultSky() const;

  private:
    MaterialLibrary();
    std::map<std::string, std::shared_ptr<Material>> byName_;
    std::string defaultSky_ = "Sky";
};

// Content form: a library name ("Sky") or a material object:
//   {"color": "#D03020", "shading": "lit"|"unlit"|"transparent"|"sky",
//    "texture": {texture}, "tiling": [x, y], "offset": [x, y], "emission": colour,
//    "sky": {"top": c, "horizon": c, "bottom": c, "sunSize": 0.03, "stars": 0.8, "clouds": 0.5}}
// A name gives the shared library material; an object makes a new one.
std::shared_ptr<Material> readMaterial(const nlohmann::json& j);

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static constexpr const char* kind = "material";
    static void read(const nlohmann::json& j, std::shared_ptr<Material>& v, FieldContext&);
    static void copy(const std::shared_ptr<Material>& s, std::shared_ptr<Material>& d, const ObjectRemap&) {
        d = s;
    }
};

}  // namespace rf

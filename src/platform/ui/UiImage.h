#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiDrawList.h"

namespace rf {

// A coloured rectangle, optionally showing a procedural shape (content type "Image"). A filled
// image shows only the left `fillAmount` of itself (progress bars).
//
// Styling (all off by default, so plain images look as they always did): a vertical gradient
// from `color` at the top to gradient() at the bottom; a border `outlineWidth` canvas units wide
// following the shape; `cornerRadius` canvas units for roundedRect and plain rectangles (below
// zero: roundedRect keeps its built-in corners); a soft drop `shadow` below and right.
class UiImage : public Component {
  public:
    Color color;
    bool raycastTarget = true;  // blocks and receives pointers
    bool filled = false;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    float cornerRadius = -1;
    Color shadow{0, 0, 0, 0};
    std::optional<Color> gradient;  // the bottom colour

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1

    // A shape of proceduralImage(); "" for a plain rectangle. Throws std::invalid_argument
    // for an unknown name.
    void setImageName(std::string name);
    std::string imageName() const { return imageName_; }
    // Any in-memory image (a code-made icon); clears the name.
    void setImage(std::shared_ptr<const Image> image);
    // A named shape is painted the first time it is asked for (a hidden panel's icons cost
    // nothing until shown, and nothing at all in a headless ride).
    const std::shared_ptr<const Image>& image() const;

    static void describe(TypeBuilder<UiImage>& t);

  private:
    float fillAmount_ = 1.0f;
    std::string imageName_;
    mutable std::shared_ptr<const Image> image_;
};

// Shows an in-memory image made at run time (a camera snapshot), tinted by its colour.
class RawImage : public Component {
  public:
    Color color;
    bool raycastTarget = true;
    std::shared_ptr<const Image> texture;

    static void describe(TypeBuilder<RawImage>& t);
};

}  // namespace rf

#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiDrawList.h"

namespace rf {

// A coloured rectangle, optionally showing a procedural shape (content type "Image"). A filled
// image shows only the left `fillAmount` of itself (progress bars).
class UiImage : public Component {
  public:
    Color color;
    bool raycastTarget = true;  // blocks and receives pointers
    bool filled = false;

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

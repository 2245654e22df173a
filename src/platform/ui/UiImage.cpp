/*
 * Keeps an image's shape name and its picture in step, and registers what content may set on both
 * image components. Setting a name checks it and drops the old picture; image() paints the new one
 * on first use and keeps it. Setting a picture directly clears the name, so the two sources do not
 * compete.
 */
#include "platform/ui/UiImage.h"

#include <stdexcept>

#include "platform/ui/ProceduralImages.h"

namespace rf {

void UiImage::setFillAmount(float amount) {
    fillAmount_ = math::clamp01(amount);
}

void UiImage::setImageName(std::string name) {
    if (name.empty()) {
        imageName_.clear();
        image_.reset();
        return;
    }
    // Checked before any member changes, so a refused name leaves the previous name and picture in
    // place.
    if (!hasProceduralImage(name)) {
        std::string known;
        for (auto& n : proceduralImageNames()) known += (known.empty() ? "" : ", ") + n;
        throw std::invalid_argument("unknown image '" + name + "' (" + known + ")");
    }
    imageName_ = std::move(name);
    image_.reset();
}

const std::shared_ptr<const Image>& UiImage::image() const {
    // Stays null when there is neither a name nor a picture, as for a plain rectangle.
    if (!image_ && !imageName_.empty()) image_ = proceduralImage(imageName_);
    return image_;
}

void UiImage::setImage(std::shared_ptr<const Image> image) {
    imageName_.clear();
    image_ = std::move(image);
}

void UiImage::describe(TypeBuilder<UiImage>& t) {
    t.field("color", &UiImage::color)
        .field("raycastTarget", &UiImage::raycastTarget)
        .field("filled", &UiImage::filled)
        .property("fillAmount", &UiImage::fillAmount, &UiImage::setFillAmount)
        .property("image", &UiImage::imageName, &UiImage::setImageName)
        .fieldWith("gradient", &UiImage::gradient, FieldCodec<Color>::kind,
                   [](const nlohmann::json& j, std::optional<Color>& v, FieldContext& ctx) {
                       // Read into a plain Color first; the assignment is what switches the
                       // optional gradient on.
                       Color c;
                       FieldCodec<Color>::read(j, c, ctx);
                       v = c;
                   })
        .field("outlineColor", &UiImage::outlineColor)
        .field("outlineWidth", &UiImage::outlineWidth)
        .field("cornerRadius", &UiImage::cornerRadius)
        .field("shadow", &UiImage::shadow);
}

void RawImage::describe(TypeBuilder<RawImage>& t) {
    t.field("color", &RawImage::color).field("raycastTarget", &RawImage::raycastTarget);
}

}  // namespace rf

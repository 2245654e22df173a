/*
 * Turns styled images and labels into draw commands, appended back to front so that later ones
 * cover earlier ones. For an image, boxRadius() decides between a rounded box, which carries its
 * own outline, and the picture itself, which needs a grown copy underneath as its outline. Shadows
 * make the same choice through shadowRadius(). Style sizes are in canvas units and are multiplied
 * by `unit` to give window pixels.
 */
#include "platform/ui/StyledCommands.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ImageEffects.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"

namespace rf {

namespace {

Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Negative, zero, infinite and NaN widths all become 0, which the callers treat as no outline.
float positive(float v) {
    return std::isfinite(v) && v > 0 ? v : 0.0f;
}

// The built-in roundedRect picture has corners of 12/64 of its side.
constexpr float kBuiltInCorner = 12.0f / 64.0f;

// The corner radius in pixels when the image draws as a rounded box from its distance, else
// a negative number (the image keeps its picture).
float boxRadius(const UiImage& img, const UiRectF& rect, float unit, bool outlined) {
    const std::string& name = img.imageName();
    float shorter = std::min(rect.width(), rect.height());
    // A non-finite radius counts as unset, just like a negative one, whereas an explicit 0 asks a
    // roundedRect for square corners.
    float set = std::isfinite(img.cornerRadius) ? img.cornerRadius : -1.0f;
    if (name == "pill") return shorter * 0.5f;
    if (name == "circle") return outlined ? shorter * 0.5f : -1.0f;
    if (name == "roundedRect") {
        if (set >= 0) return set * unit;
        // With no radius set, the box takes over the picture's own corner share so that the shape
        // matches: a 128 by 64 rect gets 64 * 12 / 64 = 12 pixels. Without an outline the picture
        // is kept.
        return outlined ? shorter * kBuiltInCorner : -1.0f;
    }
    // An image without a picture becomes a box when it has a radius or an outline; otherwise it
    // stays a plain rect.
    if (!img.image()) return (set > 0 || outlined) ? std::max(set, 0.0f) * unit : -1.0f;
    return -1.0f;
}

// The radius a shadow of the image's shape takes, or negative when the shape has no box form.
float shadowRadius(const UiImage& img, const UiRectF& rect, float unit) {
    // Asked as if outlined, so circle and roundedRect give a radius for the shadow even where the
    // image itself is drawn from its picture.
    float r = boxRadius(img, rect, unit, true);
    if (r >= 0) return r;
    return img.image() ? -1.0f : 0.0f;
}

}  // namespace

void appendImageCommands(const UiImage& img, const UiRectF& rect, float unit, const Color& tint,
                         std::vector<UiDrawCommand>& out) {
    const float fill = img.filled ? img.fillAmount() : 1.0f;
    const float outline = positive(img.outlineWidth) * unit;
    const std::shared_ptr<const Image>& picture = img.image();

    if (img.shadow.a > 0) {
        UiDrawCommand s;
        Vec2 offset(kImageShadowOffset * unit, kImageShadowOffset * unit);  // window y runs down
        s.min = rect.min + offset;
        s.max = rect.max + offset;
        s.color = img.shadow;
        // The tint's alpha alone reaches the shadow: a fading button fades its shadow without
        // recolouring it.
        s.color.a *= tint.a;
        s.fill = fill;
        float blur = kImageShadowBlur * unit;
        // A negative radius comes back only when the image has a picture, so the other branch can
        // dereference `picture`.
        if (float r = shadowRadius(img, rect, unit); r >= 0) {
            s.kind = UiDrawCommand::Kind::Shape;
            s.cornerRadius = r;
            s.softness = blur;
        } else {
            // The blur is converted to picture pixels: 6 window pixels on a 64 pixel wide picture
            // shown 128 wide give 6 * 64 / 128 = 3. Counting the rect as at least 1 wide avoids a
            // division by zero.
            s.kind = UiDrawCommand::Kind::Image;
            // Blur over the same share of the picture as the blur takes of the rect.
            int radius = static_cast<int>(std::lround(blur * picture->width / std::max(rect.width(), 1.0f)));
            s.image = softenedImage(picture, radius);
            // Without a softened picture the shadow falls back to a hard-edged rect.
            if (!s.image) s.kind = UiDrawCommand::Kind::Rect;
        }
        out.push_back(std::move(s));
    }

    UiDrawCommand cmd;
    cmd.min = rect.min;
    cmd.max = rect.max;
    cmd.color = multiply(img.color, tint);
    cmd.fill = fill;
    if (img.gradient) {
        cmd.gradient = true;
        cmd.bottomColor = multiply(*img.gradient, tint);
    }
    // The box draws its border in the same command, so this path returns before the separate
    // outline copy below.
    if (float r = boxRadius(img, rect, unit, outline > 0); r >= 0) {
        cmd.kind = UiDrawCommand::Kind::Shape;
        cmd.cornerRadius = r;
        cmd.outlineWidth = outline;
        cmd.outlineColor = multiply(img.outlineColor, tint);
        out.push_back(std::move(cmd));
        return;
    }
    cmd.kind = picture ? UiDrawCommand::Kind::Image : UiDrawCommand::Kind::Rect;
    cmd.image = picture;
    if (picture && outline > 0) {
        // Icons have no distance form: the outline is the picture grown, drawn underneath.
        UiDrawCommand o = cmd;
        // The copy inherits the image's gradient, which would otherwise run through the outline.
        o.gradient = false;
        o.color = multiply(img.outlineColor, tint);
        int grow = static_cast<int>(std::lround(outline * picture->width / std::max(rect.width(), 1.0f)));
        // A thin outline on a small picture can round to nothing: 2 * 32 / 256 = 0.25 gives 0, so
        // at least one picture pixel is grown.
        o.image = grownImage(picture, std::max(grow, 1));
        if (o.image) out.push_back(std::move(o));
    }
    out.push_back(std::move(cmd));
}

void appendLabelCommands(const Label& label, const std::vector<PlacedRun>& runs, float pixelSize, float unit,
                         std::vector<UiDrawCommand>& out) {
    // A fully transparent outline colour switches the outline off, which also keeps the shadow's
    // glyphs at their normal size.
    const float outline = label.outlineColor.a > 0 ? positive(label.outlineWidth) * unit : 0.0f;
    for (const PlacedRun& run : runs) {
        UiDrawCommand cmd;
        cmd.kind = UiDrawCommand::Kind::Text;
        cmd.text = run.text;
        cmd.color = run.color;
        cmd.min = run.min;
        cmd.max = run.max;
        cmd.baseline = run.baseline;
        cmd.fontSize = pixelSize;
        cmd.bold = label.bold;
        // Shadow and outline are copied from `cmd` before it is moved into the list at the end of
        // the loop.
        if (label.shadowColor.a > 0) {
            UiDrawCommand s = cmd;
            Vec2 offset(kTextShadowOffset * unit, kTextShadowOffset * unit);
            s.min += offset;
            s.max += offset;
            // The baseline is stored apart from the box and has to shift with it.
            s.baseline += offset.y;
            s.color = label.shadowColor;
            s.color.a *= run.color.a;
            // The shadow grows by the outline width too, so it matches the outlined glyphs rather
            // than the bare text.
            s.outlineWidth = outline;
            out.push_back(std::move(s));
        }
        if (outline > 0) {
            UiDrawCommand o = cmd;
            o.color = label.outlineColor;
            o.color.a *= run.color.a;
            o.outlineWidth = outline;
            out.push_back(std::move(o));
        }
        out.push_back(std::move(cmd));
    }
}

}  // namespace rf

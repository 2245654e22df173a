#pragma once
#include <vector>

#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace rf {

class Label;
class UiImage;

// The draw commands of one image in its window rectangle, back to front (shadow, outline,
// the image): `unit` is window pixels per canvas unit, `tint` the owning button's state colour.
// An unstyled image gives exactly one plain command.
void appendImageCommands(const UiImage& image, const UiRectF& rect, float unit, const Color& tint,
                         std::vector<UiDrawCommand>& out);

// The draw commands of a label's placed runs (shadow, outline, text for each run).
void appendLabelCommands(const Label& label, const std::vector<PlacedRun>& runs, float pixelSize, float unit,
                         std::vector<UiDrawCommand>& out);

// Window pixels of shadow offset and blur per canvas unit (images) and of text shadow offset.
constexpr float kImageShadowOffset = 4.0f;
constexpr float kImageShadowBlur = 6.0f;
constexpr float kTextShadowOffset = 2.0f;

}  // namespace rf

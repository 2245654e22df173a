#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace rf {

// A text on the UI. With richText on, <color=NAME>...</color> and <color=#RRGGBB(AA)> colour
// parts of it (see parseRichText); sizes are in canvas units.
class Label : public Component {
  public:
    std::string text;
    float fontSize = 24;
    Color color;
    TextAlign alignment = TextAlign::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool raycastTarget = false;  // labels let pointers through to what lies under them
    bool bold = false;           // DejaVu Sans Bold
    // A copy of the text 2 canvas units below and right, in this colour (transparent: none).
    Color shadowColor{0, 0, 0, 0};
    // An outline `outlineWidth` canvas units around the glyphs (transparent: none).
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 2;

    // The coloured runs of the current text (cached while text, colour and richText stay).
    const std::vector<TextRun>& runs() const;
    // The runs laid out in a window box (cached while the runs, the box and the options stay).
    const std::vector<PlacedRun>& layout(const UiRectF& box, const TextLayoutOptions& options) const;
    // The text without markup.
    std::string plainText() const;

    static void describe(TypeBuilder<Label>& t);

  private:
    mutable std::vector<TextRun> runs_;
    mutable std::string runsText_;
    mutable Color runsColor_;
    mutable bool runsRich_ = true;
    mutable bool runsValid_ = false;
    mutable uint64_t runsVersion_ = 0;  // counts rebuilds of runs_

    mutable std::vector<PlacedRun> placed_;
    mutable UiRectF placedBox_;
    mutable TextLayoutOptions placedOptions_;
    mutable uint64_t placedRunsVersion_ = 0;
    mutable bool placedValid_ = false;
};

}  // namespace rf

#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiRect.h"

namespace rf {

// Text metrics of the UI font (DejaVu Sans, the same font the renderer draws). Sizes are the
// font size in pixels; without a font file a fixed approximation keeps layout working.
float measureUiText(const std::string& utf8, float pixelSize, bool bold = false);
float uiTextAscent(float pixelSize, bool bold = false);
float uiTextLineHeight(float pixelSize, bool bold = false);

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// "UpperLeft" ... "LowerRight"; false when unknown.
bool textAlignFromName(const std::string& name, TextAlign& out);

// A run placed in window pixels: min = top-left of its line box, max = bottom-right.
struct PlacedRun {
    std::string text;
    Color color;
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    float baseline = 0;
};

struct TextLayoutOptions {
    float pixelSize = 24;
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;          // break lines between words to fit the width
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool bold = false;         // measured with DejaVu Sans Bold
    bool operator==(const TextLayoutOptions&) const = default;
};

// Lays runs out in a box given in window pixels (min = top-left, max = bottom-right). Lines
// break at '\n' and, when wrapping, between words; a word wider than the box stays whole.
// Text that does not fit vertically overflows the box, aligned as asked.
std::vector<PlacedRun> layoutText(const std::vector<TextRun>& runs, const UiRectF& box,
                                  const TextLayoutOptions& options);

}  // namespace rf

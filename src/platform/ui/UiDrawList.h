#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rf {

// An RGBA8 image in memory (render-to-image results, procedural textures, raw UI images).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
    uint64_t version = 0;       // bump when the pixels change so uploads refresh
};

// What the UI asks the renderer to draw this frame, in window pixels (origin top-left),
// back to front. The UI toolkit fills it; the GL renderer batches it; headless runs inspect it.
//
// Shape commands are rounded boxes drawn from their distance to the edge, crisp at any size:
// `cornerRadius` (pixels; half the shorter side makes a capsule or a circle), an optional border
// `outlineWidth` pixels wide inside the edge in `outlineColor`, and `softness` pixels of blur
// across the edge (shadows, the focus glow). Rect, image and shape commands with `gradient` run
// from `color` at the top to `bottomColor` at the bottom.
struct UiDrawCommand {
    enum class Kind { Rect, Image, Text, Shape };
    Kind kind = Kind::Rect;
    Vec2 min{0, 0};  // top-left
    Vec2 max{0, 0};  // bottom-right
    Color color;
    float fill = 1.0f;                   // horizontal fill amount for rects and images (0..1)
    std::shared_ptr<const Image> image;  // Kind::Image
    std::string text;                    // Kind::Text: one run of one colour, already laid out
    float fontSize = 24.0f;              // pixels
    std::string owner;                   // path of the UI object, for tests and debugging
    float baseline = 0.0f;               // Kind::Text: the pen's baseline y, in window pixels
    bool clipped = false;                // draw only inside [clipMin, clipMax] (scroll view viewports)
    Vec2 clipMin{0, 0};
    Vec2 clipMax{0, 0};
    bool gradient = false;
    Color bottomColor;
    float cornerRadius = 0.0f;  // Kind::Shape, pixels
    // Kind::Shape: the border inside the edge. Kind::Text: the glyphs grow by this much (an outline
    // is a copy drawn grown, in the outline's colour, under the text).
    float outlineWidth = 0.0f;
    Color outlineColor;
    float softness = 0.0f;  // Kind::Shape, pixels
    bool bold = false;      // Kind::Text: DejaVu Sans Bold
};

struct UiDrawList {
    std::vector<UiDrawCommand> commands;
    void clear() { commands.clear(); }
};

}  // namespace rf

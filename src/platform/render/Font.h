#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiDrawList.h"

namespace rf {

std::vector<uint32_t> decodeUtf8(const std::string& text);

// A TrueType font (the game ships with DejaVu Sans from the system). Measures text, draws it
// into images on the CPU, and keeps a signed-distance glyph atlas the GL renderer samples, so
// one atlas serves every text size.
class Font {
  public:
    // The UI font: DejaVu Sans (found through fontconfig). nullptr when no font file is found.
    static std::shared_ptr<Font> defaultFont(bool bold = false);
    static std::shared_ptr<Font> load(const std::string& path);
    ~Font();

    float ascent(float pixelSize) const;   // above the baseline, positive
    float descent(float pixelSize) const;  // below the baseline, positive
    float lineHeight(float pixelSize) const;
    float measure(const std::string& utf8, float pixelSize) const;

    // Draws one line with its baseline at y, blending `color` over the image by coverage.
    void drawText(Image& image, const std::string& utf8, float pixelSize, float x, float baselineY,
                  Color color) const;

    // --- the distance-field atlas ---------------------------------------------------
    static constexpr int kAtlasSize = 1024;
    static constexpr float kAtlasPixelSize = 32.0f;  // glyphs are baked at this size
    static constexpr int kAtlasPadding = 5;
    struct Glyph {
        Vec2 uvMin{0, 0}, uvMax{0, 0};
        Vec2 offset{0, 0};  // of the bitmap's top-left from the pen on the baseline, at the atlas size
        Vec2 size{0, 0};    // bitmap size at the atlas size
        float advance = 0;  // at the atlas size
    };
    // Bakes the glyph into the atlas on first use; nullptr when the atlas is full.
    const Glyph* glyph(uint32_t codepoint);
    // Kerning between two code points, at the atlas size.
    float kerning(uint32_t left, uint32_t right) const;
    const std::vector<uint8_t>& atlasPixels() const {
        return atlas_;
    }  // kAtlasSize², one byte each; empty until a glyph is baked
    uint64_t atlasVersion() const { return atlasVersion_; }

  private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<uint8_t> atlas_;
    uint64_t atlasVersion_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

// The font file fontconfig picks for a family, or "" when none.
std::string findFontFile(const std::string& family, bool bold);

}  // namespace rf

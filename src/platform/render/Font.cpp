/*
 * Loads TrueType faces through stb_truetype and serves them in two ways: text painted straight
 * into a CPU image at a given pixel size, and single glyphs stored as signed distance fields in a
 * shared atlas. Measuring and painting both decode UTF-8 first and advance a pen by the same
 * advances and kerning, so their widths agree. Atlas glyphs are made on first request at one fixed
 * pixel size, and each one stored raises the atlas version.
 */
#include "platform/render/Font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "platform/core/Log.h"

namespace rf {

// Malformed input never fails: a bad lead byte or a broken sequence yields U+FFFD and skips one
// byte, so decoding resumes at the next one. A text ending in the cut-off pair E2 82 therefore
// gives two replacement characters.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
        // bytes. E2 82 AC starts as 2, grows to 0x82 and ends as 0x20AC.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Returns an empty string on failure. Fontconfig picks the closest match, so the file may belong
// to another family than the one asked for.
std::string findFontFile(const std::string& family, bool bold) {
    std::string result;
    if (!FcInit()) return result;
    // The lookup is done once per font; let fontconfig go again so nothing stays allocated.
    struct Finish {
        // Runs on every return after a successful FcInit, by which time the patterns have been
        // destroyed by hand.
        ~Finish() { FcFini(); }
    } finish;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return result;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &res)) {
        FcChar8* file = nullptr;
        // The path belongs to the match pattern, so it is copied into the result before that
        // pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            result = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

struct Font::Impl {
    // `info` keeps a pointer into these bytes, so they must stay unchanged for as long as the font
    // is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    // In font units, with y up, so descent is normally negative.
    int ascent = 0, descent = 0, lineGap = 0;
    // Maps ascent minus descent to px. With ascent 1900 and descent -500, 24 px gives a scale of
    // 0.01.
    float scaleFor(float px) const { return stbtt_ScaleForPixelHeight(&info, px); }
};

// Defined here because destroying the Impl needs its complete type.
Font::~Font() = default;

// Returns null when the file can't be opened, is empty or is not a usable font. For a font
// collection the first face is taken.
std::shared_ptr<Font> Font::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), {});
    if (impl->data.empty()) return nullptr;
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) return nullptr;
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    std::shared_ptr<Font> font(new Font());
    font->impl_ = std::move(impl);
    return font;
}

std::shared_ptr<Font> Font::defaultFont(bool bold) {
    static std::shared_ptr<Font> fonts[2];
    static bool tried[2] = {false, false};
    int k = bold ? 1 : 0;
    // The attempt is remembered even when it fails, so the search and the warning happen once per
    // weight.
    if (!tried[k]) {
        tried[k] = true;
        // Debian's fonts-dejavu-core puts it here; fontconfig finds it elsewhere.
        fonts[k] = load(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                             : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        if (!fonts[k]) {
            std::string path = findFontFile("DejaVu Sans", bold);
            if (!path.empty()) fonts[k] = load(path);
        }
        if (!fonts[k]) log::warn("no UI font found (install fonts-dejavu-core): text is not drawn");
    }
    return fonts[k];
}

float Font::ascent(float px) const {
    return impl_->ascent * impl_->scaleFor(px);
}
// Negated to give a positive distance below the baseline. With the line gap left out, ascent plus
// descent equals px.
float Font::descent(float px) const {
    return -impl_->descent * impl_->scaleFor(px);
}
float Font::lineHeight(float px) const {
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->scaleFor(px);
}

float Font::measure(const std::string& utf8, float px) const {
    if (!(px > 0.0f) || !std::isfinite(px)) return 0.0f;
    float scale = impl_->scaleFor(px), width = 0.0f;
    std::vector<uint32_t> cps = decodeUtf8(utf8);
    for (size_t i = 0; i < cps.size(); ++i) {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cps[i]), &advance, &lsb);
        width += advance * scale;
        // Kerning applies between neighbours, so the last character adds its advance alone.
        if (i + 1 < cps.size())
            width += stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(cps[i]),
                                                   static_cast<int>(cps[i + 1])) *
                     scale;
    }
    return width;
}

// In pixels at the atlas size, the same unit as a glyph's advance.
float Font::kerning(uint32_t left, uint32_t right) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right)) *
           impl_->scaleFor(kAtlasPixelSize);
}

void Font::drawText(Image& image, const std::string& utf8, float px, float x, float baselineY,
                    Color color) const {
    // The pixel writes below index by width and height, so a buffer that doesn't match them is
    // refused.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return;
    if (!(px > 0.0f) || px > 4096.0f) return;
    float scale = impl_->scaleFor(px);
    std::vector<uint32_t> cps = decodeUtf8(utf8);
    float pen = x;
    for (size_t i = 0; i < cps.size(); ++i) {
        int cp = static_cast<int>(cps[i]);
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, cp, &advance, &lsb);
        // The fraction of the pen position goes into rasterising, and the whole part places the
        // bitmap: pen 10.25 draws at column 10 with a 0.25 shift. The baseline is rounded to a
        // full pixel instead.
        float shiftX = pen - std::floor(pen);
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBoxSubpixel(&impl_->info, cp, scale, scale, shiftX, 0, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
            stbtt_MakeCodepointBitmapSubpixel(&impl_->info, coverage.data(), w, h, w, scale, scale, shiftX, 0,
                                              cp);
            int ox = static_cast<int>(std::floor(pen)) + x0,
                oy = static_cast<int>(std::lround(baselineY)) + y0;
            for (int yy = 0; yy < h; ++yy) {
                int iy = oy + yy;
                // Clipping is per pixel, so text may start or end outside the image while the pen
                // still advances.
                if (iy < 0 || iy >= image.height) continue;
                for (int xx = 0; xx < w; ++xx) {
                    int ix = ox + xx;
                    if (ix < 0 || ix >= image.width) continue;
                    float a = coverage[static_cast<size_t>(yy) * w + xx] / 255.0f * color.a;
                    uint8_t* d = &image.rgba[(static_cast<size_t>(iy) * image.width + ix) * 4];
                    const float src[3] = {color.r, color.g, color.b};
                    // Moves each channel toward the text colour by coverage times alpha: 100
                    // toward 255 at 0.5 gives 177.5, stored as 177.
                    for (int c = 0; c < 3; ++c)
                        d[c] = static_cast<uint8_t>(
                            std::clamp(d[c] + (src[c] * 255.0f - d[c]) * a, 0.0f, 255.0f));
                    // Alpha moves toward opaque in the same way, so text also shows on a
                    // transparent image.
                    d[3] = static_cast<uint8_t>(std::clamp(d[3] + (255.0f - d[3]) * a, 0.0f, 255.0f));
                }
            }
        }
        pen += advance * scale;
        if (i + 1 < cps.size())
            pen += stbtt_GetCodepointKernAdvance(&impl_->info, cp, static_cast<int>(cps[i + 1])) * scale;
    }
    // Also raised when the text was empty or fell wholly outside the image.
    ++image.version;
}

// Cached glyphs return at once. A null result means the atlas had no room; it isn't cached, so the
// next request tries again.
const Font::Glyph* Font::glyph(uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
    float scale = impl_->scaleFor(kAtlasPixelSize);
    int cp = static_cast<int>(codepoint);
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, cp, &advance, &lsb);
    Glyph g;
    g.advance = advance * scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    constexpr unsigned char kOnEdge = 128;
    // The field is 128 on the outline and drops to 0 at kAtlasPadding pixels outside it; half that
    // distance gives 64.
    constexpr float kDistScale = 128.0f / kAtlasPadding;
    unsigned char* sdf = stbtt_GetCodepointSDF(&impl_->info, scale, cp, kAtlasPadding, kOnEdge, kDistScale,
                                               &w, &h, &xoff, &yoff);
    // A character without an outline, such as a space, skips the atlas but is still cached for its
    // advance.
    if (sdf && w > 0 && h > 0) {
        // Glyphs fill shelves from left to right. When one doesn't fit, a new shelf starts below
        // the tallest glyph of the current one. The spare texel keeps neighbours from bleeding
        // into each other when the texture is filtered.
        if (shelfX_ + w + 1 > kAtlasSize) {
            shelfX_ = 0;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + 1 > kAtlasSize || w + 1 > kAtlasSize) {
            stbtt_FreeSDF(sdf, nullptr);
            return nullptr;
        }
        // The atlas is made with the first glyph: the bold face only paints number plates on
        // the CPU and never needs one.
        if (atlas_.empty()) atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
        for (int y = 0; y < h; ++y)
            std::copy_n(sdf + static_cast<size_t>(y) * w, w,
                        atlas_.begin() + static_cast<ptrdiff_t>(shelfY_ + y) * kAtlasSize + shelfX_);
        const float inv = 1.0f / kAtlasSize;
        // The rectangle includes the padding around the outline, as do offset and size, which are
        // in atlas pixels.
        g.uvMin = {shelfX_ * inv, shelfY_ * inv};
        g.uvMax = {(shelfX_ + w) * inv, (shelfY_ + h) * inv};
        g.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        shelfX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h);
        // Raised only when texels changed, so blank glyphs leave it alone.
        ++atlasVersion_;
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return &glyphs_.emplace(codepoint, g).first->second;
}

}  // namespace rf

/*
 * Paints RGBA images from formulas and turns JSON descriptions into shared images. The painters
 * start from a blank image of clamped size and fill it pixel by pixel. makeTexture checks the kind
 * and the setting names, looks in a cache keyed by the description's text, and on a miss reads the
 * remaining settings and paints. readTexture paints at once, while readTextureLater runs the
 * checks first and paints when its returned function is called. The cache holds weak references; a
 * separate list with a byte budget keeps some images alive between uses.
 */
#include "platform/render/Textures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/core/FieldCodec.h"
#include "platform/render/Font.h"

namespace rf {
namespace {

// The lower limit of 1 matters to the painters, which divide by the width and height.
int clampSize(int v) {
    return std::clamp(v, 1, 2048);
}

// Rounds half away from zero like std::lround, without the library call (textures set millions of
// channels); in double, x + 0.5 is exact for every float x in 0..255. NaN gives 0, as lround's
// out-of-range result did.
uint8_t toByte(float v) {
    const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    // std::clamp lets NaN through because its comparisons are false, so the test is written to
    // catch it too.
    if (!(x >= 0.0f)) return 0;
    // For example, 0.5 becomes 127.5, then 128.0, and is stored as 128.
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(x) + 0.5));
}

Image blank(int w, int h) {
    Image img;
    img.width = clampSize(w);
    img.height = clampSize(h);
    img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
    img.version = 1;
    return img;
}

// Rows are stored one after another from y = 0, four bytes a pixel. There is no bounds check, so x
// and y must lie inside the image.
void set(Image& img, int x, int y, Color c) {
    uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
}

// Unsigned arithmetic wraps by definition, so the same cell and seed give the same value on every
// platform.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

Color colorFromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

namespace textures {

Image solid(int width, int height, Color color) {
    Image img = blank(width, height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) set(img, x, y, color);
    return img;
}

Image checker(int size, int cells, Color a, Color b) {
    Image img = blank(size, size);
    // More cells than pixels could not be shown, so a cell is at least one pixel wide.
    cells = std::clamp(cells, 1, img.width);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Multiplying before dividing spreads the remainder: 10 pixels in 3 cells gives widths
            // of 4, 3 and 3.
            int cx = x * cells / img.width, cy = y * cells / img.height;
            set(img, x, y, (cx + cy) % 2 == 0 ? a : b);
        }
    return img;
}

Image stripes(int size, int count, Color a, Color b, bool vertical) {
    Image img = blank(size, size);
    count = std::clamp(count, 1, img.width);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // count is the number of a-and-b pairs, hence the 2: with 256 pixels and count 4 the
            // colour changes every 32 pixels.
            int band = (vertical ? x : y) * count * 2 / img.width;
            set(img, x, y, band % 2 == 0 ? a : b);
        }
    return img;
}

Image tyreTread(int width, int height) {
    Image img = blank(width, height);
    const Color rubber{0.09f, 0.09f, 0.10f, 1}, groove{0.03f, 0.03f, 0.035f, 1},
        shoulder{0.13f, 0.13f, 0.14f, 1};
    // A whole number of blocks makes the groove phase meet itself where v wraps from 1 to 0.
    const int blocks = 8;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float u = (x + 0.5f) / img.width, v = (y + 0.5f) / img.height;
            float across = std::fabs(u - 0.5f) * 2.0f;  // 0 in the middle, 1 at the edges
            // The outer 14 percent on each side is plain shoulder without grooves.
            if (across > 0.86f) {
                set(img, x, y, shoulder);
                continue;
            }
            // Chevrons: the groove phase bends back from the centre line.
            float phase = v * blocks + across * 0.6f;
            float f = phase - std::floor(phase);
            // The first 22 percent of each block is groove, and a narrow channel runs all the way
            // along the centre line.
            bool inGroove = f < 0.22f || (across < 0.06f);
            set(img, x, y, inGroove ? groove : rubber);
        }
    return img;
}

Image numberPlate(const std::string& text, int width, int height, Color background, Color ink) {
    Image img = solid(width, height, background);
    // A 256 by 128 plate gets a border of 8 pixels; a tiny one still gets 1.
    int border = std::max(1, std::min(img.width, img.height) / 16);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (x < border || y < border || x >= img.width - border || y >= img.height - border)
                set(img, x, y, ink);
    // Without a font the plate keeps its background and border and simply has no text.
    if (auto font = Font::defaultFont(true)) {
        float px = img.height * 0.62f;
        float w = font->measure(text, px);
        // Leaves one border's width of space inside the border on each side: 256 - 4 * 8 = 224
        // pixels.
        float room = img.width - 4.0f * border;
        if (w > room && w > 0) {
            // Text too wide is shrunk in proportion: a width of 280 in a room of 224 scales the
            // size by 0.8.
            px *= room / w;
            w = room;
        }
        // Centres the span from ascent to descent. With height 128, ascent 60 and descent 20 the
        // baseline is 84, so the text runs from 24 to 104.
        float baseline = (img.height + font->ascent(px) - font->descent(px)) * 0.5f;
        font->drawText(img, text, px, (img.width - w) * 0.5f, baseline, ink);
    }
    img.version = 1;
    return img;
}

Image noise(int size, float cellsAcross, Color a, Color b, uint32_t seed) {
    Image img = blank(size, size);
    // The fraction is cut off because the lattice needs a whole number of cells to wrap, which is
    // what lets the picture tile.
    const int cells = std::clamp(static_cast<int>(cellsAcross), 1, 256);
    // Each octave's lattice values and each column's and row's cell and blend weight are worked
    // out once, not per pixel; the arithmetic per pixel is the same, so is the picture.
    struct Octave {
        int c = 0;
        std::vector<float> lattice;  // c * c values, empty when the lattice outnumbers the pixels
        std::vector<int> ix, iy;
        std::vector<float> tx, ty;
    };
    Octave octaves[3];
    for (int octave = 0, c = cells; octave < 3; ++octave, c *= 2) {
        Octave& o = octaves[octave];
        o.c = c;
        // With 64 by 64 pixels and 32 cells, the lattices of 32 and 64 are stored, but the one of
        // 128 would hold more values than there are pixels, so its values are hashed when needed.
        if (static_cast<size_t>(c) * c <= static_cast<size_t>(img.width) * img.height) {
            o.lattice.resize(static_cast<size_t>(c) * c);
            for (int y = 0; y < c; ++y)
                for (int x = 0; x < c; ++x)
                    o.lattice[static_cast<size_t>(y) * c + x] =
                        (hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + octave) & 0xFFFF) /
                        65535.0f;
        }
        for (int x = 0; x < img.width; ++x) {
            // Sampling at the pixel centre keeps fx above 0 and below c, so the cast below acts as
            // floor and gives a valid cell.
            float fx = (x + 0.5f) / img.width * c;
            o.ix.push_back(static_cast<int>(fx));
            o.tx.push_back(smooth(fx - o.ix.back()));
        }
        for (int y = 0; y < img.height; ++y) {
            float fy = (y + 0.5f) / img.height * c;
            o.iy.push_back(static_cast<int>(fy));
            o.ty.push_back(smooth(fy - o.iy.back()));
        }
    }
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The octaves weigh 0.6, 0.3 and 0.15; dividing by their sum, 1.05, brings the total
            // back to 0..1 for the blend.
            float total = 0.0f, amp = 0.6f, norm = 0.0f;
            for (int octave = 0; octave < 3; ++octave) {
                const Octave& o = octaves[octave];
                const int c = o.c, ix = o.ix[x], iy = o.iy[y];
                const float tx = o.tx[x], ty = o.ty[y];
                auto v = [&](int ox, int oy) {
                    // ix and iy lie in 0..c-1, so stepping one cell on wraps only at c.
                    const int lx = ix + ox == c ? 0 : ix + ox, ly = iy + oy == c ? 0 : iy + oy;
                    if (!o.lattice.empty()) return o.lattice[static_cast<size_t>(ly) * c + lx];
                    return (hash(static_cast<uint32_t>(lx), static_cast<uint32_t>(ly), seed + octave) &
                            0xFFFF) /
                           65535.0f;
                };
                // Blends along x on the cell's two lattice rows, then along y between the results.
                float top = v(0, 0) + (v(1, 0) - v(0, 0)) * tx, bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * tx;
                total += (top + (bottom - top) * ty) * amp;
                norm += amp;
                amp *= 0.5f;
            }
            set(img, x, y, math::lerp(a, b, total / norm));
        }
    return img;
}

// Only alpha carries the shape. The colour is white even where alpha is 0, so filtering at the
// edges does not mix in black.
Image particleSprite(int size, int shape) {
    Image img = blank(size, size);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // u and v run from -1 to 1 with the centre at 0, so r = 1 is the circle touching the
            // image's sides.
            float u = (x + 0.5f) / img.width * 2.0f - 1.0f, v = (y + 0.5f) / img.height * 2.0f - 1.0f;
            float r = std::sqrt(u * u + v * v), alpha = 0.0f;
            switch (shape) {
                case 0:
                    // Fades all the way from the centre; halfway out, alpha is about 0.33.
                    alpha = std::pow(std::clamp(1.0f - r, 0.0f, 1.0f), 1.6f);
                    break;
                case 1:
                    // Solid out to r of about 0.83, then a short ramp to 0 at r = 1, which smooths
                    // the rim.
                    alpha = std::clamp((1.0f - r) * 6.0f, 0.0f, 1.0f);
                    break;
                case 2:
                    // Reaches a third of the way out in u and fades along v to both tips.
                    alpha = std::clamp(1.0f - std::fabs(u) * 3.0f, 0.0f, 1.0f) *
                            std::clamp(1.0f - std::fabs(v), 0.0f, 1.0f);
                    break;
                default: {
                    // Two thin crossed arms taper towards the sides, with a round glow in the
                    // middle that ends at r of about 0.56. Any shape number other than 0, 1 or 2
                    // lands here.
                    float arms =
                        std::max(std::clamp(1.0f - std::fabs(u) * 8.0f, 0.0f, 1.0f) * (1.0f - std::fabs(v)),
                                 std::clamp(1.0f - std::fabs(v) * 8.0f, 0.0f, 1.0f) * (1.0f - std::fabs(u)));
                    alpha = std::clamp(
                        std::max(arms, std::pow(std::clamp(1.0f - r * 1.8f, 0.0f, 1.0f), 2.0f)), 0.0f, 1.0f);
                }
            }
            set(img, x, y, {1, 1, 1, alpha});
        }
    return img;
}

}  // namespace textures

namespace {

// The codec wants a context that can look up objects; a colour has none to look up, so a request
// for one is an error.
class NoObjects : public FieldContext {
  public:
    std::shared_ptr<GameObject> resolveObject(const std::string&) override {
        throw std::invalid_argument("a colour cannot name an object");
    }
};

// The result has at least as many entries as the fallback, so callers may index that many
// unchecked. A checker given only red gets red and the default dark. Surplus colours are read, and
// so must be valid, but go unused.
std::vector<Color> readColors(const nlohmann::json& j, std::vector<Color> fallback) {
    auto it = j.find("colors");
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->empty()) throw std::invalid_argument("'colors' must be a list of colours");
    std::vector<Color> out;
    for (const auto& c : *it) out.push_back(readColor(c));
    while (out.size() < fallback.size()) out.push_back(fallback[out.size()]);
    return out;
}

int readInt(const nlohmann::json& j, const char* name, int fallback, int lo, int hi) {
    auto it = j.find(name);
    if (it == j.end()) return fallback;
    if (!it->is_number_integer() || it->get<int>() < lo || it->get<int>() > hi)
        throw std::invalid_argument(std::string("'") + name + "' must be a whole number from " +
                                    std::to_string(lo) + " to " + std::to_string(hi));
    return it->get<int>();
}

// Textures outlive the scene that first named them, so loading the level again (a restart, the
// next level with the same ground) does not paint them again; up to a budget, then only while used.
void keepForLaterLoads(const std::shared_ptr<const Image>& image) {
    // This is 24 MiB: room for 96 images of 256 by 256, or for one of 2048 by 2048 (16 MiB) and
    // two of 1024 by 1024.
    constexpr size_t kBudgetBytes = 24u << 20;
    static std::vector<std::shared_ptr<const Image>> kept;
    static size_t keptBytes = 0;
    // An image that does not fit is passed over and nothing is evicted; a smaller one later may
    // still fit.
    if (keptBytes + image->rgba.size() > kBudgetBytes) return;
    keptBytes += image->rgba.size();
    kept.push_back(image);
}

}  // namespace

Color readColor(const nlohmann::json& j) {
    NoObjects ctx;
    Color c;
    FieldCodec<Color>::read(j, c, ctx);
    return c;
}

namespace {
// Reads a texture description; paints it only when `paint` (else nullptr once it reads well).
std::shared_ptr<const Image> makeTexture(const nlohmann::json& j, bool paint) {
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string())
        throw std::invalid_argument("expected a texture: {\"kind\": \"checker\", ...}");
    // One list serves all kinds, so a misspelt name throws instead of being quietly ignored.
    static const std::set<std::string> known{"kind",   "size", "cells", "count", "vertical",
                                             "colors", "text", "seed",  "width", "height"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) throw std::invalid_argument("unknown texture setting '" + it.key() + "'");

    static std::map<std::string, std::weak_ptr<const Image>> cache;
    // The JSON library keeps object keys sorted, so the order of settings does not matter. A
    // default written out does give a different key from one left out.
    std::string key = j.dump();
    // Only descriptions that passed every check and were painted are cached, so a hit may skip the
    // remaining checks. An entry whose image has died is painted again and replaced.
    if (auto it = cache.find(key); it != cache.end())
        if (auto hit = it->second.lock()) return paint ? hit : nullptr;

    const std::string kind = j["kind"].get<std::string>();
    // Read for every kind, so a bad size throws even where the kind does not use it.
    const int size = readInt(j, "size", 256, 1, 2048);
    const Color white{1, 1, 1, 1}, dark{0.15f, 0.15f, 0.15f, 1};
    Image img;
    if (kind == "checker") {
        auto c = readColors(j, {white, dark});
        const int cells = readInt(j, "cells", 8, 1, 2048);
        // Settings are read before paint is tested, here and in the other branches, so a
        // check-only call meets the same errors.
        if (paint) img = textures::checker(size, cells, c[0], c[1]);
    } else if (kind == "stripes") {
        auto c = readColors(j, {white, dark});
        bool vertical = j.value("vertical", false);
        const int count = readInt(j, "count", 4, 1, 1024);
        if (paint) img = textures::stripes(size, count, c[0], c[1], vertical);
    } else if (kind == "tread") {
        const int width = readInt(j, "width", 64, 1, 2048), height = readInt(j, "height", 256, 1, 2048);
        if (paint) img = textures::tyreTread(width, height);
    } else if (kind == "plate") {
        auto c = readColors(j, {{0.95f, 0.85f, 0.15f, 1}, {0.05f, 0.05f, 0.05f, 1}});
        if (j.contains("text") && !j["text"].is_string())
            throw std::invalid_argument("'text' must be a text");
        const int width = readInt(j, "width", 256, 1, 2048), height = readInt(j, "height", 128, 1, 2048);
        if (paint) img = textures::numberPlate(j.value("text", std::string()), width, height, c[0], c[1]);
    } else if (kind == "noise") {
        auto c = readColors(j, {dark, white});
        const int cells = readInt(j, "cells", 8, 1, 256), seed = readInt(j, "seed", 1, 0, 1 << 30);
        if (paint)
            img = textures::noise(size, static_cast<float>(cells), c[0], c[1], static_cast<uint32_t>(seed));
    } else if (kind == "solid") {
        auto c = readColors(j, {white});
        // One colour needs no detail, so size is ignored and 4 by 4 pixels are enough.
        if (paint) img = textures::solid(4, 4, c[0]);
    } else {
        throw std::invalid_argument("unknown texture kind '" + kind +
                                    "' (checker, stripes, tread, plate, noise, solid)");
    }
    if (!paint) return nullptr;
    // The image is const from here on, because every holder of an equal description sees the same
    // one.
    auto shared = std::make_shared<const Image>(std::move(img));
    cache[key] = shared;
    keepForLaterLoads(shared);
    return shared;
}
}  // namespace

std::shared_ptr<const Image> readTexture(const nlohmann::json& j) {
    return makeTexture(j, true);
}

std::function<std::shared_ptr<const Image>()> readTextureLater(const nlohmann::json& j) {
    // Called for its exceptions alone; the result is null whenever it returns.
    makeTexture(j, false);
    // The description is captured by copy, so the function may outlive the caller's JSON.
    return [j] { return makeTexture(j, true); };
}

}  // namespace rf

/*
 * Makes white pictures of the source's size whose alpha is a blurred or widened copy of the
 * source's alpha. Both public functions clamp their amount and pass a maker to cached(), which
 * returns an earlier result for the same picture, version and amount or runs the maker. Makers
 * work on alpha as floats and pack it with whiteWith(). The caches are changed without a lock, so
 * calls must not overlap across threads.
 */
#include "platform/ui/ImageEffects.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace rf {

namespace {

using Alpha = std::vector<float>;

Alpha alphaOf(const Image& img) {
    Alpha a(static_cast<size_t>(img.width) * img.height);
    for (size_t i = 0; i < a.size(); ++i) a[i] = img.rgba[i * 4 + 3] / 255.0f;
    return a;
}

std::shared_ptr<const Image> whiteWith(const Alpha& a, int w, int h) {
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    for (size_t i = 0; i < a.size(); ++i)
        img->rgba[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(a[i], 0.0f, 1.0f) * 255.0f));
    img->version = 1;
    return img;
}

// One box-blur pass along rows (step 1) or columns (step w).
void boxPass(Alpha& a, int w, int h, int r, bool rows) {
    Alpha out(a.size());
    int lines = rows ? h : w, length = rows ? w : h;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> float& {
            return rows ? a[static_cast<size_t>(line) * w + i] : a[static_cast<size_t>(i) * w + line];
        };
        auto put = [&](int i) -> float& {
            return rows ? out[static_cast<size_t>(line) * w + i] : out[static_cast<size_t>(i) * w + line];
        };
        float sum = 0;
        // Sums the window around pixel 0. Positions beyond the ends count as transparent.
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < length) ? at(i) : 0.0f;
        for (int i = 0; i < length; ++i) {
            // The divisor stays the full window even at the ends, so edges fade: with r 1, a line
            // of 1, 1, 1 becomes 2/3, 1, 2/3.
            put(i) = sum / (2 * r + 1);
            int add = i + r + 1, drop = i - r;
            if (add < length) sum += at(add);
            if (drop >= 0) sum -= at(drop);
        }
    }
    // Results need their own buffer, since the sliding sum later subtracts unblurred values at
    // positions already written.
    a.swap(out);
}

struct Key {
    const Image* source;
    uint64_t version;
    int kind;
    int amount;
    auto operator<=>(const Key&) const = default;
};
// Watches the source without keeping it alive, but owns the made picture.
struct Entry {
    std::weak_ptr<const Image> source;
    std::shared_ptr<const Image> made;
};

template <class Make>
std::shared_ptr<const Image> cached(const std::shared_ptr<const Image>& source, int kind, int amount,
                                    Make make) {
    // Each maker's lambda type instantiates this template anew, so each effect has its own map and
    // its own limit.
    static std::map<Key, Entry> cache;
    // Makers index four bytes per pixel without checks, so a buffer that does not match its size
    // is refused here.
    if (!source || source->width <= 0 || source->height <= 0 ||
        source->rgba.size() != static_cast<size_t>(source->width) * source->height * 4)
        return nullptr;
    Key key{source.get(), source->version, kind, amount};
    auto it = cache.find(key);
    // A new picture can reuse a freed one's address, so a matching key is not enough; the weak
    // pointer confirms it is the same object.
    if (it != cache.end() && it->second.source.lock() == source) return it->second.made;
    std::erase_if(cache, [](const auto& e) { return e.second.source.expired(); });
    // A picture whose rect is animated asks for a new size nearly every frame: keep the cache
    // small and make what it dropped again on demand.
    if (cache.size() >= 64) cache.clear();
    auto made = make(*source);
    cache[key] = {source, made};
    return made;
}

}  // namespace

std::shared_ptr<const Image> softenedImage(const std::shared_ptr<const Image>& source, int radius) {
    radius = std::clamp(radius, 1, 64);
    return cached(source, 0, radius, [radius](const Image& img) {
        Alpha a = alphaOf(img);
        // Three box passes each way come close to a Gaussian.
        int r = std::max(1, radius / 2);
        // Each pass spreads alpha by r pixels: radius 8 gives r 4 and a total reach of 12. What
        // would spread past the border is lost.
        for (int k = 0; k < 3; ++k) {
            boxPass(a, img.width, img.height, r, true);
            boxPass(a, img.width, img.height, r, false);
        }
        return whiteWith(a, img.width, img.height);
    });
}

std::shared_ptr<const Image> grownImage(const std::shared_ptr<const Image>& source, int pixels) {
    pixels = std::clamp(pixels, 1, 64);
    return cached(source, 1, pixels, [pixels](const Image& img) {
        const int w = img.width, h = img.height;
        Alpha a = alphaOf(img);
        // Distance (3-4 chamfer, in thirds of a pixel) to the nearest mostly covered pixel.
        const float kFar = 1e9f;
        std::vector<float> d(a.size());
        for (size_t i = 0; i < a.size(); ++i) d[i] = a[i] >= 0.5f ? 0.0f : kFar;
        auto relax = [&](int x, int y, int dx, int dy, float cost) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
            float& here = d[static_cast<size_t>(y) * w + x];
            here = std::min(here, d[static_cast<size_t>(ny) * w + nx] + cost);
        };
        // This sweep carries distances from the left and above, the next one from the right and
        // below. Each builds on neighbours it has just updated, so the loop directions matter.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                relax(x, y, -1, 0, 3);
                relax(x, y, 0, -1, 3);
                relax(x, y, -1, -1, 4);
                relax(x, y, 1, -1, 4);
            }
        for (int y = h - 1; y >= 0; --y)
            for (int x = w - 1; x >= 0; --x) {
                relax(x, y, 1, 0, 3);
                relax(x, y, 0, 1, 3);
                relax(x, y, 1, 1, 4);
                relax(x, y, -1, 1, 4);
            }
        Alpha out(a.size());
        // Dividing by 3 gives pixels. With `pixels` 2, one straight step away (d 3) is opaque, two
        // steps give 0.5 and three give 0. The maximum keeps source alpha that is already higher.
        for (size_t i = 0; i < a.size(); ++i)
            out[i] = std::max(a[i], std::clamp(pixels + 0.5f - d[i] / 3.0f, 0.0f, 1.0f));
        return whiteWith(out, w, h);
    });
}

}  // namespace rf

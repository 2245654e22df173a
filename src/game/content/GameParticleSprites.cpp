#include "game/content/GameParticleSprites.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Textures.h"
#include "platform/render/particles/ParticleSprites.h"

namespace rf {

namespace {
uint8_t byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A hard disc, darker at the rim and lit from one corner; the particle colour tints it gold.
Image coin(int size) {
    Image sprite = textures::particleSprite(size, 1);
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x) {
            float u = (x + 0.5f) / sprite.width * 2 - 1, v = (y + 0.5f) / sprite.height * 2 - 1;
            float r = std::sqrt(u * u + v * v);
            uint8_t* p = &sprite.rgba[(static_cast<size_t>(y) * sprite.width + x) * 4];
            float shade = r > 0.78f ? 0.75f : 1.0f - 0.25f * std::max(0.0f, u + v) * 0.5f;
            p[0] = p[1] = p[2] = byte(shade);
        }
    return sprite;
}
}  // namespace

void registerGameParticleSprites() {
    ParticleSprites::global().define("coin", coin);
}

}  // namespace rf

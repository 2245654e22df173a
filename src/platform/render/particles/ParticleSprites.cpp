/*
 * Keeps an ordered list of named painters, where a painter's position serves as the sprite's
 * index. find turns a name into that index and paint turns the index into an image, so entries are
 * replaced in place and not removed.
 */
#include "platform/render/particles/ParticleSprites.h"

#include <algorithm>

#include "platform/render/Textures.h"

namespace rf {

ParticleSprites::ParticleSprites() {
    const char* builtIn[] = {"soft", "dot", "streak", "star"};
    // shape is captured by value, so each painter keeps its own number, matching the order of the
    // names.
    for (int shape = 0; shape < 4; ++shape)
        define(builtIn[shape], [shape](int size) { return textures::particleSprite(size, shape); });
}

ParticleSprites& ParticleSprites::global() {
    static ParticleSprites sprites;
    return sprites;
}

void ParticleSprites::define(const std::string& name, Painter painter) {
    auto it = std::find_if(sprites_.begin(), sprites_.end(), [&](auto& s) { return s.first == name; });
    if (it != sprites_.end())
        it->second = std::move(painter);
    else
        sprites_.emplace_back(name, std::move(painter));
}

int ParticleSprites::find(const std::string& name) const {
    for (size_t i = 0; i < sprites_.size(); ++i)
        if (sprites_[i].first == name) return static_cast<int>(i);
    return -1;
}

// An index past the end or an empty painter falls back to shape 0, the built-in "soft".
Image ParticleSprites::paint(size_t index, int size) const {
    if (index >= sprites_.size() || !sprites_[index].second) return textures::particleSprite(size, 0);
    return sprites_[index].second(size);
}

}  // namespace rf

#pragma once
// The five customisable parts of bike 0 and how each variant is got. Variant 0 is the stock part,
// always owned; variants 1-4 are bought with coins or unlocked by watching a rewarded video.
#include <array>
#include <string_view>

#include "state/Keys.h"

namespace rf::garage {

inline constexpr int kVariantCount = 5;  // stock + four
inline constexpr int kVideo = 0;         // price of a variant that a video unlocks

struct PartLine {
    keys::PartKind kind;
    std::string_view panelName;  // the name the customisation buttons give the part
    std::array<int, 5> price;    // by variant; [0] is the stock part
};

inline constexpr std::array<PartLine, 5> kParts = {{
    {keys::PartKind::Handle, "handle", {0, kVideo, kVideo, 2000, 2000}},
    {keys::PartKind::Body, "body", {0, 4000, 4000, 4000, 4000}},
    {keys::PartKind::Exhaust, "exauts", {0, 2000, kVideo, kVideo, 2000}},
    {keys::PartKind::Tyre, "tyre", {0, 2000, 2000, kVideo, kVideo}},
    {keys::PartKind::NumberPlate, "numberplate", {0, kVideo, 2000, 2000, kVideo}},
}};

inline const PartLine& partLine(keys::PartKind kind) {
    return kParts[static_cast<size_t>(kind)];
}

inline bool isVideoVariant(keys::PartKind kind, int variant) {
    return variant >= 1 && variant <= 4 && partLine(kind).price[static_cast<size_t>(variant)] == kVideo;
}

// Stored ownership of variant 1-4; variant 0 is always owned, anything else never.
inline bool ownsVariant(keys::PartKind kind, int variant) {
    if (variant == 0) return true;
    if (variant < 1 || variant > 4) return false;
    return Store::getInt(keys::part(kind, variant), keys::PartOwnedDefault) == 1;
}

// The variant a level rides with: the selection when it is owned, otherwise the stock part.
inline int riddenVariant(keys::PartKind kind, int selected) {
    return ownsVariant(kind, selected) ? selected : 0;
}

}  // namespace rf::garage

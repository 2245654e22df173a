#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace rf {

// One stretch of label text drawn in one colour.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// "red", "Orange", "grey"/"gray", ... (the rich-text colour names); nullopt when unknown.
std::optional<Color> colorFromName(std::string_view name);
// "#RRGGBB" or "#RRGGBBAA"; nullopt when malformed.
std::optional<Color> colorFromHex(std::string_view hex);

// Splits label text with colour markup into runs:
//   "Press <color=red>Throttle</color> now"  ->  "Press " (base), "Throttle" (red), " now" (base)
// Tags nest. <b>, </b>, <i>, </i> are accepted and dropped (one font weight). A tag that cannot
// be read (unknown colour, stray </color>, no closing '>') stays in the text as written; a colour
// left open runs to the end. Adjacent runs of the same colour are merged; empty runs are dropped.
std::vector<TextRun> parseRichText(std::string_view text, Color base);

// The text a player reads, markup removed.
std::string stripRichText(std::string_view text);

}  // namespace rf
